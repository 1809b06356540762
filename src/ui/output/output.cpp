/*
 * Keeps a white picture the size of the window, redraws the week onto it scaled to fit, and paints
 * that picture on every repaint. A single-shot timer closes the window. Callers draw with
 * draw_week and then call start_timer. On timeout the timer is stopped, the window closes and
 * timed_out is emitted after that, so listeners see a window that is already closed.
 */
#include "ui/output/output.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "draw/week_sheet.h"
#include "ui/common/fonts.h"

namespace hm::ui {

namespace {
constexpr int kWidthTwips = 9300;
constexpr int kHeightTwips = 8775;
// The drawing reaches below its title at 11297 window units; it is fitted whole into the
// window, one factor for both directions so that the text keeps its shape.
constexpr double kDrawingWidth = 9300;
constexpr double kDrawingHeight = 11500;
}  // namespace

OutputWindow::OutputWindow(int interval_ms, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      interval_ms_(interval_ms) {
    setObjectName("outputWindow");
    setWindowTitle(QStringLiteral("クリップボードへのコピー結果"));
    setFixedSize(px(kWidthTwips), px(kHeightTwips));
    // The surface takes the window's size, so it has to be made after setFixedSize above; it never
    // changes size afterwards.
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
    timer_ = new QTimer(this);
    timer_->setObjectName("closeTimer");
    timer_->setSingleShot(true);
    timer_->setInterval(interval_ms_);
    connect(timer_, &QTimer::timeout, this, [this] {
        stop_timer();
        close();
        emit timed_out();
    });
}

void OutputWindow::stop_timer() { timer_->stop(); }

void OutputWindow::start_timer() {
    // The interval is set again on every start, and start on a running single-shot timer begins it
    // afresh, so each use waits the full interval from now.
    timer_->setInterval(interval_ms_);
    timer_->start();
}

void OutputWindow::draw_week(const WeekRoster& roster, const Options& options) {
    image_.fill(Qt::white);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Example: a 620 by 585 pixel surface gives min(620/9300, 585/11500) = min(0.0667, 0.0509) =
    // 0.0509. Height decides the factor, and a blank strip is left on the right.
    const double k = std::min(image_.width() / kDrawingWidth, image_.height() / kDrawingHeight);
    p.scale(k, k);
    draw::draw_week_sheet(p, roster, options, draw::window_style());
    p.end();
    update();
}

void OutputWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

}  // namespace hm::ui
