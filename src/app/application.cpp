#include "app/application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "app/startup.h"
#include "calc/commission.h"
#include "calc/summary.h"
#include "core/data_files.h"
#include "text/text_file.h"
#include "ui/common/fonts.h"

namespace hm::app {

namespace {

struct Arguments {
    QString home;
    QString save_week;
    QString summary;  // "weekday" or "member"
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

QCommandLineOption summary_option() {
    return {QStringList{"summary"},
            "Open no window: print the summary per weekday or per member to standard output.",
            "MODE"};
}

QString help_text() {
    return QStringLiteral(
        "Usage: haremori5 [--home DIR] [--save-week FILE | --summary weekday|member]\n"
        "\n"
        "  --home DIR        Use DIR as the program folder (data, files, help) instead of the\n"
        "                    folder beside the program.\n"
        "  --save-week FILE  Open no window: load the working files as start-up does, print each\n"
        "                    warning to standard error as \"注意: <text>\", write FILE in the\n"
        "                    saved-week layout and exit. It only reads the data folder, so it\n"
        "                    runs beside an open window.\n"
        "  --summary MODE    Open no window: load the working files as start-up does (warnings\n"
        "                    to standard error as above), compute the summary per weekday\n"
        "                    (MODE weekday) or per member (MODE member) as the summary\n"
        "                    window's lower 更新 does, and print every line of the summary\n"
        "                    table and then of the details to standard output (UTF-8).\n"
        "  -h, --help        Show this help.\n"
        "\n"
        "Without --save-week or --summary the program opens its windows. One copy at a time\n"
        "works on a data folder: it holds data/haremori5.lock while it runs.\n"
        "\n"
        "Exit status:\n"
        "  0  done\n"
        "  1  failed (FILE could not be written; a message says why)\n"
        "  2  bad usage\n"
        "  4  the data folder is in use by another running copy (a message names it)\n");
}

Arguments parse(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.addOption(home_option());
    parser.addOption(save_week_option());
    parser.addOption(summary_option());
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
    if (parser.isSet("save-week") && a.save_week.isEmpty()) a.error = "--save-week needs a FILE";
    if (parser.isSet("home") && a.home.isEmpty()) a.error = "--home needs a DIR";
    if (parser.isSet("summary")) {
        a.summary = parser.value("summary");
        if (a.summary != "weekday" && a.summary != "member") {
            a.error = "--summary needs weekday or member";
        } else if (parser.isSet("save-week")) {
            a.error = "--save-week and --summary cannot be used together";
        }
    }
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

int run_summary(const Arguments& a) {
    Session s(folder_for(a));
    const auto warn = [](const QString& text) { print_err("注意: " + text + '\n'); };
    load_all(s, warn);
    const calc::SummaryMode mode =
        a.summary == "member" ? calc::SummaryMode::Member : calc::SummaryMode::Weekday;
    const calc::SummaryLines lines =
        calc::summary_update(mode, true, s.roster, s.members, s.options);
    if (lines.zero_div) warn(calc::kSummaryZeroDivMessage);
    QByteArray out;
    for (const QStringList* list : {&lines.list1, &lines.list2}) {
        for (const QString& line : *list) out += line.toUtf8() + '\n';
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int run_windows(const Arguments& a) {
    ui::install_font_substitutes();
    if (!install_qt_translation()) {
        print_err(
            "haremori5: Qt's Japanese translation (qtbase_ja.qm) was not found; standard "
            "buttons read in English.\n");
    }
    // The main window decides when the program ends: the splash closes before it appears.
    QApplication::setQuitOnLastWindowClosed(false);
    Session session(folder_for(a));
    ui::WidgetMessageBoxes boxes;
    io::PrintTarget print(session.folder);
    ui::Context ctx{session, boxes, print};

    Startup startup(ctx);
    if (!startup.take_lock_early()) return kExitFolderInUse;
    QObject::connect(&startup, &Startup::finished, qApp, &QCoreApplication::exit);
    startup.start();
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
    if (!a.summary.isEmpty()) {
        QCoreApplication app(argc, argv);
        return run_summary(a);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("haremori5");
    return run_windows(a);
}

}  // namespace hm::app
