/*
 * Keeps a day panel's drawing in an off-screen image that survives repaints. `clear`, `highlight`,
 * `bars` and `rubber_band` each paint into `picture_` (through the draw module, mapped to panel
 * units by `map_panel`) and then request an update. `paintEvent` only copies that image inside the
 * frame. Mouse events are converted to panel units by `to_units` and re-emitted as signals, so
 * listeners never handle widget pixels. Drawing accumulates until `clear` is called.
 */
#include "ui/main_window/day_panel_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "draw/day_panel.h"
#include "ui/common/fonts.h"

namespace hm::ui {

namespace {
// 24 hours of 360 twips and 8 bands of 240 twips inside a 2-pixel sunken border.
constexpr int kInnerWidth = px(8640);
constexpr int kInnerHeight = px(1920);
}  // namespace

DayPanelView::DayPanelView(QWidget* parent)
    : QFrame(parent), picture_(kInnerWidth, kInnerHeight, QImage::Format_RGB32) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // `QImage` starts with undefined pixels, so the picture is given its background and grid
    // before the panel is first shown.
    clear();
}

void DayPanelView::clear() {
    QPainter p(&picture_);
    draw::clear_panel(p, QRectF(picture_.rect()), palette().color(QPalette::Base));
    update();
}

void DayPanelView::highlight(int colour, int row_index) {
    QPainter p(&picture_);
    draw::map_panel(p, QRectF(picture_.rect()));
    draw::draw_highlight(p, colour, row_index);
    update();
}

void DayPanelView::bars(const WeekRoster& roster, int weekday_index, int colour) {
    QPainter p(&picture_);
    draw::map_panel(p, QRectF(picture_.rect()));
    draw::draw_bars(p, roster, weekday_index, colour);
    update();
}

void DayPanelView::rubber_band(double x1, double x2, double y) {
    QPainter p(&picture_);
    draw::map_panel(p, QRectF(picture_.rect()));
    QPen pen(Qt::black, 3);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    update();
}

QPointF DayPanelView::to_units(const QPointF& pos) const {
    // The frame's border is subtracted first, so the contents' top-left corner is (0,0). A point
    // at the image's right edge maps to `draw::kPanelWidth`, and `from_units` applies the reverse
    // scaling.
    const QPointF inner = pos - QPointF(contentsRect().topLeft());
    return {inner.x() * draw::kPanelWidth / picture_.width(),
            inner.y() * draw::kPanelHeight / picture_.height()};
}

QPointF DayPanelView::from_units(const QPointF& units) const {
    return QPointF(contentsRect().topLeft()) +
           QPointF(units.x() * picture_.width() / draw::kPanelWidth,
                   units.y() * picture_.height() / draw::kPanelHeight);
}

void DayPanelView::mousePressEvent(QMouseEvent* event) {
    emit pressed(to_units(event->position()), event->button());
}

void DayPanelView::mouseMoveEvent(QMouseEvent* event) {
    emit moved(to_units(event->position()), event->buttons());
}

void DayPanelView::mouseReleaseEvent(QMouseEvent* event) {
    emit released(to_units(event->position()), event->button());
}

void DayPanelView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit double_clicked(to_units(event->position()));
}

void DayPanelView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), picture_);
}

}  // namespace hm::ui
