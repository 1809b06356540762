/*
 * Keeps each day panel's drawing in an off-screen image. clear, highlight and bars paint into that
 * image and ask for a repaint, while paintEvent only copies the image inside the frame border.
 * Successive highlight and bars calls therefore add to what is already drawn until clear is
 * called.
 */
#include "ui/Form1/day_panel_view.h"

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
    clear();
}

void DayPanelView::clear() {
    QPainter p(&picture_);
    draw::clear_panel(p, QRectF(picture_.rect()), palette().color(QPalette::Base));
    update();
}

void DayPanelView::highlight(int colour, int row_index) {
    QPainter p(&picture_);
    // Each call opens a fresh QPainter with no transform, so the panel mapping must be set again
    // before drawing in panel coordinates.
    draw::map_panel(p, QRectF(picture_.rect()));
    draw::draw_highlight(p, colour, row_index);
    update();
}

void DayPanelView::bars(const WeekRoster& roster, int yobi_no, int colour) {
    QPainter p(&picture_);
    draw::map_panel(p, QRectF(picture_.rect()));
    draw::draw_bars(p, roster, yobi_no, colour);
    update();
}

void DayPanelView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    // contentsRect lies inside the 2-pixel sunken frame, so the picture never covers the border.
    p.drawImage(contentsRect().topLeft(), picture_);
}

}  // namespace hm::ui
