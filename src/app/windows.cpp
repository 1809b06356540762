/*
 * Starts the windowed program. It sets up Qt with the icon, the font substitutes and the Japanese
 * texts, then builds the session and its UI context on the program folder, creating the folder
 * when needed. It takes the data folder's lock and runs the splash and the main window until
 * Startup reports the exit status.
 */
#include "app/windows.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <cstdio>

#include "app/program_start.h"
#include "app/startup.h"
#include "core/data_files.h"
#include "ui/common/fonts.h"

namespace hm::app {

int run_windows(int argc, char** argv, const char* home_utf8) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("haremori5");
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/haremori5.svg")));
    ui::install_font_substitutes();
    if (!install_qt_translation()) {
        print_err(
            "haremori5: Qt's Japanese translation (qtbase_ja.qm) was not found; standard "
            "buttons read in English.\n");
    }
    // The main window decides when the program ends: the splash closes before it appears.
    QApplication::setQuitOnLastWindowClosed(false);
    Session session(program_folder(QString::fromUtf8(home_utf8), FolderUse::Create));
    ui::WidgetMessageBoxes boxes;
    io::PrintTarget print(session.folder);
    ui::WidgetPrintPreview preview;
    ui::Context ctx{session, boxes, print, preview};

    Startup startup(ctx);
    // Refused before any window appears, and the user has already been told.
    if (!startup.take_lock_early()) return kExitFolderInUse;
    // Startup's finished status becomes the event loop's exit code, and therefore the value this
    // function returns.
    QObject::connect(&startup, &Startup::finished, qApp, &QCoreApplication::exit);
    startup.start();
    return QApplication::exec();
}

}  // namespace hm::app
