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
    void bars(const WeekRoster& roster, int weekday_index, int colour);

    // A black line of width 3 at height y between two x, in panel units (the drawn line of
    // line input).
    void rubber_band(double x1, double x2, double y);

    // What the panel shows, at one pixel per panel pixel.
    const QImage& picture() const { return picture_; }

    // A widget position in panel units (356 per hour across, the band heights down).
    QPointF to_units(const QPointF& pos) const;
    QPointF from_units(const QPointF& units) const;

signals:
    void pressed(QPointF units, Qt::MouseButton button);
    void moved(QPointF units, Qt::MouseButtons buttons);
    void released(QPointF units, Qt::MouseButton button);
    void double_clicked(QPointF units);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

}  // namespace hm::ui
