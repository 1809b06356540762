/*
 * Turns the command line into one action and runs it. parse() reads argv into an Arguments value
 * and rejects bad combinations; run() then dispatches on it. The reading commands (--save-week,
 * --summary, --export, --check, --month, --ics) run under a bare QCoreApplication after checking
 * that the folder exists and holds no unfinished journal. --pdf, --staff-pdf, --plan and the
 * windows run through an entry function looked up in a module loaded with dlopen. --open-week
 * takes the data folder lock before it rewrites the working files. The exit status is 2 for bad
 * usage, 1 for a failure, kExitFindings for check findings and kExitFolderInUse for a held folder.
 */
#include "app/application.h"

#include <dlfcn.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>

#include "app/exit_codes.h"
#include "app/month_command.h"
#include "app/program_start.h"
#include "app/windows.h"
#include "calc/commission.h"
#include "calc/staff_week.h"
#include "calc/summary.h"
#include "calc/work_rules.h"
#include "core/check_settings.h"
#include "core/data_files.h"
#include "core/data_lock.h"
#include "core/session.h"
#include "io/calendar_file.h"
#include "io/export.h"
#include "io/saved_week.h"
#include "text/commit_journal.h"
#include "text/text_file.h"

namespace hm::app {

namespace {

// The parsed command line. A non-empty error means bad usage. Apart from the parser's own errors
// and a stray positional argument, which return at once, parse() runs every check in turn, so the
// message of the last failing check is the one kept.
struct Arguments {
    QString home;
    QString save_week;
    QString summary;  // "weekday" or "member"
    QString open_week;
    // It starts as the raw bytes that raw_value finds in argv. It is replaced by the encoded
    // QString only when the two readings disagree, so the file name passed on is never one the
    // parser did not see.
    QByteArray open_week_path;  // the bytes given, which name the file even when not UTF-8
    QString export_file;
    bool csv = false;
    QString pdf;
    bool small = false;
    bool check = false;
    QString staff_pdf;
    QString member;
    bool plan = false;
    bool replace = false;
    QString days;
    // This default of 10 seconds is used when --time-limit is absent. A given value must lie in
    // (0, 3600].
    double time_limit = 10;
    bool apply = false;
    // --month YYYY-MM
    bool month = false;
    // month_year and month_number stay 0 unless --month passes the shape check.
    int month_year = 0;
    int month_number = 0;
    QString ics;  // folder for the calendar files
    bool help = false;
    QString error;
};

// An option built with a third argument, the value name, takes a value. raw_value relies on a
// non-empty valueName to know which options consume the argument after them.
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

QCommandLineOption open_week_option() {
    return {QStringList{"open-week"},
            "Open no window: load the working files as start-up does, then open FILE as the file "
            "dialog's 開く does.",
            "FILE"};
}

QCommandLineOption export_option() {
    return {QStringList{"export"},
            "Open no window: write the summary's details to FILE as the summary window's "
            "ﾌｧｲﾙ does.",
            "FILE"};
}

// This option has no value name, so it is a plain flag that takes no argument.
QCommandLineOption csv_option() {
    return {QStringList{"csv"},
            "With --export: write CSV instead of text. With --check: print the findings as CSV. "
            "With --month: print the month's CSV."};
}

QCommandLineOption month_option() {
    return {QStringList{"month"},
            "Open no window: print the month's totals (月間集計) from the saved weeks and the "
            "working week.",
            "YYYY-MM"};
}

QCommandLineOption pdf_option() {
    return {QStringList{"pdf"}, "Open no window: write the week sheet of 印刷 to FILE as PDF.",
            "FILE"};
}

QCommandLineOption small_option() {
    return {QStringList{"small"}, "With --pdf: the sheet of 小さめ印刷 (scale 0.9)."};
}

QCommandLineOption check_option() {
    return {QStringList{"check"},
            "Open no window: print the findings of the working-time check (勤務チェック)."};
}

QCommandLineOption staff_pdf_option() {
    return {QStringList{"staff-pdf"},
            "Open no window: write each member's week (個人別シフト表) to FILE as PDF.", "FILE"};
}
QCommandLineOption member_option() {
    return {QStringList{"member"}, "With --staff-pdf: only this member.", "NAME"};
}

QCommandLineOption plan_option() {
    return {QStringList{"plan"},
            "Open no window: plan the week from the staff's availability (自動作成) and print "
            "the proposal."};
}
QCommandLineOption replace_option() {
    return {QStringList{"replace"}, "With --plan: replace the lines already on the planned days."};
}
QCommandLineOption days_option() {
    return {QStringList{"days"}, "With --plan: the weekdays to plan, as digits (0 = Sunday).",
            "DIGITS"};
}
QCommandLineOption time_limit_option() {
    return {QStringList{"time-limit"}, "With --plan: the solver's time limit in seconds.", "S"};
}
QCommandLineOption apply_option() {
    return {QStringList{"apply"}, "With --plan: write the plan into the working files."};
}

QCommandLineOption ics_option() {
    return {QStringList{"ics"},
            "Open no window: write each member's shifts as an iCalendar file into DIR.", "DIR"};
}

// --check found something to look at.
constexpr int kExitFindings = 3;

// Printed to standard output for -h/--help, and to standard error after every usage error, before
// the program exits with 2.
QString help_text() {
    return QStringLiteral(
        "Usage: haremori5 [--home DIR] [--save-week FILE | --open-week FILE |\n"
        "                  --summary weekday|member |\n"
        "                  --export FILE --summary weekday|member [--csv] |\n"
        "                  --pdf FILE [--small] | --staff-pdf FILE [--member NAME] |\n"
        "                  --check [--csv] |\n"
        "                  --plan [--replace] [--days DIGITS] [--time-limit S] [--apply] |\n"
        "                  --month YYYY-MM [--csv] | --ics DIR]\n"
        "\n"
        "  --home DIR        Use DIR as the program folder (data, files, help) instead of the\n"
        "                    folder beside the program.\n"
        "  --save-week FILE  Open no window: load the working files as start-up does, print each\n"
        "                    warning to standard error as \"注意: <text>\", write FILE in the\n"
        "                    saved-week layout and exit. It only reads the data folder, so it\n"
        "                    runs beside an open window.\n"
        "  --open-week FILE  Open no window: load the working files as start-up does, check the\n"
        "                    saved week FILE and, when it passes, open it as ファイル > 開く does\n"
        "                    (values repaired, every working file rewritten). Prints the check's\n"
        "                    result to standard output and exits 0; when the check fails or a\n"
        "                    working file cannot be written, prints why to standard error as\n"
        "                    \"注意: <text>\", changes nothing and exits 1.\n"
        "  --summary MODE    Open no window: load the working files as start-up does (warnings\n"
        "                    to standard error as above), compute the summary per weekday\n"
        "                    (MODE weekday) or per member (MODE member) as the summary\n"
        "                    window's lower 更新 does, and print every line of the summary\n"
        "                    table and then of the details to standard output (UTF-8).\n"
        "  --export FILE --summary MODE [--csv]\n"
        "                    Open no window: load the working files as start-up does (warnings\n"
        "                    to standard error as above), compute the summary per weekday or\n"
        "                    per member as the summary window's lower 更新 does, and write its\n"
        "                    details to FILE as the window's ﾌｧｲﾙ > 保存 does: every line as\n"
        "                    text, or with --csv the detail lines as CSV (Shift_JIS, CR LF).\n"
        "                    FILE is replaced whole, without a question or a backup copy; a\n"
        "                    pipe or device is written into. When CSV has no lines or FILE\n"
        "                    cannot be written, says why on standard error as \"注意: <text>\"\n"
        "                    and exits 1; FILE is then as it was.\n"
        "  --pdf FILE [--small]\n"
        "                    Open no window: load the working files as start-up does (warnings\n"
        "                    to standard error as above) and write the week sheet of 印刷\n"
        "                    (with --small that of 小さめ印刷) on one A4 page to FILE as PDF.\n"
        "                    Exits 1 with a message when FILE cannot be written.\n"
        "  --staff-pdf FILE [--member NAME]\n"
        "                    Open no window: load the working files as start-up does (warnings\n"
        "                    to standard error as above) and write each registered member's\n"
        "                    week (個人別シフト表: date, weekday, start and end, breaks, hours,\n"
        "                    the week's total), one member a page, to FILE as PDF; with\n"
        "                    --member only that member. Members without work get no page.\n"
        "                    Exits 1 with a message when nobody has work, the member is not\n"
        "                    registered or FILE cannot be written.\n"
        "  --check           Open no window: load the working files as start-up does (warnings\n"
        "                    to standard error as above) and print the findings of the\n"
        "                    working-time check (勤務チェック) to standard output, one line\n"
        "                    each (UTF-8), the lines its window lists. The limits come from\n"
        "                    data/check.dat (defaults when it is missing; when it cannot be\n"
        "                    used, a warning and the defaults). Exits 0 with no output when\n"
        "                    nothing was found and 3 when something was. With --csv the\n"
        "                    findings are printed as the check window's CSV (Shift_JIS, CR LF:\n"
        "                    date, name, kind, times, figure).\n"
        "  --plan [--replace] [--days DIGITS] [--time-limit S] [--apply]\n"
        "                    Open no window: plan the week from the staff's availability\n"
        "                    (data/kibou.dat), the staffing target and the working-time\n"
        "                    limits, as 操作 > 自動作成 does, and print the proposal to\n"
        "                    standard output (UTF-8): one line per planned roster line\n"
        "                    (weekday, colour, row, name, periods as clock times), then the\n"
        "                    shortfall, the wage cost and the gap to the proven optimum.\n"
        "                    --replace clears the planned days' lines first (else they are\n"
        "                    kept and count for every rule); --days plans only the weekdays\n"
        "                    given as digits (0 = Sunday; all by default); --time-limit stops\n"
        "                    the solver after S seconds (10 by default) with its best plan;\n"
        "                    --apply writes the plan into the working files, all or none,\n"
        "                    holding the data folder's lock. Exits 0, or 1 with a message\n"
        "                    when there is no plan or it cannot be written.\n"
        "  --month YYYY-MM [--csv]\n"
        "                    Open no window: load the working files as start-up does (warnings\n"
        "                    to standard error as above), read the saved weeks (*.dat) in the\n"
        "                    files folder and compute the month's totals as ファイル > 月間集計\n"
        "                    does: per member the hours, wages, allowances and commission of\n"
        "                    the month's days, each week with its own members and options; a\n"
        "                    day that several weeks cover is taken from the newest file (the\n"
        "                    working week counts as newest). Prints the window's lines to\n"
        "                    standard output (UTF-8), with the days no week covers, the days\n"
        "                    whose weeks differ and the files that fail the check; with --csv\n"
        "                    prints the window's CSV (Shift_JIS, CR LF, heading line) and tells\n"
        "                    those days and files on standard error as \"注意: <text>\".\n"
        "                    Only reads.\n"
        "  --ics DIR         Open no window: load the working files as start-up does (warnings\n"
        "                    to standard error as above) and write every registered member's\n"
        "                    shifts of the week into the existing folder DIR as an iCalendar\n"
        "                    file, <name>.ics (UTF-8, time zone Asia/Tokyo), one event per\n"
        "                    shift, as ファイル > カレンダー書出... does; a member without work\n"
        "                    gets a file without events. The files are written all or none and\n"
        "                    their paths printed to standard output. Exits 1 with a message when\n"
        "                    DIR is missing or a file cannot be written.\n"
        "  -h, --help        Show this help.\n"
        "\n"
        "Without a command the program opens its windows. One copy at a time works on a\n"
        "data folder: it locks the folder and holds data/haremori5.lock while it runs; so\n"
        "does --open-week. A write of several files that a crash cut short is finished at\n"
        "the next such start (data/haremori5.journal); until then the other commands exit 1.\n"
        "\n"
        "Environment:\n"
        "  HAREMORI5_HOME    The program folder when --home is not given.\n"
        "\n"
        "Exit status:\n"
        "  0  done\n"
        "  1  failed (a message says why)\n"
        "  2  bad usage\n"
        "  3  --check found something\n"
        "  4  the data folder is in use by another running copy (a message names it), or\n"
        "     something other than a lock file is at data/haremori5.lock\n");
}

// The bytes of the last value given for the option `name`, taken from argv the way the parser
// takes its arguments ("--name VALUE" or "--name=VALUE", nothing after "--"). A file name need
// not be UTF-8 (a saved week unpacked from an archive made on Windows is named in CP932), and
// the QString the parser holds for such bytes no longer names the file.
QByteArray raw_value(int argc, char** argv, const QList<QCommandLineOption>& options,
                     const QString& name) {
    // This lookup mirrors the parser: a value option swallows the next argument even when that
    // argument starts with "--". Without it, "--home --x" would make the scan read "--x" as an
    // option.
    const auto takes_value = [&options](const QString& option) {
        return std::any_of(options.begin(), options.end(), [&](const QCommandLineOption& o) {
            return !o.valueName().isEmpty() && o.names().contains(option);
        });
    };
    QByteArray value;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // A lone "--" ends the options for the parser too, so nothing after it counts as an option
        // value.
        if (arg == "--") break;
        // Single-dash arguments are skipped. Only -h has a short name, and it takes no value.
        if (!arg.startsWith("--")) continue;
        const qsizetype eq = arg.indexOf('=');
        // Only the option name is decoded so it can be compared with the QString names. The value
        // stays as raw bytes. For "--open-week=a.dat", eq is 11 and mid(2, 9) gives "open-week".
        const QString option = QString::fromLocal8Bit(eq < 0 ? arg.mid(2) : arg.mid(2, eq - 2));
        if (!takes_value(option)) continue;
        QByteArray given;
        // Either form may supply the value. "--name" as the last argument leaves given empty, but
        // the parser has already refused that case as a missing value.
        if (eq >= 0) {
            given = arg.mid(eq + 1);
        } else if (i + 1 < argc) {
            given = argv[++i];
        }
        // Each occurrence overwrites the previous one, so the last one wins, the same as
        // QCommandLineParser::value.
        if (option == name) value = given;
    }
    return value;
}

// Builds Arguments from argv in a single pass. The rule checks come after parsing, and the final
// one ensures that no more than one command is given.
Arguments parse(int argc, char** argv) {
    QStringList args;
    // Here the raw bytes become QStrings through the local 8-bit codec. A name that is not valid
    // in that codec loses its bytes at this step, which is why raw_value exists.
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    QList<QCommandLineOption> options = {home_option(),
                                         save_week_option(),
                                         summary_option(),
                                         open_week_option(),
                                         export_option(),
                                         csv_option(),
                                         pdf_option(),
                                         small_option(),
                                         check_option(),
                                         staff_pdf_option(),
                                         member_option(),
                                         plan_option(),
                                         replace_option(),
                                         days_option(),
                                         time_limit_option(),
                                         apply_option(),
                                         QCommandLineOption(QStringList{"h", "help"})};
    // These options are appended after the list. They still reach both the parser and raw_value,
    // since both take the same options list.
    options.append(month_option());
    options.append(ics_option());
    parser.addOptions(options);
    Arguments a;
    // Unknown options and value options without their value fail at this point, and nothing below
    // is checked.
    if (!parser.parse(args)) {
        a.error = parser.errorText();
        return a;
    }
    // The program takes no positional arguments, so the first stray one is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        a.error = "unexpected argument: " + parser.positionalArguments().first();
        return a;
    }
    a.help = parser.isSet("help");
    // HAREMORI5_HOME stands for --home, so that a desktop session can keep the data elsewhere.
    a.home = parser.isSet("home") ? parser.value("home") : qEnvironmentVariable("HAREMORI5_HOME");
    a.save_week = parser.value("save-week");
    a.open_week = parser.value("open-week");
    // When --open-week is absent, both readings are empty, so they agree and the path stays empty.
    a.open_week_path = raw_value(argc, argv, options, "open-week");
    // The raw bytes are kept only if they decode back to exactly the parser's value. Otherwise
    // QFile::encodeName of the parser's value is used instead.
    if (QString::fromLocal8Bit(a.open_week_path) != a.open_week) {
        a.open_week_path = QFile::encodeName(a.open_week);
    }
    // parser.isSet catches "--save-week=", which is given but empty. parser.value alone would not
    // tell that case apart from an absent option.
    if (parser.isSet("save-week") && a.save_week.isEmpty()) a.error = "--save-week needs a FILE";
    if (parser.isSet("open-week") && a.open_week.isEmpty()) a.error = "--open-week needs a FILE";
    if (parser.isSet("home") && a.home.isEmpty()) a.error = "--home needs a DIR";
    // The mode is checked even when --export is also given. In that case it picks the summary to
    // export.
    if (parser.isSet("summary")) {
        a.summary = parser.value("summary");
        if (a.summary != "weekday" && a.summary != "member") {
            a.error = "--summary needs weekday or member";
        }
    }
    // With --export, --summary names the summary to export rather than a command of its own.
    const bool exporting = parser.isSet("export");
    a.export_file = parser.value("export");
    a.csv = parser.isSet("csv");
    // --export without --summary is rejected. The reverse, --summary alone, is a command of its
    // own.
    if (exporting && a.export_file.isEmpty()) a.error = "--export needs a FILE";
    if (exporting && !parser.isSet("summary")) a.error = "--export needs --summary weekday|member";
    a.month = parser.isSet("month");
    // The shape test wants 7 characters, '-' at index 4, and only digits or '-'. "2009-04" gives
    // 2009 and 4. "2009-4-" passes the shape, but "4-".toInt() yields 0, so it is refused.
    // "0999-01" is refused because 999 < 1000.
    if (a.month) {
        const QString v = parser.value("month");
        const bool shape =
            v.size() == 7 && v[4] == '-' &&
            std::all_of(v.begin(), v.end(), [](QChar c) { return c == '-' || c.isDigit(); });
        a.month_year = shape ? v.left(4).toInt() : 0;
        a.month_number = shape ? v.mid(5).toInt() : 0;
        if (a.month_year < 1000 || a.month_number < 1 || a.month_number > 12)
            a.error = "--month needs a month as YYYY-MM (2009-04)";
    }
    // Without --export, --check or --month, the --csv flag has nothing to change.
    if (a.csv && !exporting && !parser.isSet("check") && !a.month)
        a.error = "--csv goes with --export, --check or --month";
    a.pdf = parser.value("pdf");
    a.small = parser.isSet("small");
    if (parser.isSet("pdf") && a.pdf.isEmpty()) a.error = "--pdf needs a FILE";
    // --small only picks the sheet scale of --pdf. It has no meaning alone.
    if (a.small && !parser.isSet("pdf")) a.error = "--small goes with --pdf";
    a.check = parser.isSet("check");
    a.staff_pdf = parser.value("staff-pdf");
    a.member = parser.value("member");
    if (parser.isSet("staff-pdf") && a.staff_pdf.isEmpty()) a.error = "--staff-pdf needs a FILE";
    // --member filters --staff-pdf and nothing else.
    if (parser.isSet("member") && !parser.isSet("staff-pdf")) {
        a.error = "--member goes with --staff-pdf";
    }
    if (parser.isSet("member") && a.member.isEmpty()) a.error = "--member needs a NAME";
    a.plan = parser.isSet("plan");
    a.replace = parser.isSet("replace");
    a.apply = parser.isSet("apply");
    // Every character must be a digit from 0 to 6, and it must occur only once. "0156" passes.
    // "7", "11" and "" each fail, the last through ok starting false.
    if (parser.isSet("days")) {
        a.days = parser.value("days");
        bool ok = !a.days.isEmpty();
        for (const QChar c : a.days) {
            ok = ok && c >= '0' && c <= '6' && a.days.count(c) == 1;
        }
        if (!ok) a.error = "--days needs weekday digits 0 (Sunday) to 6, each once";
    }
    if (parser.isSet("time-limit")) {
        bool ok = false;
        a.time_limit = parser.value("time-limit").toDouble(&ok);
        // The check is written as !(x > 0) so that a NaN, for which every comparison is false, is
        // refused too. Infinity fails the 3600 bound.
        if (!ok || !(a.time_limit > 0) || a.time_limit > 3600) {
            a.error = "--time-limit needs seconds, more than 0 and at most 3600";
        }
    }
    // These four options only shape --plan. Given alone, they are usage errors.
    if (!a.plan && (a.replace || a.apply || parser.isSet("days") || parser.isSet("time-limit"))) {
        a.error = "--replace, --days, --time-limit and --apply go with --plan";
    }
    a.ics = parser.value("ics");
    if (parser.isSet("ics") && a.ics.isEmpty()) a.error = "--ics needs a DIR";
    // --export and --summary together count as one command. --home, --csv, --small, --member and
    // the --plan modifiers are modifiers and do not count.
    const int commands = int(parser.isSet("ics")) + int(parser.isSet("save-week")) +
                         int(parser.isSet("open-week")) +
                         int(exporting || parser.isSet("summary")) + int(parser.isSet("pdf")) +
                         int(a.check) + int(a.plan) + int(parser.isSet("staff-pdf")) + int(a.month);
    if (commands > 1) {
        a.error =
            "use one of --save-week, --open-week, --summary, --export, --pdf, --staff-pdf, "
            "--check, --plan, --month and --ics at a time";
    }
    return a;
}

// Unlike reading_folder_for, this may create the folder. Only --open-week uses it, since that
// command writes anyway.
ProgramFolder folder_for(const Arguments& a) { return program_folder(a.home, FolderUse::Create); }

// The folder of a batch command that only reads: found, never created.
ProgramFolder reading_folder_for(const Arguments& a) {
    return program_folder(a.home, FolderUse::AsIs);
}

// The reading batch commands create nothing: a mistyped --home must not turn into a fresh folder
// whose empty results a script would take for real ones.
bool data_folder_present(const ProgramFolder& folder) {
    // An empty absent_text means the folder is there. Anything else is printed and makes the
    // caller exit with 1.
    const QString absent = folder.absent_text();
    if (!absent.isEmpty()) print_err("haremori5: " + absent + '\n');
    return absent.isEmpty();
}

// A write of several files that a crash cut short leaves its journal until the program that
// owns the folder next starts: the files may then be a mix of old and new, which a command that
// only reads must not report on. A window's own write lasts milliseconds, so a journal is
// given a moment to go first.
bool no_commit_pending(const ProgramFolder& folder) {
    // It waits at most 20 × 50 ms, about one second, for another copy's journal to clear before
    // giving up.
    for (int i = 0; i < 20 && text::journal_pending(folder.data()); ++i) QThread::msleep(50);
    if (!text::journal_pending(folder.data())) return true;
    print_err("haremori5: the data folder " + QDir::toNativeSeparators(folder.data()) +
              " holds a write that was cut short (" + text::kJournalName +
              "); start the program, or run --open-week, once to finish it\n");
    return false;
}

// Handles --save-week. It loads as start-up does, with each warning sent to standard error, and
// writes the whole state in the saved-week layout.
int run_batch(const Arguments& a) {
    Session s(reading_folder_for(a));
    load_all(s, [](const QString& text) { print_err("注意: " + text + '\n'); });
    // The data folder is only read. The target may be a pipe or device (/dev/stdout), written
    // into as it is; a regular file is replaced whole or not at all.
    if (!text::write_whole(a.save_week, saved_week_bytes(s), text::Target::RegularOrStream)) {
        print_err("haremori5: cannot write " + QDir::toNativeSeparators(a.save_week) + '\n');
        return 1;
    }
    return 0;
}

// Handles --summary. It prints the summary table and then its details as UTF-8 lines, one per
// entry, each ending in '\n'.
int run_summary(const Arguments& a) {
    Session s(reading_folder_for(a));
    const auto warn = [](const QString& text) { print_err("注意: " + text + '\n'); };
    load_all(s, warn);
    const calc::SummaryMode mode =
        a.summary == "member" ? calc::SummaryMode::Member : calc::SummaryMode::Weekday;
    const calc::SummaryLines lines =
        calc::summary_update(mode, true, s.roster, s.members, s.options);
    // A zero division is only reported. The lines are still printed, and the exit status depends
    // only on the flush.
    if (lines.zero_div) warn(calc::kSummaryZeroDivMessage);
    QByteArray out;
    for (const QStringList* list : {&lines.table, &lines.details}) {
        for (const QString& line : *list) out += line.toUtf8() + '\n';
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    // A failed flush of standard output is the only failure here, and it gives exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The details of the summary written as the summary window's export writes them.
int run_export(const Arguments& a) {
    Session s(reading_folder_for(a));
    const auto caution = [](const QString& text) { print_err("注意: " + text + '\n'); };
    load_all(s, caution);
    const calc::SummaryMode mode =
        a.summary == "member" ? calc::SummaryMode::Member : calc::SummaryMode::Weekday;
    const calc::SummaryLines lines =
        calc::summary_update(mode, true, s.roster, s.members, s.options);
    if (lines.zero_div) caution(calc::kSummaryZeroDivMessage);
    // When export_lines gives no lines, the export stops with a message before the target is
    // opened, so FILE is not touched.
    const std::optional<QStringList> out = io::export_lines(
        lines.details, mode, a.csv ? io::ExportFormat::Csv : io::ExportFormat::Text);
    if (!out) {
        caution(io::msg::kExportNoCsv);
        return 1;
    }
    // RegularOrStream lets FILE be a pipe or a device. A regular file is replaced whole.
    if (!text::write_whole(a.export_file, io::export_bytes(*out), text::Target::RegularOrStream)) {
        caution(msg::kWriteFailed.arg(QDir::toNativeSeparators(a.export_file)));
        return 1;
    }
    return 0;
}

// The same lines as the check window lists; nothing at all when nothing was found, so that a
// script can count the lines.
int run_check(const Arguments& a) {
    Session s(reading_folder_for(a));
    const auto caution = [](const QString& text) { print_err("注意: " + text + '\n'); };
    load_all(s, caution);
    // The check settings are loaded after load_all and apart from it. Their trouble, such as a
    // file that cannot be used, comes back as a message rather than a failure.
    s.check = load_check_settings(s.folder);
    const QString told = check_file_message(s.check.state, check_file_path(s.folder));
    if (!told.isEmpty()) caution(told);
    const std::vector<calc::Finding> found =
        calc::check_week(s.roster, s.members, s.options, s.check.settings);
    QByteArray out;
    // The CSV form prints whatever check_csv returns, even when nothing was found. The text form
    // prints nothing in that case. Either way the exit status comes from found.
    if (a.csv) {
        out = calc::check_csv(found, s.roster);
    } else if (!found.empty()) {
        for (const QString& line : calc::check_lines(found)) out += line.toUtf8() + '\n';
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    if (std::fflush(stdout) != 0) return 1;
    // Findings give status 3, but a flush failure takes precedence and gives 1.
    return found.empty() ? 0 : kExitFindings;
}

// The output is flushed at once, so a caller sees each line as it is printed. Errors are not
// reported.
void print_out(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Every registered member's calendar file, as the calendar export window writes them.
int run_ics(const Arguments& a) {
    // The target folder must already exist. It is checked before any data is loaded, and it is
    // never created.
    if (!QFileInfo(a.ics).isDir()) {
        print_err("haremori5: the folder " + QDir::toNativeSeparators(a.ics) + " does not exist\n");
        return 1;
    }
    Session s(reading_folder_for(a));
    const auto caution = [](const QString& text) { print_err("注意: " + text + '\n'); };
    load_all(s, caution);
    // The staff weeks come from the loaded roster, members and options. The current time comes
    // from the session clock.
    const std::vector<io::CalendarFile> files = io::calendar_files(
        calc::staff_weeks(s.roster, s.members, s.options), s.roster, s.clock.now_utc(), true);
    // write_calendars names the file it could not write. In that case nothing is printed to
    // standard output, only the message.
    if (const std::optional<QString> failed = io::write_calendars(a.ics, files)) {
        caution(msg::kWriteFailed.arg(QDir::toNativeSeparators(*failed)));
        return 1;
    }
    QString written;
    // The paths are printed only after every file has been written.
    for (const io::CalendarFile& f : files) {
        written += QDir::toNativeSeparators(QDir(a.ics).filePath(f.name)) + '\n';
    }
    print_out(written);
    return 0;
}

// The same check and open as the file dialog's 開く, with its answers given.
int run_open_week(const Arguments& a) {
    // Handles --open-week. Unlike the reading commands, it uses the folder that may be created.
    Session s(folder_for(a));
    const auto caution = [](const QString& text) { print_err("注意: " + text + '\n'); };
    // It rewrites the working files, so it may not run beside a window on the same folder.
    DataFolderLock lock(s.folder);
    // Results other than InUse and NotAFile go ahead. The lock object lives until the function
    // returns, so it is held through loading, checking and writing.
    const DataFolderLock::Result taken = lock.take();
    if (taken == DataFolderLock::Result::InUse || taken == DataFolderLock::Result::NotAFile) {
        print_err("haremori5: " + lock.in_use_message() + '\n');
        return kExitFolderInUse;
    }
    // The working files are loaded first, so the saved week is opened on top of the state that
    // start-up would have.
    load_all(s, caution);
    // This uses the raw argv bytes, so a file named in a codec other than the locale's can still
    // be found.
    const io::WeekCheck checked = io::check_week_file(a.open_week_path);
    // A refused week changes nothing. The check's own text is printed, followed by the general
    // open failure message.
    if (!checked.ok) {
        caution(checked.text);
        caution(io::msg::kOpenFailed);
        return 1;
    }
    // open_week returns the working file it could not write. That file is named by its path in the
    // data folder.
    if (const std::optional<DataFile> failed = io::open_week(checked, s)) {
        caution(msg::kWriteFailed.arg(QDir::toNativeSeparators(data_path(s, *failed))));
        return 1;
    }
    // On success, the check's text goes to standard output rather than standard error.
    print_out(checked.text + '\n');
    return 0;
}

// The windows and the PDF drawing live in modules of their own: the commands that draw nothing
// then load no graphics library at all, and start as fast as a plain Qt program.
QString module_path(const QString& module) {
    // Beside the executable in a build tree; under the library folder of an installed copy.
    const QString exe_dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    // A module next to the executable takes precedence over the installed location.
    const QString beside = exe_dir + '/' + module;
    if (QFileInfo::exists(beside)) return beside;
    // HM_WINDOWS_MODULE_DIR is a string literal joined at compile time. For an executable in
    // /x/bin, the path becomes /x/<dir>/<module>.
    return QDir::cleanPath(exe_dir + "/../" HM_WINDOWS_MODULE_DIR "/" + module);
}

// Loads the module and looks up name, returning nullptr after a message when either step fails.
// The module is never closed, so the function stays valid for the rest of the process.
template <class Entry>
Entry* module_entry(const char* module_name, const char* name) {
    const QByteArray path = QFile::encodeName(module_path(QString::fromLatin1(module_name)));
    // RTLD_NOW resolves every symbol while loading, so a module with missing symbols fails here
    // rather than in the middle of a run. RTLD_LOCAL keeps its symbols out of the global scope.
    void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        print_err(QStringLiteral("haremori5: the program's window part cannot be loaded: ") +
                  QString::fromLocal8Bit(dlerror()) + '\n');
        return nullptr;
    }
    // Entry is the type of the function declaration, taken from decltype at the call site. The
    // void* from dlsym is cast to a pointer to that function.
    auto* entry = reinterpret_cast<Entry*>(dlsym(module, name));
    if (!entry) print_err(QStringLiteral("haremori5: the program's window part is damaged\n"));
    return entry;
}

}  // namespace

// Parses, handles usage errors and help, and then runs exactly one path. Each path returns the
// process's exit status.
int run(int argc, char** argv) {
    // Past a file size limit a write then fails (and is undone) instead of the process being
    // killed half-way through a set of files.
    std::signal(SIGXFSZ, SIG_IGN);
    // Usage errors are reported before --help is considered, so "--help --bogus" exits with 2.
    const Arguments a = parse(argc, argv);
    if (!a.error.isEmpty()) {
        print_err("haremori5: " + a.error + "\n\n" + help_text());
        return 2;
    }
    if (a.help) {
        std::fputs(help_text().toUtf8().constData(), stdout);
        return 0;
    }
    // --pdf is counted as reading here, but it goes through its own branch below. --open-week,
    // --staff-pdf and --plan are handled after that.
    const bool reading = !a.save_week.isEmpty() || !a.export_file.isEmpty() ||
                         !a.summary.isEmpty() || !a.pdf.isEmpty() || a.check || a.month ||
                         !a.ics.isEmpty();
    // The checks in this block are in dispatch order. Because --export is tested before --summary,
    // an export that also names --summary runs as an export.
    if (reading && a.pdf.isEmpty()) {
        // These draw nothing: no fonts, no platform plugin, no widgets.
        QCoreApplication app(argc, argv);
        // Neither check creates anything, and both must pass before any loading.
        // reading_folder_for is simply evaluated again for each use.
        if (!data_folder_present(reading_folder_for(a))) return 1;
        if (!no_commit_pending(reading_folder_for(a))) return 1;
        if (!a.save_week.isEmpty()) return run_batch(a);
        if (!a.export_file.isEmpty()) return run_export(a);
        if (!a.summary.isEmpty()) return run_summary(a);
        if (a.month) return run_month(reading_folder_for(a), a.month_year, a.month_number, a.csv);
        if (!a.ics.isEmpty()) return run_ics(a);
        // At this point reading is true and every other reading command is absent, so only --check
        // is left.
        return run_check(a);
    }
    if (!a.pdf.isEmpty()) {
        // Drawing needs fonts but no screen: scripts run it without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // The folder's presence is tested only when a folder was named, through --home or
        // HAREMORI5_HOME, since both end up in a.home.
        if (!a.home.isEmpty() && !data_folder_present(reading_folder_for(a))) return 1;
        if (!no_commit_pending(reading_folder_for(a))) return 1;
        // --pdf and --staff-pdf share one module but have different entry functions. The strings
        // are passed as UTF-8.
        auto* entry =
            module_entry<decltype(haremori5_pdf_main)>("haremori5-pdf.so", "haremori5_pdf_main");
        if (!entry) return 1;
        return entry(argc, argv, a.home.toUtf8().constData(), a.pdf.toUtf8().constData(),
                     a.small ? 1 : 0);
    }
    // No presence check is needed here, because folder_for creates the folder, and the lock is
    // taken inside run_open_week.
    if (!a.open_week.isEmpty()) {
        QCoreApplication app(argc, argv);
        return run_open_week(a);
    }
    if (!a.staff_pdf.isEmpty()) {
        if (!a.home.isEmpty() && !data_folder_present(reading_folder_for(a))) return 1;
        if (!no_commit_pending(reading_folder_for(a))) return 1;
        auto* entry = module_entry<decltype(haremori5_staff_pdf_main)>("haremori5-pdf.so",
                                                                       "haremori5_staff_pdf_main");
        if (!entry) return 1;
        return entry(argc, argv, a.home.toUtf8().constData(), a.staff_pdf.toUtf8().constData(),
                     a.member.toUtf8().constData());
    }
    // --plan does no folder or journal check here. Its options are passed to the module, with the
    // flags as 0 or 1 and the days as the digit string, which is empty when --days was not given.
    if (a.plan) {
        QCoreApplication app(argc, argv);
        auto* entry =
            module_entry<decltype(haremori5_plan_main)>("haremori5-plan.so", "haremori5_plan_main");
        if (!entry) return 1;
        return entry(a.home.toUtf8().constData(), a.replace ? 1 : 0, a.days.toUtf8().constData(),
                     a.time_limit, a.apply ? 1 : 0);
    }
    // With no command, the windows module runs, and it receives argc, argv and the folder.
    auto* entry = module_entry<decltype(haremori5_windows_main)>("haremori5-windows.so",
                                                                 "haremori5_windows_main");
    if (!entry) return 1;
    return entry(argc, argv, a.home.toUtf8().constData());
}

}  // namespace hm::app
