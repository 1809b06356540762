/*
 * A fixed-size, frameless splash window with three centred labels on a dark blue ground. Each time
 * it is shown, it centres itself on the primary screen's available area and starts a single-shot
 * timer with the interval given to the constructor. The timer's timeout emits finished. The timer
 * is also reachable through timer().
 */
#include "ui/splash/splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "ui/common/fonts.h"

namespace hm::ui {

SplashScreen::SplashScreen(int interval_ms, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool),
      interval_ms_(interval_ms) {
    setObjectName("splashScreen");
    setFixedSize(px(6000), px(3300));
    setAutoFillBackground(true);
    // Dark blue ground inside a blue frame.
    setStyleSheet(
        "QWidget#splashScreen { background: rgb(0,0,128); border: 3px solid rgb(0,0,255); }");

    auto* name = new QLabel(QStringLiteral("ハレモリ"), this);
    name->setObjectName("nameLabel");
    // The name label gets the largest font, 48 points, and yellow text; the two lines below it are
    // white.
    name->setFont(make_font(kPMincho, 48, true, true));
    name->setStyleSheet("color: rgb(255,255,0); background: transparent;");
    name->setGeometry(px(600), px(500), px(4800), px(1300));
    name->setAlignment(Qt::AlignCenter);

    auto* edition = new QLabel(QStringLiteral("ＺＥＮＴＡ"), this);
    edition->setObjectName("editionLabel");
    edition->setFont(make_font(kGothic, 20, true));
    edition->setStyleSheet("color: rgb(255,255,255); background: transparent;");
    edition->setGeometry(px(600), px(1850), px(4800), px(500));
    edition->setAlignment(Qt::AlignCenter);

    auto* version = new QLabel(QStringLiteral("Ver３．１　　２００９．４．1８"), this);
    version->setObjectName("versionLabel");
    version->setFont(make_font(kGothic, 10));
    version->setStyleSheet("color: rgb(255,255,255); background: transparent;");
    version->setGeometry(px(600), px(2600), px(4800), px(350));
    version->setAlignment(Qt::AlignCenter);

    timer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the splash lasts its full time.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Stopping a single-shot timer that has already fired changes nothing; each start of the
        // timer leads to one finished.
        timer_.stop();
        emit finished();
    });
}

void SplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The top-left is the available area's centre minus the window's own centre. Example: a
        // 1920 by 1040 area at 0,0 and a 400 by 220 window give (960,520) − (199,109) = (761,411).
        move(screen->availableGeometry().center() - rect().center());
    }
    // Starting here, rather than in the constructor, counts the interval from the moment the
    // splash is shown. With no primary screen the window is not moved, but the timer still starts.
    timer_.start(interval_ms_);
}

}  // namespace hm::ui
