#pragma once
// The output window of 簡易印刷 and クリップボードへコピー: the week drawn small on a white
// surface that is kept, so it can be printed or copied as a picture. It closes itself a few
// seconds after it was shown.

#include <QDialog>
#include <QImage>

#include "core/options.h"
#include "core/week_roster.h"

class QTimer;

namespace hm::ui {

class OutputWindow : public QDialog {
    Q_OBJECT
public:
    explicit OutputWindow(int interval_ms, QWidget* parent = nullptr);

    // Stops the closing timer (a new use restarts it).
    void stop_timer();
    // Clears the surface and draws the week on it.
    void draw_week(const WeekRoster& roster, const Options& options);
    // Starts the closing timer.
    void start_timer();

    const QImage& image() const { return image_; }
    QTimer* timer() const { return timer_; }

signals:
    // The timer ran out; the window has closed.
    void timed_out();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    QTimer* timer_ = nullptr;
    int interval_ms_;
};

}  // namespace hm::ui
