#pragma once
// One day panel of the main window: a sunken box whose picture keeps what was drawn on it until
// it is cleared, as the roster view expects.

#include <QFrame>
#include <QImage>

#include "core/week_roster.h"

namespace hm::ui {

class DayPanelView : public QFrame {
    Q_OBJECT
public:
    explicit DayPanelView(QWidget* parent = nullptr);

    // Back to the background and the fixed grid.
    void clear();
    void highlight(int colour, int row_index);
    void bars(const WeekRoster& roster, int yobi_no, int colour);

    // What the panel shows, at one pixel per panel pixel.
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace hm::ui
