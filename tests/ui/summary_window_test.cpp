// The summary window, opened from the main window's buttons and menu and driven through its own
// controls: its lists, its prints (to PDF) and its export through the file dialog; and the
// summary and export of the command line compared with the window's.

#include <QAction>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include "calc/commission.h"
#include "calc/summary.h"
#include "io/export.h"
#include "io/summary_print.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "text/width.h"
#include "ui/common/fonts.h"
#include "ui/main_window/main_window.h"
#include "ui/summary/column_heading.h"
#include "ui/summary/summary.h"
#include "ui/week_files/week_files.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;
using ui::Answer;
using ui::Buttons;
using ui::Icon;

namespace {

// Texts of the export's boxes; kNoFolder shows when the files folder is missing and is about to be
// made.
const QString kSaved = QStringLiteral("ファイルに保存しました。");
const QString kExists = QStringLiteral("すでに同じファイル名が存在します。上書きしますか？");
const QString kNoFolder =
    QStringLiteral("データを保存しておくフォルダが見つかりません。自動的に作成します。");

// Checks all four recorded fields of one box; the icon defaults to Warning because most boxes
// checked here are cautions.
void expect_box(const test::ShownBox& b, const QString& title, const QString& text, Buttons buttons,
                Icon icon = Icon::Warning) {
    QCOMPARE(b.text, text);
    QCOMPARE(b.title, title);
    QVERIFY(b.buttons == buttons);
    QVERIFY(b.icon == icon);
}

// A file that cannot be opened reads as empty bytes, so a missing file fails the byte comparisons
// instead of stopping the test.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Full paths of the .pdf files directly in `folder`, without subfolders; the print tests compare
// this list before and after a print to find the one new PDF.
QStringList pdfs_in(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, {"*.pdf"}, QDir::Files);
    while (it.hasNext()) found << it.next();
    return found;
}

// Same page count as the PDF check above; a missing file reads as empty and counts 0 pages.
int pdf_pages(const QString& path) {
    return int(QString::fromLatin1(read(path)).count(QRegularExpression(R"(/Type\s*/Page[^s])")));
}

// A main window on a copy of `fixture`, loaded and shown before any step. The helpers find
// controls by object name and stop the whole run with qFatal when one is missing, instead of
// failing a comparison on a null pointer.
struct Started : test::MainWindowOn {
    Started(io::PrintTarget& print, const char* fixture) : MainWindowOn(print) {
        folder.copy_fixture(fixture);
        w.load();
        w.show();
    }
    ui::SummaryWindow* open_by_button(int index) {
        // Index 0 opens the weekday summary; any other index opens the member summary.
        click(w.centralWidget()->findChild<QPushButton*>(index == 0 ? "weekdaySummaryButton"
                                                                    : "memberSummaryButton"));
        return shown();
    }
    ui::SummaryWindow* open_by_menu(const char* item) {
        w.action(item)->trigger();
        return shown();
    }
    // Every control lookup goes through here, so a summary window that has closed or never opened
    // stops the run.
    ui::SummaryWindow* shown() const {
        ui::SummaryWindow* y = w.summary_window();
        if (!y || !y->isVisible()) qFatal("the summary window did not appear");
        return y;
    }
    template <class T>
    T* get(const QString& name) const {
        T* c = shown()->findChild<T*>(name);
        if (!c) qFatal("missing control %s", qPrintable(name));
        return c;
    }
    QStringList items(const QString& list) const {
        QStringList out;
        auto* l = get<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    static void click(QPushButton* b) {
        if (!b) qFatal("missing button");
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void press(const QString& name) { click(get<QPushButton>(name)); }
    QListWidget* list(const QString& name) const { return get<QListWidget>(name); }
    // Scrolls first so the row's rectangle lies inside the viewport, then clicks its centre, so
    // the row is selected through the list's own mouse handling as a user would select it.
    void select(const QString& name, int row) {
        QListWidget* l = list(name);
        l->scrollToItem(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(row)).center());
    }

    // The file dialog the summary window's ﾌｧｲﾙ opened.
    ui::WeekFilesDialog* files() const {
        // The file dialog belongs to the main window, not to the summary window, so it is looked
        // up there.
        ui::WeekFilesDialog* f = w.files_dialog();
        if (!f || !f->isVisible()) qFatal("the file dialog did not appear");
        return f;
    }
    template <class T>
    T* in_files(const QString& name) const {
        T* c = files()->findChild<T*>(name);
        if (!c) qFatal("missing control %s", qPrintable(name));
        return c;
    }
    QStringList listed() const {
        QStringList out;
        const auto* l = in_files<QListWidget>("fileList");
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    QString name_text() const { return in_files<QLineEdit>("nameEdit")->text(); }
    void save() { QTest::mouseClick(in_files<QPushButton>("actionButton"), Qt::LeftButton); }
    // Switching the format option also changes the extension in the name field, as the export
    // tests check.
    void choose(const char* option) {
        QTest::mouseClick(in_files<QRadioButton>(option), Qt::LeftButton, {}, QPoint(5, 5));
    }
    // The export folder under the test folder's root; the export tests expect it to be made on
    // demand.
    QString files_folder() const { return folder.root() + "/files"; }
};

// What the program prints for `--summary mode` on a copy of the fixture.
QStringList batch_summary(const QString& fixture, const QString& mode, QString* err, int* code) {
    // A fresh copy of the fixture, so the command line reads the fixture's files and not the
    // in-memory state a Started window has changed.
    TestFolder folder;
    folder.copy_fixture(fixture);
    QProcess p;
    // HM_PROGRAM names the program to run; --home points it at the copy.
    p.start(HM_PROGRAM, {"--home", folder.root(), "--summary", mode});
    // A run that does not end within 20 seconds stops the whole test binary.
    if (!p.waitForFinished(20000)) qFatal("the program did not finish");
    *code = p.exitCode();
    *err = QString::fromUtf8(p.readAllStandardError());
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Only one trailing newline is dropped, so the split yields no empty last line; empty output
    // still gives a list of one empty string.
    if (out.endsWith('\n')) out.chop(1);
    return out.split('\n');
}

}  // namespace

class SummaryWindowTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    // Every test shares one PdfPrinting, so PDFs from earlier tests stay in its folder; that is
    // why the tests count files before and after each print.
    io::PrintTarget& print_ = printing_.print;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void opens_in_the_mode_of_its_button_or_menu_item() {
        Started t(print_, "base");
        const struct {
            bool by_menu;
            const char* item;
            int index;
            calc::SummaryMode mode;
        } cases[] = {
            {false, nullptr, 0, calc::SummaryMode::Weekday},
            {false, nullptr, 1, calc::SummaryMode::Member},
            {true, "summaryByWeekdayAction", 0, calc::SummaryMode::Weekday},
            {true, "summaryByMemberAction", 1, calc::SummaryMode::Member},
        };
        // Each case opens the window again on the same main window, so the checks also cover
        // reopening in the other mode.
        for (const auto& c : cases) {
            ui::SummaryWindow* y = c.by_menu ? t.open_by_menu(c.item) : t.open_by_button(c.index);
            QCOMPARE(y->windowTitle(), QString("集計表"));
            QCOMPARE(y->mode(), c.mode);
            const bool member = c.mode == calc::SummaryMode::Member;
            QCOMPARE(t.get<QLabel>("titleLabel")->text(),
                     QString(member ? "個人毎集計表" : "曜日毎集計表"));
            QCOMPARE(t.get<QLabel>("summaryHeading")->text(), calc::table_heading(c.mode));
            QCOMPARE(t.get<QLabel>("detailHeading")->text(), calc::details_heading(c.mode));
            // The two member print buttons exist in both modes but are visible only in member
            // mode.
            QCOMPARE(t.get<QPushButton>("memberPrintButton")->isVisible(), member);
            QCOMPARE(t.get<QPushButton>("allMembersPrintButton")->isVisible(), member);
            // A newly opened window computes nothing until one of its 更新 buttons is pressed.
            QVERIFY(t.items("summaryTable").isEmpty());
            QVERIFY(t.items("detailList").isEmpty());
            // Placed against the main window.
            QCOMPARE(y->pos(), t.w.frameGeometry().topLeft() + QPoint(2, 7));
            for (const char* b :
                 {"summaryPrintButton", "summaryPrintNoAmountsButton", "detailPrintButton",
                  "detailPrintNoAmountsButton", "exportButton"}) {
                QVERIFY2(t.get<QPushButton>(b)->isVisible() && t.get<QPushButton>(b)->isEnabled(),
                         b);
            }
        }
        // The member information lists every registered pay string.
        QStringList pay;
        // Only the first members.count pay strings are expected in the list.
        for (int i = 0; i < t.s.members.count; ++i) pay << t.s.members.pay_strings[i];
        QCOMPARE(t.items("memberInfoList"), pay);
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void upper_update_fills_the_table_and_lower_the_details_too() {
        Started t(print_, "full");
        t.open_by_button(0);
        t.press("summaryUpdateButton");
        // The expected lines come from the same calc function the window calls; the upper 更新 fills
        // only the table, not the details.
        const calc::SummaryLines want = calc::summary_update(calc::SummaryMode::Weekday, true,
                                                             t.s.roster, t.s.members, t.s.options);
        QCOMPARE(t.items("summaryTable"), want.table);
        QVERIFY(t.items("detailList").isEmpty());
        t.press("detailUpdateButton");
        QCOMPARE(t.items("detailList"), want.details);

        // A shorter result overwrites from the top; lines below it stay from before.
        const QStringList before = t.items("detailList");
        // Clearing times and names makes the next result shorter than the first.
        t.s.roster.clear_times();
        t.s.roster.line_names.fill(QString());
        t.press("detailUpdateButton");
        const QStringList fresh = calc::summary_update(calc::SummaryMode::Weekday, true, t.s.roster,
                                                       t.s.members, t.s.options)
                                      .details;
        QVERIFY(fresh.size() < before.size());
        const QStringList after = t.items("detailList");
        // Only the first fresh.size() rows are replaced: with 40 lines before and 10 fresh ones,
        // rows 0 to 9 are new and rows 10 to 39 keep their old text.
        QCOMPARE(after.mid(0, fresh.size()), fresh);
        QCOMPARE(after.mid(fresh.size()), before.mid(fresh.size()));

        // Reopening starts with empty lists again.
        t.open_by_button(1);
        // Opening in the other mode starts empty, even though lists were filled before.
        QVERIFY(t.items("summaryTable").isEmpty());
        QVERIFY(t.items("detailList").isEmpty());
    }

    void division_by_zero_is_said_once_per_update() {
        Started t(print_, "base");
        Options& o = t.s.options;
        o.formula_ops = {3, 4, 4, 4, 4, 4};  // sales ／ 0
        o.formula_values = {};
        o.formula_texts = {"0000.00", "0000.00", "0000.00", "0000.00", "0000.00", "0000.00"};
        // Sales on every line bring the zero divisor into play for many lines, yet exactly one box
        // is expected.
        t.s.roster.line_sales.fill(1000);
        t.open_by_button(1);
        t.press("detailUpdateButton");
        QCOMPARE(t.boxes.texts(), QStringList{calc::kSummaryZeroDivMessage});
        QCOMPARE(t.boxes.shown[0].title, QString("注意"));
        // The division message does not stop the update: the table is still filled.
        QVERIFY(!t.items("summaryTable").isEmpty());
    }

    void closes_by_its_button_and_by_escape() {
        Started t(print_, "base");
        t.open_by_button(0);
        t.press("closeButton");
        // The window goes away after the event loop runs, so QTRY polls until summary_window()
        // returns null.
        QTRY_VERIFY(!t.w.summary_window());
        ui::SummaryWindow* y = t.open_by_button(0);
        // Escape is sent only once the window is active, so the key reaches it.
        QVERIFY(QTest::qWaitForWindowActive(y));
        QTest::keyClick(t.get<QWidget>("summaryTable"), Qt::Key_Escape);
        QTRY_VERIFY(!t.w.summary_window());
    }

    // The command line and the window print the same lines from the same code.
    void command_line_summary_matches_the_window() {
        for (const char* mode : {"weekday", "member"}) {
            Started t(print_, "full");
            t.open_by_button(QString(mode) == "member" ? 1 : 0);
            t.press("detailUpdateButton");
            QString err;
            int code = -1;
            const QStringList out = batch_summary("full", mode, &err, &code);
            QCOMPARE(code, 0);
            QCOMPARE(err, QString());
            // The command line prints the table lines and then the detail lines, with no line
            // between them.
            QCOMPARE(out, t.items("summaryTable") + t.items("detailList"));
        }
    }

    void prints_refuse_an_empty_list_and_stop_at_cancel() {
        Started t(print_, "base");
        t.open_by_button(1);
        // The folder PdfPrinting writes its PDFs into.
        const QString pdfs = printing_.dir.path() + "/files";
        const qsizetype before = pdfs_in(pdfs).size();
        const char* const buttons[] = {"summaryPrintButton", "summaryPrintNoAmountsButton",
                                       "detailPrintButton",  "detailPrintNoAmountsButton",
                                       "memberPrintButton",  "allMembersPrintButton"};
        for (const char* b : buttons) {
            // Cleared on each round, so the count covers this press alone.
            t.boxes.shown.clear();
            t.press(b);
            QCOMPARE(t.boxes.shown.size(), 1);
            expect_box(t.boxes.shown[0], "注意",
                       "印刷するデータがありません。「更新」をクリックしてから印刷してください。",
                       Buttons::Ok);
        }
        // The upper 更新 fills only the table: the detail prints still have nothing.
        t.press("summaryUpdateButton");
        t.boxes.shown.clear();
        t.press("detailPrintButton");
        QCOMPARE(t.boxes.texts(), QStringList{io::msg::kNothingToPrint});

        // memberPrintButton is left out here: with no row selected it asks for a member instead of
        // confirming.
        t.press("detailUpdateButton");
        const struct {
            const char* button;
            QString question;
        } asked[] = {
            {"summaryPrintButton",
             "個人毎集計表の印刷を実行します。プリンターの準備はＯＫですか？"},
            {"summaryPrintNoAmountsButton",
             "個人毎集計表の印刷を金額無しで実行します。プリンターの準備はＯＫですか？"},
            {"detailPrintButton",
             "個人毎詳細情報の印刷を実行します。プリンターの準備はＯＫですか？"},
            {"detailPrintNoAmountsButton",
             "個人毎詳細情報の印刷を金額無しで実行します。プリンターの準備はＯＫですか？"},
            {"allMembersPrintButton",
             "個人毎詳細情報の個別全印刷を実行します。プリンターの準備はＯＫですか？"},
        };
        for (const auto& a : asked) {
            t.boxes.shown.clear();
            t.press(a.button);  // answered Cancel
            QCOMPARE(t.boxes.shown.size(), 1);
            expect_box(t.boxes.shown[0], "注意", a.question, Buttons::OkCancel);
        }
        // Neither the refused prints nor the cancelled ones wrote a PDF.
        QCOMPARE(pdfs_in(pdfs).size(), before);
    }

    void detail_print_of_150_lines_takes_three_pages_with_the_wait_window() {
        Started t(print_, "base");
        // A 300 ms wait keeps the wait window up long enough to be found after the press returns.
        t.s.timings.wait_ms = 300;
        t.open_by_button(0);
        QStringList lines;
        // 150 lines on exactly three pages means one page holds at least 50 and fewer than 75
        // lines.
        for (int i = 0; i < 150; ++i) lines << QString("04/19(日) line %1").arg(i);
        // Lines added straight into the list without 更新: the print takes what the list shows.
        t.list("detailList")->addItems(lines);
        const QString pdfs = printing_.dir.path() + "/files";
        const QStringList before = pdfs_in(pdfs);
        t.boxes.queue(Answer::Ok);
        t.press("detailPrintButton");
        // The confirmation answered Ok, then the box saying where the PDF went.
        QCOMPARE(t.boxes.shown.size(), 2);
        expect_box(t.boxes.shown[0], "注意",
                   "曜日毎詳細情報の印刷を実行します。プリンターの準備はＯＫですか？",
                   Buttons::OkCancel);
        QStringList made = pdfs_in(pdfs);
        for (const QString& p : before) made.removeAll(p);
        QCOMPARE(made.size(), 1);
        // The PDF's file name carries the printed title.
        QVERIFY(made[0].contains("曜日毎詳細情報"));
        QCOMPARE(pdf_pages(made[0]), 3);
        // Where it went is said; the wait window showed and closes by itself.
        QCOMPARE(t.boxes.shown[1].title, QString("確認"));
        // The path is shown with the platform's separators.
        QVERIFY(t.boxes.shown[1].text.contains(QDir::toNativeSeparators(made[0])));
        // QPointer turns null if the wait window is deleted, so the QTRY below passes whether the
        // window is hidden or destroyed.
        QPointer<QWidget> wait;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "waitWindow" && w->isVisible()) wait = w;
        }
        QVERIFY(wait);
        QTRY_VERIFY(!wait || !wait->isVisible());
    }

    void table_prints_make_one_page() {
        Started t(print_, "full");
        // A short wait keeps the test fast; the wait window is not checked here.
        t.s.timings.wait_ms = 10;
        t.open_by_button(0);
        t.press("summaryUpdateButton");
        const QString pdfs = printing_.dir.path() + "/files";
        for (const char* b : {"summaryPrintButton", "summaryPrintNoAmountsButton"}) {
            const QStringList before = pdfs_in(pdfs);
            t.boxes.shown.clear();
            t.boxes.queue(Answer::Ok);
            t.press(b);
            QStringList made = pdfs_in(pdfs);
            for (const QString& p : before) made.removeAll(p);
            QCOMPARE(made.size(), 1);
            QVERIFY(made[0].contains("曜日毎集計表"));
            // Both table prints, with and without amounts, fit on one page.
            QCOMPARE(pdf_pages(made[0]), 1);
            QCOMPARE(t.boxes.shown[0].text,
                     QString(b == QString("summaryPrintButton")
                                 ? "曜日毎集計表の印刷を実行します。プリンターの準備はＯＫですか？"
                                 : "曜日毎集計表の印刷を金額無しで実行します。プリンターの準備は"
                                   "ＯＫですか？"));
        }
    }

    void one_member_print_checks_the_selection() {
        Started t(print_, "base");
        t.s.timings.wait_ms = 10;
        t.open_by_button(1);
        t.press("detailUpdateButton");
        const QStringList details = t.items("detailList");
        const QString pdfs = printing_.dir.path() + "/files";
        const qsizetype before = pdfs_in(pdfs).size();

        t.press("memberPrintButton");
        QCOMPARE(t.boxes.texts(),
                 QStringList{"誰の情報を印刷するか、左のリストから選んで下さい。"});
        // Rows that are not member lines: the ★★★ forecast heading, a rule of dashes and the note.
        // Each must be found past row 0, and indexOf gives -1 when nothing matches.
        const int forecast = int(details.indexOf(QRegularExpression("^★★★.*")));
        const int rule = int(details.indexOf(QRegularExpression("^―+$")));
        const int note = int(details.indexOf(QRegularExpression("^下記に示す.*")));
        QVERIFY(forecast > 0 && rule > 0 && note > 0);
        for (int row : {forecast, rule, note}) {
            t.boxes.shown.clear();
            t.select("detailList", row);
            t.press("memberPrintButton");
            QCOMPARE(t.boxes.shown.size(), 1);
            expect_box(t.boxes.shown[0], "注意",
                       "無効な箇所が選択されています。メンバー名が入った箇所を選んで下さい。",
                       Buttons::Ok);
        }
        // None of the invalid selections wrote a PDF.
        QCOMPARE(pdfs_in(pdfs).size(), before);

        // A member's line: asked, then printed on one page.
        t.boxes.shown.clear();
        // Row 0 holds a member's line.
        t.select("detailList", 0);
        t.boxes.queue(Answer::Ok);
        t.press("memberPrintButton");
        // value(0) gives a default box when none was shown, so the check fails instead of reading
        // out of range.
        expect_box(t.boxes.shown.value(0), "注意",
                   "個人毎詳細情報の個別印刷を実行します。プリンターの準備はＯＫですか？",
                   Buttons::OkCancel);
        // Exactly one new PDF; the loop keeps the path whose name contains the print's title.
        const QStringList now = pdfs_in(pdfs);
        QCOMPARE(now.size(), before + 1);
        QString made;
        for (const QString& p : now) {
            if (p.contains("個人毎詳細情報")) made = p;
        }
        QCOMPARE(pdf_pages(made), 1);
    }

    // Each word of the detail heading stands over the character span of its column in the lines
    // below, in both modes: measured on a full week against where the list draws its first line.
    void detail_heading_words_stand_over_their_columns() {
        // Each column's span in the detail line, used to bound where its heading word may start.
        struct Column {
            const char* word;
            int first, last;  // character positions of the line, 1-based
        };
        // Weekday lines start with the date; the member table differs only in the first two
        // columns, whose order is swapped.
        const Column weekday[] = {{"日付", 1, 8},     {"ﾒﾝﾊﾞｰ名", 10, 15}, {"合計時間", 16, 20},
                                  {"日時給", 22, 27}, {"手当", 29, 33},    {"歩合給", 35, 39},
                                  {"合計額", 41, 46}, {"入力１", 47, 58},  {"入力２", 59, 70},
                                  {"入力３", 71, 82}, {"入力４", 83, 94}};
        const Column member[] = {{"ﾒﾝﾊﾞｰ名", 1, 6},  {"日付", 7, 14},    {"合計時間", 16, 20},
                                 {"日時給", 22, 27}, {"手当", 29, 33},   {"歩合給", 35, 39},
                                 {"合計額", 41, 46}, {"入力１", 47, 58}, {"入力２", 59, 70},
                                 {"入力３", 71, 82}, {"入力４", 83, 94}};
        for (int mode : {0, 1}) {
            // The faces the program draws with, as it starts.
            ui::install_font_substitutes();
            Started t(print_, "full");
            // Names as the program stores them, full-width.
            for (QString& n : t.s.roster.line_names) n = text::to_full_width(n);
            for (QString& n : t.s.members.names) n = text::to_full_width(n);
            ui::SummaryWindow* y = t.open_by_button(mode);
            t.press("detailUpdateButton");
            auto* heading = t.get<ui::ColumnHeading>("detailHeading");
            QCOMPARE(heading->text(), calc::details_heading(calc::SummaryMode(mode)));
            QListWidget* list = t.list("detailList");
            const QString line = list->item(0)->text();
            // 94 characters, the end of the last column in both tables.
            QCOMPARE(line.size(), 94);
            // Where the list draws its first character: the first ink in the first line.
            const QRect row = list->visualItemRect(list->item(0));
            const QImage shot = list->viewport()->grab(row).toImage();
            // Scans the columns of the grabbed row from the left; the first column holding a pixel
            // darker than grey 128 is the first ink.
            int ink = -1;
            for (int x = 0; x < shot.width() && ink < 0; ++x) {
                for (int yy = 0; yy < shot.height(); ++yy) {
                    if (qGray(shot.pixel(x, yy)) < 128) {
                        ink = x;
                        break;
                    }
                }
            }
            QVERIFY(ink >= 0);
            // Mapped into summary window coordinates, the same space the heading's word rectangles
            // are mapped into below.
            const int origin = list->viewport()->mapTo(y, QPoint(row.x() + ink, 0)).x();
            const QFontMetrics fm(list->font());
            const QList<QRect> rects = heading->word_rects();
            const QStringList words = heading->words();
            const auto& columns = mode == 0 ? weekday : member;
            // Both tables have the same number of columns, so the weekday table's size serves for
            // both modes.
            QCOMPARE(words.size(), qsizetype(std::size(weekday)));
            QCOMPARE(rects.size(), words.size());
            for (int i = 0; i < words.size(); ++i) {
                const Column& c = columns[i];
                QCOMPARE(words[i], QString::fromUtf8(c.word));
                // A glyph's ink starts a pixel or two after its pen position.
                const int from = origin - 2 + fm.horizontalAdvance(line.left(c.first - 1));
                const int to = origin + fm.horizontalAdvance(line.left(c.last));
                const int x = heading->mapTo(y, rects[i].topLeft()).x();
                if (x < from || x >= to) {
                    QFAIL(qPrintable(QString("mode %1: %2 at x %3, its column at %4..%5")
                                         .arg(mode)
                                         .arg(words[i])
                                         .arg(x)
                                         .arg(from)
                                         .arg(to)));
                }
                // Words never run into one another.
                if (i > 0) QVERIFY(rects[i - 1].right() < rects[i].left());
            }
        }
    }

    // The notes read as their sentences, without the blanks an older layout wrapped at, and
    // each fits inside the frame.
    void notes_show_whole_sentences_inside_their_frame() {
        Started t(print_, "base");
        ui::SummaryWindow* y = t.open_by_button(0);
        auto* frame = t.get<QGroupBox>("notesGroup");
        const QStringList texts = calc::summary_notes();
        QCOMPARE(texts.size(), 4);
        // The stored note holds a blank inside あくまでも, which the label below must show joined.
        QVERIFY(texts[3].contains(QStringLiteral("あく　 までも")));
        const QStringList shown = {
            "※早朝と深夜の時間帯が重なっている場合は、深夜の時給で加算されます。",
            "※早朝や深夜での時間外も、基本給ｘ割増率の分が加算されます。",
            "※休憩時間など、時間内での不就業時間は見込んでいません。時間の入力の仕方（分けて入力"
            "するとか）で工夫して下さい。",
            "※上記の条件は、実際とは異なるかもしれません。あくまでも目安として使用してください。"};
        for (int i = 0; i < 4; ++i) {
            auto* note = frame->findChild<QLabel*>(QString("noteLabel_%1").arg(i));
            QVERIFY(note);
            QCOMPARE(note->text(), shown[i]);
            QVERIFY(note->wordWrap());
            // Each note lies inside the frame's contents, and its wrapped text needs no more
            // height than it has, so no line is cut off.
            QVERIFY(frame->contentsRect().contains(note->geometry()));
            QVERIFY(note->heightForWidth(note->width()) <= note->height());
        }
        // The frame itself lies inside the window.
        QVERIFY(y->rect().contains(frame->geometry()));
    }

    // The lower 更新 rewrites the detail lines in place: the member line chosen before stays
    // chosen, and 個別 印刷 prints that member.
    void selection_survives_an_update_and_prints_its_member() {
        Started t(print_, "base");
        t.s.timings.wait_ms = 10;
        t.open_by_button(1);
        t.press("detailUpdateButton");
        t.select("detailList", 1);
        const QString chosen = t.list("detailList")->item(1)->text();
        t.press("detailUpdateButton");
        QListWidget* list = t.list("detailList");
        // The update rewrote the lines but kept row 1 current and selected, with the same text.
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(list->item(1)->isSelected());
        QCOMPARE(list->item(1)->text(), chosen);
        t.press("summaryUpdateButton");
        // The upper 更新 also leaves the selection alone.
        QVERIFY(list->item(1)->isSelected());

        const QString pdfs = printing_.dir.path() + "/files";
        const QStringList before = pdfs_in(pdfs);
        t.boxes.shown.clear();
        t.boxes.queue(Answer::Ok);
        t.press("memberPrintButton");
        // value(0) gives an empty text if no box was shown.
        QCOMPARE(t.boxes.texts().value(0),
                 "個人毎詳細情報の個別印刷を実行します。プリンターの準備はＯＫですか？");
        // One new PDF, for the member on the selected row.
        QCOMPARE(pdfs_in(pdfs).size(), before.size() + 1);
    }

    void all_members_print_one_page_each() {
        Started t(print_, "base");  // three members, and a name no member has
        t.s.timings.wait_ms = 10;
        t.open_by_button(1);
        t.press("detailUpdateButton");
        const QString pdfs = printing_.dir.path() + "/files";
        const QStringList before = pdfs_in(pdfs);
        t.boxes.queue(Answer::Ok);
        t.press("allMembersPrintButton");
        QStringList made = pdfs_in(pdfs);
        for (const QString& p : before) made.removeAll(p);
        QCOMPARE(made.size(), 1);
        // One PDF holding a page per member, three in all; the name that belongs to no member adds
        // no page.
        QCOMPARE(pdf_pages(made[0]), 3);
    }

    void export_through_the_file_dialog() {
        Started t(print_, "full");
        // Windows that ﾌｧｲﾙ closes: the member dialog, shown again beside the summary.
        t.w.open_member();
        t.open_by_button(0);
        t.w.member_dialog()->show();
        t.boxes.shown.clear();
        t.press("exportButton");
        // Opening the export file dialog hides the member dialog.
        QVERIFY(!t.w.member_dialog()->isVisible());
        // The files folder is made, with the message.
        QCOMPARE(t.boxes.texts(), QStringList{kNoFolder});
        QVERIFY(QDir(t.files_folder()).exists());
        ui::WeekFilesDialog* f = t.files();
        QCOMPARE(f->mode(), ui::WeekFilesDialog::Mode::Export);
        QCOMPARE(QDir(f->folder()), QDir(t.files_folder()));
        // The default name is a date followed by 曜日 in weekday mode, with the extension of the
        // chosen format.
        QCOMPARE(t.name_text(), QString("2026-12-06曜日.txt"));
        QCOMPARE(t.in_files<QLabel>("nameLabel")->text(), QString("保存するファイル名"));
        QCOMPARE(t.in_files<QPushButton>("actionButton")->text(), QString("保存"));
        QVERIFY(!t.in_files<QPushButton>("openButton")->isVisible());
        QVERIFY(t.in_files<QRadioButton>("textFormatOption")->isVisible());
        QVERIFY(t.in_files<QRadioButton>("csvFormatOption")->isVisible());
        QVERIFY(t.in_files<QRadioButton>("textFormatOption")->isChecked());

        // Nothing computed yet.
        t.boxes.shown.clear();
        t.save();
        QCOMPARE(t.boxes.shown.size(), 1);
        expect_box(t.boxes.shown[0], "注意", "更新ボタンをクリックしてから保存して下さい。",
                   Buttons::Ok);
        // The refused save wrote nothing: the folder is still empty.
        QVERIFY(QDir(t.files_folder()).isEmpty());

        // Text: every line of the details as shown.
        t.press("detailUpdateButton");
        const QStringList details = t.items("detailList");
        t.boxes.shown.clear();
        t.save();
        QCOMPARE(t.boxes.shown.size(), 1);
        expect_box(t.boxes.shown[0], "確認", kSaved, Buttons::Ok);
        const QString txt = t.files_folder() + "/2026-12-06曜日.txt";
        // Text export writes the detail lines as shown, through io::export_bytes.
        QCOMPARE(read(txt), io::export_bytes(details));
        QVERIFY(t.listed().contains("2026-12-06曜日.txt"));

        // CSV: the name follows the format, the detail lines as fields.
        t.choose("csvFormatOption");
        QCOMPARE(t.name_text(), QString("2026-12-06曜日.csv"));
        t.boxes.shown.clear();
        t.save();
        QCOMPARE(t.boxes.texts(), QStringList{kSaved});
        const QString csv = t.files_folder() + "/2026-12-06曜日.csv";
        // CSV export turns the same lines into fields with io::csv_set for the window's mode.
        QCOMPARE(read(csv), io::export_bytes(io::csv_set(details, calc::SummaryMode::Weekday)));
        t.choose("textFormatOption");
        QCOMPARE(t.name_text(), QString("2026-12-06曜日.txt"));

        // The command line writes the same bytes.
        for (bool as_csv : {false, true}) {
            QProcess p;
            const QString out = t.files_folder() + "/batch.out";
            // The command line exports the weekday summary to `out`; --csv selects the CSV form.
            QStringList args = {"--home", t.folder.root(), "--export", out, "--summary", "weekday"};
            if (as_csv) args << "--csv";
            p.start(HM_PROGRAM, args);
            QVERIFY(p.waitForFinished(20000));
            QCOMPARE(p.exitCode(), 0);
            // batch.out must match, byte for byte, the file the window wrote in the same format.
            QCOMPARE(read(out), read(as_csv ? csv : txt));
        }

        // Overwriting asks; No leaves the file, Yes keeps the old one as .bak first.
        t.choose("csvFormatOption");
        t.boxes.shown.clear();
        t.save();  // answered No
        QCOMPARE(t.boxes.shown.size(), 1);
        expect_box(t.boxes.shown[0], "注意", kExists, Buttons::YesNo, Icon::None);
        // Answering No makes no backup.
        QVERIFY(!QFile::exists(t.files_folder() + "/2026-12-06曜日.bak"));
        // Replaces the CSV with known bytes, so the backup can be checked against them.
        const QByteArray old_csv = "old,csv\r\n";
        {
            QFile old(csv);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(old_csv);
        }
        t.boxes.shown.clear();
        t.boxes.queue(Answer::Yes);
        t.save();
        // Yes is followed by the saved message, and the old bytes are moved to .bak before the new
        // ones are written.
        QCOMPARE(t.boxes.texts(), (QStringList{kExists, kSaved}));
        QCOMPARE(read(t.files_folder() + "/2026-12-06曜日.bak"), old_csv);
        QCOMPARE(read(csv), io::export_bytes(io::csv_set(details, calc::SummaryMode::Weekday)));
        // After an export the list shows text and CSV files, no week files.
        QVERIFY(t.listed().contains("2026-12-06曜日.bak"));
        QVERIFY(t.listed().contains("2026-12-06曜日.txt"));

        // An empty name gets one of its format.
        t.in_files<QLineEdit>("nameEdit")->clear();
        t.choose("textFormatOption");
        // An empty name becomes 無題 with the format's extension; the blank-only name below is
        // treated the same way.
        QCOMPARE(t.name_text(), QString("無題.txt"));
        t.in_files<QLineEdit>("nameEdit")->setText("  ");
        t.choose("csvFormatOption");
        QCOMPARE(t.name_text(), QString("無題.csv"));

        // ファイル > 保存 afterwards sets the dialog back to week files.
        t.w.action("saveFileAction")->trigger();
        QCOMPARE(t.files()->mode(), ui::WeekFilesDialog::Mode::Save);
        QVERIFY(!t.in_files<QRadioButton>("textFormatOption")->isVisible());
        QVERIFY(!t.in_files<QRadioButton>("csvFormatOption")->isVisible());
        // In Save mode the exported .txt and .csv are no longer listed; only the .bak is.
        QCOMPARE(t.listed(), QStringList{"2026-12-06曜日.bak"});
    }

    void csv_of_a_week_without_lines_writes_nothing() {
        Started t(print_, "base");
        // A week with no times, names, allowances or sales.
        t.s.roster.clear_times();
        t.s.roster.line_names.fill(QString());
        t.s.roster.line_allowances.fill(0);
        t.s.roster.line_sales.fill(0);
        t.open_by_button(0);
        t.press("detailUpdateButton");
        // The detail list still has lines even for an empty week.
        QVERIFY(!t.items("detailList").isEmpty());
        t.press("exportButton");
        t.choose("csvFormatOption");
        const QString csv = t.files_folder() + "/" + t.name_text();
        QVERIFY(csv.endsWith("曜日.csv"));
        t.boxes.shown.clear();
        t.save();
        QCOMPARE(t.boxes.shown.size(), 1);
        expect_box(t.boxes.shown[0], "注意", "有効なデータがありません。書き込めませんでした。",
                   Buttons::Ok);
        // The CSV is refused and no file is created.
        QVERIFY(!QFile::exists(csv));
        // As text the same list is written whole.
        t.choose("textFormatOption");
        t.boxes.shown.clear();
        t.save();
        QCOMPARE(t.boxes.texts(), QStringList{kSaved});
        // The text export writes the same list, every line of it.
        QCOMPARE(read(t.files_folder() + "/" + t.name_text()),
                 io::export_bytes(t.items("detailList")));
    }

    void member_mode_export_name_and_closing_the_summary_closes_the_dialog() {
        Started t(print_, "base");
        // Makes the files folder beforehand, with one file of each extension, so no folder message
        // is expected.
        QDir().mkpath(t.files_folder());
        for (const char* name : {"a.txt", "b.csv", "c.dat", "d.bak"}) {
            QFile f(t.files_folder() + '/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        t.open_by_button(1);
        t.press("exportButton");
        QVERIFY(t.boxes.shown.isEmpty());  // the folder is there
        QCOMPARE(t.name_text(), QString("2009-04-19個人.txt"));
        // At first the week files and CSV files are listed; a click takes the name.
        QCOMPARE(t.listed(), (QStringList{"b.csv", "c.dat", "d.bak"}));
        auto* file_list = t.in_files<QListWidget>("fileList");
        QTest::mouseClick(file_list->viewport(), Qt::LeftButton, {},
                          file_list->visualItemRect(file_list->item(0)).center());
        QCOMPARE(t.name_text(), QString("b.csv"));
        // Puts the default member name back, so the save goes to that file and not to the clicked
        // b.csv.
        t.in_files<QLineEdit>("nameEdit")->setText("2009-04-19個人.txt");
        // Details are computed before saving; without them the save is refused.
        t.press("detailUpdateButton");
        t.save();
        QCOMPARE(read(t.files_folder() + "/2009-04-19個人.txt"),
                 io::export_bytes(t.items("detailList")));
        t.press("closeButton");
        // Closing the summary closes the file dialog too, whether it is deleted or only hidden.
        QTRY_VERIFY(!t.w.files_dialog() || !t.w.files_dialog()->isVisible());
    }

    void command_line_summary_refuses_a_bad_mode() {
        QString err;
        int code = -1;
        batch_summary("base", "weekly", &err, &code);
        // An unknown mode ends the run with status 2 and an error that names --summary.
        QCOMPARE(code, 2);
        QVERIFY(err.contains("--summary"));
    }
};

QTEST_MAIN(SummaryWindowTest)
#include "summary_window_test.moc"
