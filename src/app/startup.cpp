#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "text/text_codec.h"
#include "ui/main_window/main_window.h"
#include "ui/splash/splash.h"

namespace hm::app {

bool install_qt_translation(const QString& folder) {
    const QString dir =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ja"), dir)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

Startup::Startup(ui::Context ctx, QObject* parent)
    : QObject(parent), ctx_(ctx), lock_(ctx.session.folder) {}

Startup::~Startup() {
    if (splash_) delete splash_.data();
}

bool Startup::take_lock_early() {
    if (!QFileInfo(ctx_.session.folder.data()).isDir()) return true;
    return lock_or_refuse();
}

bool Startup::lock_or_refuse() {
    const DataFolderLock::Result taken = lock_.take();
    if (taken == DataFolderLock::Result::Taken || taken == DataFolderLock::Result::Unavailable) {
        return true;
    }
    const QString text = lock_.in_use_message();
    // Also for whoever started it from a script or a terminal.
    std::fputs(("haremori5: " + text + '\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
    ctx_.boxes.show(nullptr, ui::kTitleCaution, text, ui::Icon::Warning, ui::Buttons::Ok);
    return false;
}

void Startup::start() {
    splash_ = new ui::SplashScreen(ctx_.session.timings.splash_ms);
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    connect(splash_, &ui::SplashScreen::finished, this, &Startup::tick);
    splash_->installEventFilter(this);
    splash_->show();
}

bool Startup::eventFilter(QObject* watched, QEvent* event) {
    // Building the main window keeps the program busy for a moment: do it once the splash has
    // been painted, so that the splash is not left blank meanwhile. Only the splash is watched,
    // and only up to its first paint.
    if (event->type() == QEvent::Paint && !build_posted_) {
        build_posted_ = true;
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &Startup::build_main_window);
    }
    return QObject::eventFilter(watched, event);
}

void Startup::build_main_window() {
    if (main_) return;
    main_ = std::make_unique<ui::MainWindow>(ctx_);
    connect(main_.get(), &ui::MainWindow::exited, this, [this] { emit finished(0); });
    // The native window, the style's polish, the layout and the code page's tables now, so
    // that the load and the show at the tick cost little.
    main_->ensurePolished();
    main_->adjustSize();
    main_->winId();
    text::decode_cp932(QByteArray());
}

void Startup::tick() {
    if (splash_) splash_->close();
    if (ticked_) return;  // the main window is shown once only
    ticked_ = true;
    build_main_window();
    if (!main_->load([this] { return lock_.held() || lock_or_refuse(); })) {
        emit finished(kExitFolderInUse);
        return;
    }
    main_->show();
}

}  // namespace hm::app
