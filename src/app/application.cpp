#include "app/application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <cstdio>
#include <memory>

#include "core/data_files.h"
#include "io/saved_week.h"
#include "text/text_file.h"
#include "ui/Form1/form1.h"
#include "ui/common/fonts.h"
#include "ui/opening/opening.h"

namespace hm::app {

namespace {

struct Arguments {
    QString home;
    QString save_week;
    QString open_week;
    bool help = false;
    QString error;
};

QCommandLineOption home_option() {
    return {QStringList{"home"}, "Use DIR as the program folder (data, files, help).", "DIR"};
}
QCommandLineOption save_week_option() {
    return {QStringList{"save-week"},
            "Open no window: load the working files as start-up does and write the whole state "
            "to FILE in the saved-week layout.",
            "FILE"};
}

QCommandLineOption open_week_option() {
    return {QStringList{"open-week"},
            "Open no window: load the working files as start-up does, then open FILE as the file "
            "dialog's 開く does.",
            "FILE"};
}

QString help_text() {
    return QStringLiteral(
        "Usage: haremori5 [--home DIR] [--save-week FILE | --open-week FILE]\n"
        "\n"
        "  --home DIR        Use DIR as the program folder (data, files, help) instead of the\n"
        "                    folder beside the program.\n"
        "  --save-week FILE  Open no window: load the working files as start-up does, print each\n"
        "                    warning to standard error as \"注意: <text>\", write FILE in the\n"
        "                    saved-week layout and exit (0 on success, 1 when FILE cannot be\n"
        "                    written).\n"
        "  --open-week FILE  Open no window: load the working files as start-up does, check the\n"
        "                    saved week FILE and, when it passes, open it as ファイル > 開く does\n"
        "                    (values repaired, every working file rewritten). Prints the check's\n"
        "                    result to standard output and exits 0; when the check fails or a\n"
        "                    working file cannot be written, prints why to standard error as\n"
        "                    \"注意: <text>\", changes nothing and exits 1.\n"
        "  -h, --help        Show this help.\n");
}

Arguments parse(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.addOption(home_option());
    parser.addOption(save_week_option());
    parser.addOption(open_week_option());
    parser.addOption(QCommandLineOption(QStringList{"h", "help"}));
    Arguments a;
    if (!parser.parse(args)) {
        a.error = parser.errorText();
        return a;
    }
    if (!parser.positionalArguments().isEmpty()) {
        a.error = "unexpected argument: " + parser.positionalArguments().first();
        return a;
    }
    a.help = parser.isSet("help");
    a.home = parser.value("home");
    a.save_week = parser.value("save-week");
    a.open_week = parser.value("open-week");
    if (parser.isSet("save-week") && a.save_week.isEmpty()) a.error = "--save-week needs a FILE";
    if (parser.isSet("open-week") && a.open_week.isEmpty()) a.error = "--open-week needs a FILE";
    if (!a.save_week.isEmpty() && !a.open_week.isEmpty()) {
        a.error = "--save-week and --open-week cannot be used together";
    }
    if (parser.isSet("home") && a.home.isEmpty()) a.error = "--home needs a DIR";
    return a;
}

void print_err(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

ProgramFolder folder_for(const Arguments& a) {
    return a.home.isEmpty() ? ProgramFolder::beside_program()
                            : ProgramFolder(QFileInfo(a.home).absoluteFilePath());
}

int run_batch(const Arguments& a) {
    Session s(folder_for(a));
    load_all(s, [](const QString& text) { print_err("注意: " + text + '\n'); });
    // The data folder is only read. The target may be a pipe or device (/dev/stdout), written
    // into as it is; a regular file is replaced whole or not at all.
    if (!text::write_whole(a.save_week, saved_week_bytes(s), text::Target::RegularOrStream)) {
        print_err("haremori5: cannot write " + QDir::toNativeSeparators(a.save_week) + '\n');
        return 1;
    }
    return 0;
}

void print_out(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// The same check and open as the file dialog's 開く, with its answers given.
int run_open_week(const Arguments& a) {
    Session s(folder_for(a));
    const auto caution = [](const QString& text) { print_err("注意: " + text + '\n'); };
    load_all(s, caution);
    const text::ReadResult read = text::read_file(a.open_week);
    const io::WeekCheck checked =
        read.status == text::ReadStatus::Ok ? io::check_week(read.bytes) : io::unreadable_week();
    if (!checked.ok) {
        caution(checked.text);
        caution(io::msg::kOpenFailed);
        return 1;
    }
    if (const std::optional<DataFile> failed = io::open_week(checked, s)) {
        caution(msg::kWriteFailed.arg(QDir::toNativeSeparators(data_path(s, *failed))));
        return 1;
    }
    print_out(checked.text + '\n');
    return 0;
}

int run_windows(const Arguments& a) {
    ui::install_font_substitutes();
    // The main window decides when the program ends: the splash closes before it appears.
    QApplication::setQuitOnLastWindowClosed(false);
    Session session(folder_for(a));
    ui::WidgetMessageBoxes boxes;
    io::PrintTarget print(session.folder);
    ui::Context ctx{session, boxes, print};

    auto* splash = new ui::Opening(session.timings.splash_ms);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    std::unique_ptr<ui::Form1> main_window;
    QObject::connect(splash, &ui::Opening::finished, [&] {
        splash->close();
        if (main_window) return;  // shown once only
        main_window = std::make_unique<ui::Form1>(ctx);
        QObject::connect(main_window.get(), &ui::Form1::exited, qApp, &QCoreApplication::quit);
        main_window->load();
        main_window->show();
    });
    splash->show();
    return QApplication::exec();
}

}  // namespace

int run(int argc, char** argv) {
    const Arguments a = parse(argc, argv);
    if (!a.error.isEmpty()) {
        print_err("haremori5: " + a.error + "\n\n" + help_text());
        return 2;
    }
    if (a.help) {
        std::fputs(help_text().toUtf8().constData(), stdout);
        return 0;
    }
    if (!a.save_week.isEmpty()) {
        QCoreApplication app(argc, argv);
        return run_batch(a);
    }
    if (!a.open_week.isEmpty()) {
        QCoreApplication app(argc, argv);
        return run_open_week(a);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("haremori5");
    return run_windows(a);
}

}  // namespace hm::app
