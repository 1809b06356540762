#pragma once
// The start-up splash: no frame, not in the task bar, centred; its one timer tick hands over to
// the main window.

#include <QTimer>
#include <QWidget>

namespace hm::ui {

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(int interval_ms, QWidget* parent = nullptr);

    QTimer& timer() { return timer_; }

signals:
    // Emitted once, at the first tick.
    void finished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTimer timer_;
    int interval_ms_;
};

}  // namespace hm::ui
