// カレンダー書出: opened from the ファイル menu, every member's file as --ics writes it, chosen
// members in one file, and the refusals: nothing chosen, a user's own file in the way, a file
// that cannot be written.

#include "ui/calendar_export/calendar_export.h"

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>

#include "core/data_files.h"
#include "main_window.h"
#include "support/test_folder.h"
#include "text/text_file.h"

using namespace hm;
using hm::test::TestFolder;

namespace {

// Checks the calendar export dialog against a week written into the base folder. write_week places
// two members' shifts into the roster and stores it, and Started loads that folder into a main
// window, fixes the clock and creates out/. open installs a folder chooser that always returns
// out/ and counts each request. Tests press named buttons, then compare the file names in out/,
// selected lines of each .ics file and the captured message-box texts. One test also runs the
// program with --ics and compares its files with the dialog's, ignoring the lines that carry the
// time of export.
const QString kYamada = QStringLiteral("山田～花子");
const QString kSato = QStringLiteral("佐藤１");
const QString kTanaka = QStringLiteral("ﾀﾅｶ");

// Fills slot n of day with name and writes each period's start and end into periods 1, 2 and so
// on, in order. Periods beyond those given are left untouched, so callers clear the times first.
void put(WeekRoster& r, int day, int n, const QString& name,
         std::vector<std::pair<float, float>> periods) {
    r.line_names[slot_index(day, n)] = name;
    for (size_t k = 0; k < periods.size(); ++k) {
        r.period_times[start_index(day, n, int(k) + 1)] = periods[k].first;
        r.period_times[end_index(day, n, int(k) + 1)] = periods[k].second;
    }
}

// The base folder (week of 2009-04-19, day from 06:00) with 山田～花子 on Sunday 09:00-17:00
// with a break and 佐藤１ from Tuesday 22:00 to Wednesday 06:30; ﾀﾅｶ free.
void write_week(TestFolder& folder) {
    folder.copy_fixture("base");
    Session s{ProgramFolder(folder.root())};
    load_all(s, [](const QString& text) { qFatal("fixture warning: %s", qPrintable(text)); });
    // Times and names are cleared so that only the slots placed below exist.
    s.roster.clear_times();
    s.roster.line_names.fill(QString());
    // Hours count from 06:00: {3,6} and {7,11} become 09:00-12:00 and 13:00-17:00 on Sunday the
    // 19th, matching DTSTART 090000 and DTEND 170000.
    put(s.roster, 0, 0, kYamada, {{3, 6}, {7, 11}});
    // Tuesday at 16 hours is 22:00. kNextDay runs the slot past midnight, and the nameless
    // Wednesday slot starting at kPrevDay with end 0.5 carries it to 06:30, matching DTEND
    // 20090422T063000.
    put(s.roster, 2, 8, kSato, {{16, kNextDay}});
    put(s.roster, 3, 8, QString(), {{kPrevDay, 0.5f}});
    // Both files are stored so that load sees the week; qFatal stops the run instead of testing a
    // stale fixture.
    if (!store(s, DataFile::Time) || !store(s, DataFile::Yobimem)) qFatal("cannot write fixture");
}

// A calendar file without the lines that carry the moment of the export.
QByteArray without_stamp(QByteArray bytes) {
    // Splits on '\n' only, so each kept line keeps its '\r' and join restores the CRLF endings.
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeIf(
        [](const QByteArray& l) { return l.startsWith("DTSTAMP:") || l.startsWith("SEQUENCE:"); });
    return lines.join('\n');
}

struct Started : test::MainWindowOn {
    explicit Started(io::PrintTarget& print) : MainWindowOn(print) {
        write_week(folder);
        w.load();
        w.show();
        // A fixed UTC moment gives the predictable stamp DTSTAMP:20090417T030405Z.
        s.clock.set_now_utc(QDateTime(QDate(2009, 4, 17), QTime(3, 4, 5), Qt::UTC));
        QDir(folder.root()).mkdir("out");
    }
    QString out() const { return folder.root() + "/out"; }
    ui::CalendarExportDialog* open() {
        w.action("calendarExportAction")->trigger();
        ui::CalendarExportDialog* d = w.calendar_export_dialog();
        if (!d || !d->isVisible()) qFatal("the calendar export dialog did not appear");
        // Records the suggested folder and counts each call. asked_ stays 0 when an export is
        // refused before a folder is chosen.
        d->set_folder_chooser([this](QWidget*, const QString& suggested) {
            suggested_ = suggested;
            ++asked_;
            return out();
        });
        return d;
    }
    void press(QWidget* in, const char* name) {
        auto* b = in->findChild<QAbstractButton*>(name);
        if (!b) qFatal("missing control %s", name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QStringList written() const {
        QStringList names = QDir(out()).entryList(QDir::Files);
        names.sort();
        return names;
    }
    QByteArray file(const QString& name) const {
        // A missing file reads as "(none)", so a failed comparison shows a readable value.
        return text::read_whole(out() + '/' + name).value_or("(none)");
    }
    QString suggested_;
    int asked_ = 0;
};

}  // namespace

class CalendarExportTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    io::PrintTarget& print_ = printing_.print;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void every_member_as_the_command_writes_them() {
        Started t(print_);
        QCOMPARE(t.w.action("calendarExportAction")->text(), QString("カレンダー書出..."));
        ui::CalendarExportDialog* d = t.open();
        QCOMPARE(d->windowTitle(), QString("カレンダー書出"));
        QCOMPARE(d->members(), QStringList({kYamada, kSato, kTanaka}));
        QCOMPARE(d->chosen_members(), d->members());
        QVERIFY(d->one_per_member());

        t.press(d, "exportButton");
        // The chooser's suggestion is files/ under the folder root.
        QCOMPARE(t.suggested_, t.folder.root() + "/files");
        // Sorted by entryList's ordering, which differs from the dialog's member order shown in
        // the message.
        const QStringList files = {"佐藤１.ics", "山田～花子.ics", "ﾀﾅｶ.ics"};
        QCOMPARE(t.written(), files);
        QCOMPARE(t.boxes.texts(), QStringList{"カレンダーファイルを 3 個書き出しました。\n" +
                                              t.out() + "\n\n山田～花子.ics\n佐藤１.ics\nﾀﾅｶ.ics"});
        const QByteArray yamada = t.file("山田～花子.ics");
        for (const char* line :
             {"DTSTAMP:20090417T030405Z\r\n", "DTSTART;TZID=Asia/Tokyo:20090419T090000\r\n",
              "DTEND;TZID=Asia/Tokyo:20090419T170000\r\n"}) {
            QVERIFY2(yamada.contains(line), line);
        }
        QVERIFY(yamada.contains(QStringLiteral("SUMMARY:勤務 山田～花子\r\n").toUtf8()));
        QVERIFY(t.file("佐藤１.ics").contains("DTEND;TZID=Asia/Tokyo:20090422T063000\r\n"));
        QVERIFY(!t.file("ﾀﾅｶ.ics").contains("BEGIN:VEVENT"));

        // --ics writes the same calendars.
        const QString batch = t.folder.root() + "/batch";
        QDir().mkdir(batch);
        QProcess p;
        // --home points the program at the same folder, so it reads the same week.
        p.start(HM_PROGRAM, {"--home", t.folder.root(), "--ics", batch});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        QStringList from_batch = QDir(batch).entryList(QDir::Files);
        from_batch.sort();
        QCOMPARE(from_batch, files);
        // The stamp lines depend on the moment of writing, so they are removed before comparing.
        for (const QString& f : files) {
            QCOMPARE(without_stamp(text::read_whole(batch + '/' + f).value_or("")),
                     without_stamp(t.file(f)));
        }
    }

    void chosen_members_in_one_file() {
        Started t(print_);
        ui::CalendarExportDialog* d = t.open();
        t.press(d, "noMembersButton");
        t.press(d, "exportButton");
        QCOMPARE(t.boxes.texts(), QStringList{"書き出すメンバーを選んで下さい。"});
        // With nobody chosen, the refusal comes before the folder chooser is asked.
        QCOMPARE(t.asked_, 0);

        d->set_chosen({kSato, kTanaka});
        t.press(d, "oneFileRadio");
        QVERIFY(!d->one_per_member());
        // The roster as it is at 書出, not when the dialog opened.
        t.s.roster.period_times[start_index(2, 8, 1)] = 17;
        t.press(d, "exportButton");
        QCOMPARE(t.written(), QStringList{"勤務表.ics"});
        const QByteArray all = t.file("勤務表.ics");
        // ﾀﾅｶ has no shift, so the file holds only 佐藤１'s event.
        QCOMPARE(all.count("BEGIN:VEVENT"), 1);
        QVERIFY(all.contains(QStringLiteral("SUMMARY:勤務 佐藤１").toUtf8()));
        QVERIFY(all.contains("DTSTART;TZID=Asia/Tokyo:20090421T230000"));
        QCOMPARE(t.boxes.texts().last(),
                 "カレンダーファイルを 1 個書き出しました。\n" + t.out() + "\n\n勤務表.ics");

        // No folder chosen: nothing happens.
        const int shown = int(t.boxes.shown.size());
        // An empty folder from the chooser cancels silently, with no new message.
        d->set_folder_chooser([](QWidget*, const QString&) { return QString(); });
        t.press(d, "exportButton");
        QCOMPARE(t.boxes.shown.size(), shown);
    }

    void a_users_file_is_not_replaced_unasked_and_a_failed_write_changes_nothing() {
        Started t(print_);
        ui::CalendarExportDialog* d = t.open();
        // A file in out/ that has the name an export would use but was not written by the export.
        QVERIFY(text::write_whole(t.out() + "/佐藤１.ics", "my own notes"));
        t.press(d, "exportButton");
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown[0].buttons, ui::Buttons::YesNo);
        QCOMPARE(t.boxes.shown[0].text,
                 QString("次のファイルはこのプログラムが書き出したものではありません。"
                         "置き換えてよろしいですか？\n佐藤１.ics"));
        // Nothing else was written either, so a No stops the whole export.
        QCOMPARE(t.written(), QStringList{"佐藤１.ics"});  // answered No
        QCOMPARE(t.file("佐藤１.ics"), QByteArray("my own notes"));

        t.boxes.queue(ui::Answer::Yes);
        t.press(d, "exportButton");
        QCOMPARE(t.written().size(), 3);
        // After Yes, all three files are written and the user's file is replaced.
        QVERIFY(t.file("佐藤１.ics").startsWith("BEGIN:VCALENDAR\r\n"));
        // Its own files of an earlier export are replaced without a question.
        t.boxes.shown.clear();
        t.press(d, "exportButton");
        QCOMPARE(t.boxes.shown.size(), 1);
        // Only the OK report appears; no question is asked.
        QCOMPARE(t.boxes.shown[0].buttons, ui::Buttons::Ok);

        // One file that cannot be written: told, and none of the others changes.
        QDir(t.out()).remove("ﾀﾅｶ.ics");
        // A directory with the file's name makes that one write fail.
        QDir(t.out()).mkdir("ﾀﾅｶ.ics");
        const QByteArray yamada = t.file("山田～花子.ics");
        // A new clock changes the stamp, so an unchanged 山田～花子.ics shows that the others were not
        // rewritten either.
        t.s.clock.set_now_utc(QDateTime(QDate(2009, 4, 18), QTime(0, 0), Qt::UTC));
        t.boxes.shown.clear();
        t.press(d, "exportButton");
        QCOMPARE(t.boxes.texts(), QStringList{"ファイル「" + t.out() +
                                              "/ﾀﾅｶ.ics」に書き込めませんでした。"
                                              "データは書き込む前のまま残っています。"});
        QCOMPARE(t.file("山田～花子.ics"), yamada);
    }
};

QTEST_MAIN(CalendarExportTest)
#include "calendar_export_test.moc"
