// The month's totals window (ファイル > 月間集計): the table and notes of a month built from saved
// weeks and the working week, the CSV bytes it saves, printing, and --month printing the same.

#include "ui/month/month.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QtTest>

#include "io/month_weeks.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "support/month_fixture.h"
#include "support/test_folder.h"
#include "text/text_codec.h"

using namespace hm;
using hm::test::MonthFixture;
using hm::test::TestFolder;

namespace {

// Captured result of one run of the program. Standard output stays raw bytes so a CSV written
// there can be compared byte for byte, standard error is decoded as UTF-8, and code stays -1
// unless the process reports an exit code.
struct Command {
    QByteArray out;
    QString err;
    int code = -1;
};

// Starts HM_PROGRAM as a separate process and waits up to 20 seconds. A child that hangs stops the
// whole test run through qFatal instead of handing back partial output.
Command run(const QStringList& args) {
    QProcess p;
    p.start(HM_PROGRAM, args);
    if (!p.waitForFinished(20000)) qFatal("the program did not finish");
    return {p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError()), p.exitCode()};
}

// The base is built first, so folder exists when fixture is constructed from it. The constructor
// body runs after that, so load reads whatever the fixture set up in the folder.
struct Started : test::MainWindowOn {
    explicit Started(io::PrintTarget& print) : MainWindowOn(print), fixture(folder) {
        w.load();
        w.show();
    }
    // Goes through the menu action as a user would, then asks the main window for its month
    // window. A null or hidden window stops the run.
    ui::MonthWindow* open_by_menu() {
        w.action("monthAction")->trigger();
        ui::MonthWindow* m = w.month_window();
        if (!m || !m->isVisible()) qFatal("the month window did not appear");
        return m;
    }
    // Finds a typed child by object name under the given widget. A renamed or missing control
    // stops the run and names the control.
    template <class T>
    T* get(QWidget* in, const QString& name) const {
        T* c = in->findChild<T*>(name);
        if (!c) qFatal("missing control %s", qPrintable(name));
        return c;
    }
    // A real mouse click, so the button's click handling runs as it would for a user.
    void press(QWidget* in, const QString& name) {
        QTest::mouseClick(get<QPushButton>(in, name), Qt::LeftButton);
    }
    MonthFixture fixture;
};

// Rounds hours to the nearest quarter and writes the quarter as hundredths. For example, 7.3 gives
// q = llround(29.2) = 29, which is 29 / 4 = 7 and 29 % 4 = 1, so 25, giving "7.25".
QString hours(double h) {
    const long long q = std::llround(h * 4);
    return QString("%1.%2").arg(q / 4).arg(q % 4 * 25, 2, 10, QChar('0'));
}

// The CSV the fixture's April should give, built from the summaries' per-line amounts.
QByteArray expected_csv(const MonthFixture& f, const QStringList& order) {
    // The header row. Each row ends in CR LF.
    QString csv = "年月,メンバー名,合計時間,通常,時外,早朝,深夜,賃金,手当,歩合給,合計額,日数\r\n";
    // at() throws if a name in order has no expected sums, so order must only hold the fixture's
    // members.
    const auto want = f.expected();
    for (const QString& name : order) {
        const MonthFixture::Sums& e = want.at(name);
        // The total amount is the sum of the three amounts taken whole once. It is not the sum of
        // the three whole values.
        csv += QStringList{"2009/04",
                           name,
                           hours(e.total),
                           hours(e.normal),
                           hours(e.overtime),
                           hours(e.early),
                           hours(e.late_night),
                           QString::number(e.wage.whole()),
                           QString::number(e.allowance.whole()),
                           QString::number(e.commission.whole()),
                           QString::number((e.wage + e.allowance + e.commission).whole()),
                           QString::number(e.days)}
                   .join(',') +
               "\r\n";
    }
    // Encoded as CP932 so the comparison with the saved file is on bytes.
    return text::encode_cp932(csv);
}

}  // namespace

class MonthWindowTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    // printing_ is declared first, so it is constructed before this reference binds to its print
    // member.
    io::PrintTarget& print_ = printing_.print;

private slots:
    // Test mode keeps standard locations away from the real user's folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void a_month_from_three_saved_weeks_and_the_working_week() {
        Started t(print_);
        QCOMPARE(t.w.action("monthAction")->text(), QString("月間集計"));
        ui::MonthWindow* m = t.open_by_menu();
        QCOMPARE(m->windowTitle(), QString("月間集計"));
        // The working week's month.
        QCOMPARE(t.get<QSpinBox>(m, "yearBox")->value(), 2009);
        QCOMPARE(t.get<QSpinBox>(m, "monthBox")->value(), 4);
        QCOMPARE(t.get<QLabel>(m, "titleLabel")->text(),
                 QString("2009年04月 月間集計　04/01(水)～04/30(木)"));

        // The rows: whole yen of the summaries' per-line sums of the month's days.
        const QStringList order = {MonthFixture::kYamada, MonthFixture::kSato,
                                   MonthFixture::kTanaka, MonthFixture::kSuzuki};
        // Expected sums for the same fixture, keyed by member name.
        const auto want = t.fixture.expected();
        // One row per member in the listed order, then a totals row, hence size + 1.
        const QList<QStringList> rows = m->rows();
        QCOMPARE(rows.size(), order.size() + 1);
        for (int i = 0; i < order.size(); ++i) {
            const MonthFixture::Sums& e = want.at(order[i]);
            QCOMPARE(rows[i][0], order[i]);
            QCOMPARE(rows[i][6], QString::number(e.wage.whole()));
            QCOMPARE(rows[i][7], QString::number(e.allowance.whole()));
            QCOMPARE(rows[i][8], QString::number(e.commission.whole()));
            QCOMPARE(rows[i][10], QString::number(e.days));
            // Column 1 shows the total as hours:minutes to the quarter. For example, 7.3 gives q =
            // 29, which prints as "7:15".
            const long long q = std::llround(e.total * 4);
            QCOMPARE(rows[i][1], QString("%1:%2").arg(q / 4).arg(q % 4 * 15, 2, 10, QChar('0')));
        }
        QCOMPARE(rows.last()[0], QString("合計"));

        // The gaps and the overlap, and the file that could not be read.
        const QStringList notes = m->notes();
        // Each note is only required to be present, not at a fixed place.
        for (const QString& expected :
             {QString("　04/12(日)～04/18(土)：どの週のデータもありません。"),
              QString("　04/26(日)～04/30(木)：どの週のデータもありません。"),
              QString("　04/23(木)：「現在の週」と「2009-04-19.dat」で内容が異なります。"
                      "一番新しい「現在の週」を集計しました。"),
              QString("　「broken.dat」：データ数が合っていません。ファイルは開けません。"),
              QString("　「2009-04-05.dat」：04/05(日)～04/11(土)")}) {
            QVERIFY2(notes.contains(expected), qPrintable(expected));
        }
        // Opening with an unreadable file shows no message box; the problem appears only among the
        // notes.
        QVERIFY(t.boxes.shown.isEmpty());

        // A screenshot is saved only when HM_SHOT_DIR is set.
        const QString shot = qEnvironmentVariable("HM_SHOT_DIR");
        if (!shot.isEmpty()) m->grab().save(shot + "/month_window.png");

        // --month prints the window's lines.
        const Command c = run({"--home", t.folder.root(), "--month", "2009-04"});
        // The child process reads the same home folder as the window did.
        QCOMPARE(c.code, 0);
        QCOMPARE(c.err, QString());
        QStringList out = QString::fromUtf8(c.out).split('\n');
        // The output ends in a newline, so the split leaves an empty last piece. takeLast checks
        // it and removes it.
        QCOMPARE(out.takeLast(), QString());
        // The command line and the window are held to the same lines built from the window's
        // totals.
        QCOMPARE(out, calc::month_lines(m->totals()));
    }

    void csv_bytes_print_and_failures() {
        Started t(print_);
        ui::MonthWindow* m = t.open_by_menu();
        const QString target = t.folder.root() + "/april.csv";
        QString suggested;
        // The chooser is replaced so no dialog opens. It records the suggested path and answers
        // with target.
        m->set_save_path_chooser([&](QWidget*, const QString& s) {
            suggested = s;
            return target;
        });
        t.press(m, "csvButton");
        // The suggested name sits under files and carries the chosen year and month.
        QCOMPARE(suggested, t.folder.root() + "/files/月間集計_2009-04.csv");
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray csv = f.readAll();
        QCOMPARE(csv, expected_csv(t.fixture, {MonthFixture::kYamada, MonthFixture::kSato,
                                               MonthFixture::kTanaka, MonthFixture::kSuzuki}));
        // Saving shows exactly one box, titled like the window, with the saved path on its second
        // line.
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown[0].title, QString("月間集計"));
        QCOMPARE(t.boxes.shown[0].text, "CSVファイルに保存しました。\n" + target);

        // --month --csv prints the same bytes; what needs a look goes to standard error.
        const Command c = run({"--home", t.folder.root(), "--month", "2009-04", "--csv"});
        // Standard output must equal the saved file exactly, with notes only on standard error.
        QCOMPARE(c.code, 0);
        QCOMPARE(c.out, csv);
        // On standard error each note starts with 注意 in place of the window's leading full-width
        // space.
        QVERIFY(c.err.contains("注意: 04/12(日)～04/18(土)：どの週のデータもありません。\n"));
        QVERIFY(c.err.contains("注意: 04/23(木)：「現在の週」と「2009-04-19.dat」"));
        QVERIFY(c.err.contains("注意: 「broken.dat」："));

        // Printing goes to a PDF in the tests, and says where.
        t.press(m, "printButton");
        // With PdfPrinting the print goes to a PDF. The box's first line says so and its last line
        // is the file's path.
        QCOMPARE(t.boxes.shown.size(), 2);
        const QStringList told = t.boxes.shown[1].text.split('\n');
        QCOMPARE(told.first(),
                 QString("プリンターが見つからないため、印刷内容をPDFファイルに保存しました。"));
        QFile pdf(told.last());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The first five bytes of the file are the PDF header.
        QVERIFY(pdf.read(5) == "%PDF-");

        // A target that cannot be written is told; the old CSV stays as it was.
        m->set_save_path_chooser(
            [&](QWidget*, const QString&) { return t.folder.root() + "/no/such/folder/x.csv"; });
        t.press(m, "csvButton");
        QCOMPARE(t.boxes.shown.size(), 3);
        QVERIFY(t.boxes.shown[2].text.contains("x.csv"));
        // A cancelled chooser writes nothing and says nothing.
        m->set_save_path_chooser([&](QWidget*, const QString&) { return QString(); });
        // An empty path from the chooser counts as cancelled.
        t.press(m, "csvButton");
        QCOMPARE(t.boxes.shown.size(), 3);

        // Another month chosen and CSV saved at once: its totals, not the ones shown. January
        // 2010 has no week: nothing to save.
        t.get<QSpinBox>(m, "yearBox")->setValue(2010);
        // The month is changed and CSV pressed at once, without any other step in between.
        t.get<QSpinBox>(m, "monthBox")->setValue(1);
        m->set_save_path_chooser([&](QWidget*, const QString&) { return target; });
        t.press(m, "csvButton");
        QCOMPARE(t.boxes.shown.size(), 4);
        QCOMPARE(t.boxes.shown[3].text, ui::kMonthNoMembers);
        // The third note line reads なし when no week file was used.
        QCOMPARE(m->notes().at(2), QString("　なし"));  // no week used
        QVERIFY(m->notes().contains("　01/01(金)～01/31(日)：どの週のデータもありません。"));
        // Closed and reopened to read april.csv from its start again. Equal bytes show the empty
        // month did not overwrite it.
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), csv);
    }

    void month_command_refusals_and_only_reading() {
        Started t(print_);
        const QString root = t.folder.root();
        // A listing of name, size and modification time with milliseconds for every file in data
        // and files. Any write between two calls changes it.
        const auto before = [&] {
            QStringList listing;
            for (const QString& dir : {root + "/data", root + "/files"}) {
                for (const QFileInfo& i : QDir(dir).entryInfoList(QDir::Files)) {
                    listing << i.fileName() + ' ' + QString::number(i.size()) + ' ' +
                                   i.lastModified().toString(Qt::ISODateWithMs);
                }
            }
            return listing;
        };
        const QStringList files = before();
        // A month above 12, an unpadded month, reversed order, --month combined with another mode,
        // and a missing value. Each must end with code 2 and print nothing.
        for (const QStringList& bad : {QStringList{"--month", "2009-13"},
                                       {"--month", "2009-4"},
                                       {"--month", "04-2009"},
                                       {"--month", "2009-04", "--check"},
                                       {"--month", "2009-04", "--summary", "member"},
                                       {"--month"}}) {
            const Command c = run(QStringList{"--home", root} + bad);
            QVERIFY2(c.code == 2, qPrintable(bad.join(' ')));
            QVERIFY(c.out.isEmpty());
        }
        // A home folder that does not exist gives code 1 and is not created.
        const Command missing = run({"--home", root + "/nowhere", "--month", "2009-04"});
        QCOMPARE(missing.code, 1);
        QVERIFY(!QFileInfo::exists(root + "/nowhere"));
        // A good run still leaves the data and files listing as it was, and leaves no lock file
        // behind.
        QCOMPARE(run({"--home", root, "--month", "2009-04"}).code, 0);
        QCOMPARE(before(), files);
        QVERIFY(!QFileInfo::exists(root + "/data/haremori5.lock"));
    }
};

QTEST_MAIN(MonthWindowTest)
#include "month_test.moc"
