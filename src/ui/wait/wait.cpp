/*
 * Shows a fixed-size top-level window with two centred labels and closes itself after a set time.
 * Each time it is shown it centres itself on the primary screen's available area and starts a
 * single-shot timer whose timeout calls close(). Because the window deletes itself on close, that
 * timeout also ends the object's life.
 */
#include "ui/wait/wait.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "ui/common/fonts.h"

namespace hm::ui {

WaitWindow::WaitWindow(int interval_ms, QWidget* parent)
    : QWidget(parent, Qt::Window), interval_ms_(interval_ms) {
    setObjectName("waitWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("待機中"));
    setFixedSize(px(4000), px(1500));

    auto* busy = new QLabel(QStringLiteral("設定中！"), this);
    busy->setObjectName("busyLabel");
    busy->setFont(make_font(kGothic, 14, true));
    busy->setGeometry(px(240), px(200), px(3520), px(500));
    busy->setAlignment(Qt::AlignCenter);

    auto* wait = new QLabel(QStringLiteral("しばらくお待ち下さい。"), this);
    wait->setObjectName("pleaseWaitLabel");
    wait->setFont(make_font(kGothic, 10));
    wait->setGeometry(px(240), px(800), px(3520), px(400));
    wait->setAlignment(Qt::AlignCenter);

    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::close);
}

void WaitWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Adding pos() turns the offset between the two centres into a new top-left corner. For
        // example, with the screen centre at (960,540), the frame centre at (200,100) and pos
        // (150,60), the window moves to (910,500).
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
    }
    // The timer restarts on every show, so showing the window again waits a full interval again.
    timer_.start(interval_ms_);
}

}  // namespace hm::ui
