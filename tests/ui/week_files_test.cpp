// The file dialog, driven from the main window's file menu and through its own controls: saving
// with the backup copy, the check and opening with everything it rewrites, deleting with its
// questions, and browsing drives and folders.

#include "ui/week_files/week_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>

#include "core/data_files.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "text/text_file.h"
#include "ui/main_window/main_window.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;
using ui::Answer;
using ui::Buttons;
using ui::Icon;

namespace {

// Each constant is the exact text the dialog shows, and the tests compare it character for
// character, so any change of wording in the dialog has to be made here as well.
const QString kOpenWarning = QStringLiteral(
    "ファイルを開くと最新のデータが、ファイルで読み込んだデータに変わります。大丈夫ですか？");
const QString kSaveHint = QStringLiteral(
    "最新のデータを保存しておきたいときは、「ファイル→保存」によりファイルを保存して下さい。");
const QString kChooseFile =
    QStringLiteral("ファイルを選んで、内容確認ボタンをクリックして下さい。");
const QString kNoDataFiles = QStringLiteral("有効なデータファイルはありません。");
const QString kOpenQuestion =
    QStringLiteral("最新のデータがファイルから読み込んだデータに書き替わります。大丈夫ですね。");
const QString kExists = QStringLiteral("すでに同じファイル名が存在します。上書きしますか？");
const QString kSaved = QStringLiteral("ファイルに保存しました。");
const QString kNotOurs =
    QStringLiteral("このプログラム用のファイルではないと思われます。削除してもいいですか？");
const QString kSelectToDelete =
    QStringLiteral("ファイルリストから削除するファイルを選んで下さい。");
const QString kNotFound = QStringLiteral("ファイルが見つかりません。");
const QString kReallyDelete = QStringLiteral("本当に削除して大丈夫ですか？");
const QString kDriveNotReady = QStringLiteral("ドライブの準備が出来ていません。");

// These are the seven working data files. Started takes a snapshot of each one into before, and
// working_files_unchanged compares every one of them, so a DataFile that is left out of this list
// is never checked.
const DataFile kAll[] = {DataFile::Day, DataFile::Yobimem, DataFile::Time, DataFile::Teabua,
                         DataFile::Mem, DataFile::Jyoho,   DataFile::Opt};

// All four parts of one recorded box are checked, with the text first so that a failure names the
// message that differed. When a QCOMPARE or QVERIFY fails inside this helper, it returns from the
// helper only, and the calling test goes on to its next check.
void expect_box(const test::ShownBox& b, const QString& title, const QString& text, Buttons buttons,
                Icon icon) {
    QCOMPARE(b.text, text);
    QCOMPARE(b.title, title);
    QVERIFY(b.buttons == buttons);
    QVERIFY(b.icon == icon);
}

// If the file cannot be opened, this returns an empty array, so a missing file compares equal to
// an empty one. Tests that need to tell the two apart use QFile::exists or QFileInfo::exists.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parent folders are made first, so a test can place files inside the files folder before the
// dialog has created it. The test fails if the file does not open or if fewer bytes are written
// than given.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file whose name is given as the file system's bytes (not necessarily UTF-8).
void write_native(const QByteArray& path, const QByteArray& bytes) {
    // The POSIX open takes the path as raw bytes, so the name reaches the file system unchanged
    // instead of going through QFile's QString name encoding. O_TRUNC replaces any earlier file,
    // and the mode is 0644.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// The base week (2009-04-19, three members) in a shown main window.
struct Started : test::MainWindowOn {
    // The fixture is copied before load, and the window is shown after load. The snapshot is taken
    // last, so working_files_unchanged measures only what the test does after this point.
    explicit Started(io::PrintTarget& print) : MainWindowOn(print) {
        folder.copy_fixture("base");
        w.load();
        w.show();
        for (DataFile f : kAll) before[file_name(f)] = folder.get(file_name(f));
    }
    // This is the folder the save test expects the dialog to create and to report through
    // folder().
    QString files() const { return folder.root() + "/files"; }
    QString in_files(const QString& name) const { return files() + '/' + name; }
    void menu(const char* name) { w.action(name)->trigger(); }
    // This is null until a menu action has opened the dialog. open_menu_no_and_empty_folder relies
    // on that by allowing either null or hidden.
    ui::WeekFilesDialog* d() const { return w.files_dialog(); }

    // Controls are found by object name. A missing one stops the whole run with qFatal, so a
    // renamed control shows up here by name and not later as a null dereference.
    template <class T>
    T* get(const QString& name) const {
        T* c = d()->findChild<T*>(name);
        if (!c) qFatal("missing control %s", qPrintable(name));
        return c;
    }
    // Only QPushButton children can be clicked this way. A name that belongs to another kind of
    // widget hits the qFatal in get.
    void click(const QString& name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    QString name_text() const { return get<QLineEdit>("nameEdit")->text(); }
    QStringList listed() const {
        QStringList out;
        const auto* l = get<QListWidget>("fileList");
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    // There must be exactly one exact match. The click lands on the centre of that item's
    // rectangle in the viewport, so the list's own mouse handling runs, as it does for a user, and
    // the dialog reacts to the selection.
    void click_file(const QString& name) {
        auto* l = get<QListWidget>("fileList");
        const QList<QListWidgetItem*> found = l->findItems(name, Qt::MatchExactly);
        if (found.size() != 1) qFatal("file %s not listed", qPrintable(name));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(found.first()).center());
    }
    // Each working file is compared byte for byte with its snapshot. The first difference returns
    // false.
    bool working_files_unchanged() const {
        for (DataFile f : kAll) {
            if (folder.get(file_name(f)) != before[file_name(f)]) return false;
        }
        return true;
    }

    // The snapshot of each working file, keyed by file_name(f) and filled in the Started
    // constructor.
    QHash<QString, QByteArray> before;
};

// The full fixture's state (30 members, week of 2026-12-06) with the day starting at 9:00.
struct OtherWeek {
    // The folder is separate from the Started test folder, so building this session never touches
    // the working files under test.
    TestFolder folder;
    Session s{ProgramFolder(folder.root())};
    OtherWeek() {
        folder.copy_fixture("full");
        // The message callback ignores everything, so loading the full fixture shows no boxes.
        load_all(s, [](const QString&) {});
        // day_start is changed after loading, so this week also differs from the base week in its
        // options. The open test checks that through options == and through the hour labels built
        // with 9.
        s.options.day_start = 9;
    }
};

}  // namespace

class WeekFilesDialogTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    // This is a reference into printing_, which is declared before it, so printing_ is already
    // constructed when this member is bound.
    io::PrintTarget& print_ = printing_.print;

private slots:
    // In test mode, QStandardPaths points to test locations and not to the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void save_writes_the_week_and_keeps_a_backup() {
        Started t(print_);
        t.menu("saveFileAction");
        QVERIFY(t.d() && t.d()->isVisible());
        QCOMPARE(t.d()->windowTitle(), QString("ファイル操作"));
        // No files folder yet: it is made after the message.
        QCOMPARE(t.boxes.shown.size(), 1);
        expect_box(t.boxes.shown[0], "注意", msg::kNoDataFolder, Buttons::Ok, Icon::Warning);
        QVERIFY(QDir(t.files()).exists());
        QCOMPARE(t.d()->folder(), t.files());
        // The suggested name is the week's Sunday, 2009-04-19, in year-month-day form with the
        // .dat extension.
        QCOMPARE(t.name_text(), QString("2009-04-19.dat"));
        QCOMPARE(t.get<QLabel>("nameLabel")->text(), QString("保存するファイル名"));
        QCOMPARE(t.get<QPushButton>("actionButton")->text(), QString("保存"));
        // In save mode the open button and both format options are hidden.
        QVERIFY(!t.get<QPushButton>("openButton")->isVisible());
        QVERIFY(!t.get<QRadioButton>("textFormatOption")->isVisible());
        QVERIFY(!t.get<QRadioButton>("csvFormatOption")->isVisible());

        t.click("actionButton");
        QCOMPARE(t.boxes.shown.size(), 2);
        expect_box(t.boxes.shown[1], "確認", kSaved, Buttons::Ok, Icon::Warning);
        // The saved file must equal saved_week_bytes for the current session. That is the same
        // function the open tests use to build week files.
        const QByteArray first = read(t.in_files("2009-04-19.dat"));
        QCOMPARE(first, saved_week_bytes(t.s));
        QCOMPARE(test::cp932_lines(first).size(), 1274);
        QCOMPARE(t.listed(), QStringList{"2009-04-19.dat"});

        // Saving over it keeps the old file as the backup.
        t.s.roster.line_names[0] = QStringLiteral("別人");
        // The queued Yes answers the overwrite question that this second save brings up.
        t.boxes.queue(Answer::Yes);
        t.click("actionButton");
        // The second save adds exactly two boxes: the overwrite question, then the saved notice.
        QCOMPARE(t.boxes.shown.size(), 4);
        expect_box(t.boxes.shown[2], "注意", kExists, Buttons::YesNo, Icon::Warning);
        expect_box(t.boxes.shown[3], "確認", kSaved, Buttons::Ok, Icon::Warning);
        // The backup holds the bytes of the first save, and the new .dat file holds the changed
        // session.
        QCOMPARE(read(t.in_files("2009-04-19.bak")), first);
        const QByteArray second = read(t.in_files("2009-04-19.dat"));
        QCOMPARE(second, saved_week_bytes(t.s));
        QVERIFY(second != first);
        // In save mode, both the .bak and the .dat file are listed.
        QCOMPARE(t.listed(), (QStringList{"2009-04-19.bak", "2009-04-19.dat"}));

        // No keeps both files as they are.
        t.s.roster.line_names[0] = QStringLiteral("三人目");
        // No answer is queued, so the overwrite question is answered No, as the comment above
        // states.
        t.click("actionButton");
        // mid(4) skips the four earlier boxes. Only the question appears, with no saved notice
        // after it.
        QCOMPARE(t.boxes.texts().mid(4), QStringList{kExists});
        QCOMPARE(read(t.in_files("2009-04-19.dat")), second);
        QCOMPARE(read(t.in_files("2009-04-19.bak")), first);

        // A click on a file puts its name in the box.
        t.click_file("2009-04-19.bak");
        QCOMPARE(t.name_text(), QString("2009-04-19.bak"));
        // Saving changes nothing in the working files.
        QVERIFY(t.working_files_unchanged());
    }

    void save_takes_names_as_typed_and_refuses_unusable_ones() {
        Started t(print_);
        // The files folder is made in advance, so opening the dialog shows no missing-folder
        // warning; the count of 0 below confirms it.
        QDir().mkpath(t.files());
        t.menu("saveFileAction");
        QCOMPARE(t.boxes.shown.size(), 0);
        // Each name must be refused with its own message. Blank and whitespace-only names are
        // refused alike, a relative path and an absolute path are both refused for containing a
        // separator, and ".." is refused on its own.
        const struct {
            QString name;
            QString message;
        } refused[] = {
            {"", "保存するファイル名を入力して下さい。"},
            {"  ", "保存するファイル名を入力して下さい。"},
            {"../week.dat",
             "ファイル名に「/」や「\\」は使えません。保存する場所は、ドライブリストと"
             "ディレクトリリストで選んで下さい。"},
            {t.folder.root() + "/week.dat",
             "ファイル名に「/」や「\\」は使えません。保存する場所は、ドライブリストと"
             "ディレクトリリストで選んで下さい。"},
            {"..", "「..」はファイル名に使えません。"},
        };
        for (const auto& r : refused) {
            // Cleared for each case, so every name must bring up exactly one box.
            t.boxes.shown.clear();
            t.get<QLineEdit>("nameEdit")->setText(r.name);
            t.click("actionButton");
            QCOMPARE(t.boxes.shown.size(), 1);
            expect_box(t.boxes.shown[0], "注意", r.message, Buttons::Ok, Icon::Warning);
        }
        // The files folder must still be empty, hidden entries included, so no refused name left
        // even a partial file behind.
        QCOMPARE(QDir(t.files()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        // The absolute-path case must not have written into the test root either.
        QVERIFY(!QFile::exists(t.folder.root() + "/week.dat"));

        // A name without extension is saved under exactly that name and is not listed; its
        // backup still carries the name.
        t.boxes.shown.clear();
        // A name without an extension is accepted and used as typed.
        t.get<QLineEdit>("nameEdit")->setText("week");
        t.click("actionButton");
        QCOMPARE(t.boxes.texts(), QStringList{kSaved});
        QCOMPARE(read(t.in_files("week")), saved_week_bytes(t.s));
        // A name without .dat or .bak is not listed, though the file exists.
        QCOMPARE(t.listed(), QStringList());
        t.boxes.queue(Answer::Yes);
        t.click("actionButton");
        // The second save asks the overwrite question, is answered Yes, and saves again. The
        // backup is named by adding .bak to "week".
        QCOMPARE(t.boxes.texts(), (QStringList{kSaved, kExists, kSaved}));
        // The session did not change between the two saves, so the backup equals the current save
        // bytes.
        QCOMPARE(read(t.in_files("week.bak")), saved_week_bytes(t.s));
        QCOMPARE(t.listed(), QStringList{"week.bak"});
    }

    void save_that_cannot_write_keeps_both_files() {
        Started t(print_);
        // Both an old week file and an old backup exist beforehand, so the overwrite question and
        // the backup step both come into play.
        write(t.in_files("2009-04-19.dat"), "old week\r\n");
        write(t.in_files("2009-04-19.bak"), "old backup\r\n");
        t.menu("saveFileAction");
        t.boxes.queue(Answer::Yes);
        {
            // The fault exists only inside this block, so it affects just the click and is gone
            // before the files are read back below.
            text::testing::WriteFault fault(100, t.in_files("2009-04-19.dat"));
            t.click("actionButton");
        }
        // The overwrite question is followed by the write-failure message, which names the .dat
        // path.
        QCOMPARE(t.boxes.texts(),
                 (QStringList{kExists, msg::kWriteFailed.arg(t.in_files("2009-04-19.dat"))}));
        // Both old files keep their bytes: the failed save replaced neither the week file nor its
        // backup.
        QCOMPARE(read(t.in_files("2009-04-19.dat")), QByteArray("old week\r\n"));
        QCOMPARE(read(t.in_files("2009-04-19.bak")), QByteArray("old backup\r\n"));

        // A file of that name that cannot be read cannot be kept: nothing is written.
        t.boxes.shown.clear();
        QFile::remove(t.in_files("2009-04-19.dat"));
        // A folder now stands where the .dat file was. The name exists, but it cannot be read as a
        // file.
        QDir().mkpath(t.in_files("2009-04-19.dat"));
        t.click("actionButton");
        // This time no overwrite question comes first. The failure is the only box, and the old
        // backup stays as it was.
        QCOMPARE(t.boxes.texts(), QStringList{msg::kWriteFailed.arg(t.in_files("2009-04-19.dat"))});
        QCOMPARE(read(t.in_files("2009-04-19.bak")), QByteArray("old backup\r\n"));
    }

    void open_replaces_everything_and_brings_back_sunday() {
        Started t(print_);
        OtherWeek other;
        write(t.in_files("2026-12-06.dat"), saved_week_bytes(other.s));
        QByteArray bad;
        // 50 lines of " 3 " make a file that the check refuses with kBadItemCount.
        for (int i = 0; i < 50; ++i) bad += " 3 \r\n";
        write(t.in_files("bad.dat"), bad);
        t.w.navigate(4);  // Tuesday at the top
        QCOMPARE(t.w.panel_weekday(0), 2);

        // The queued Yes answers kOpenWarning, which the menu asks before the dialog appears.
        t.boxes.queue(Answer::Yes);
        t.menu("openFileAction");
        QCOMPARE(t.boxes.shown.size(), 1);
        expect_box(t.boxes.shown[0], "注意", kOpenWarning, Buttons::YesNo, Icon::Warning);
        QVERIFY(t.d()->isVisible());
        // In open mode the name box first shows the hint and not a file name.
        QCOMPARE(t.name_text(), kChooseFile);
        QCOMPARE(t.get<QLabel>("nameLabel")->text(), QString("内容表示"));
        QCOMPARE(t.get<QPushButton>("actionButton")->text(), QString("内容確認"));
        QVERIFY(t.get<QPushButton>("openButton")->isVisible());
        // Only the two .dat files are listed, sorted by name.
        QCOMPARE(t.listed(), (QStringList{"2026-12-06.dat", "bad.dat"}));

        // Nothing chosen: the check says so, and opening fails.
        t.click("openButton");
        // With nothing chosen, the open button adds two boxes: kSelectFile, then kOpenFailed.
        QCOMPARE(t.boxes.shown.size(), 3);
        expect_box(t.boxes.shown[1], "注意", io::msg::kSelectFile, Buttons::Ok, Icon::Warning);
        expect_box(t.boxes.shown[2], "注意", io::msg::kOpenFailed, Buttons::Ok, Icon::Warning);

        // A file that fails the check shows why and is never opened.
        t.click_file("bad.dat");
        // The check writes its result into the name box and shows no box; the count stays at 3.
        t.click("actionButton");
        QCOMPARE(t.name_text(), io::msg::kBadItemCount);
        QCOMPARE(t.boxes.shown.size(), 3);
        // After a failed check, the open button shows kOpenFailed alone. No question is asked, and
        // the check's message stays in the name box.
        t.click("openButton");
        QCOMPARE(t.boxes.texts().mid(3), QStringList{io::msg::kOpenFailed});
        QCOMPARE(t.name_text(), io::msg::kBadItemCount);

        t.click_file("2026-12-06.dat");
        t.click("actionButton");
        // A passing check names the Sunday of the week held in the file.
        QCOMPARE(t.name_text(), QString("2026年12月6日を日曜日とするデータです。開いて下さい。"));

        // No to the last question changes nothing.
        t.boxes.shown.clear();
        t.click("openButton");
        QCOMPARE(t.boxes.texts(), QStringList{kOpenQuestion});
        QVERIFY(t.working_files_unchanged());
        // The session still holds the base week's Sunday.
        QCOMPARE(t.s.roster.sun_day, QDate(2009, 4, 19));

        t.boxes.shown.clear();
        t.boxes.queue(Answer::Yes);
        t.click("openButton");
        // A Yes gives the question followed by the opened notice, and nothing else.
        QCOMPARE(t.boxes.shown.size(), 2);
        expect_box(t.boxes.shown[0], "注意", kOpenQuestion, Buttons::YesNo, Icon::Warning);
        expect_box(t.boxes.shown[1], "確認", io::msg::kOpened, Buttons::Ok, Icon::Warning);

        // Memory and every working file now hold the opened week.
        QCOMPARE(t.s.roster.sun_day, QDate(2026, 12, 6));
        QCOMPARE(t.s.members.count, 30);
        QCOMPARE(t.s.roster.period_times, other.s.roster.period_times);
        QCOMPARE(t.s.roster.line_names, other.s.roster.line_names);
        QCOMPARE(t.s.roster.line_allowances, other.s.roster.line_allowances);
        QCOMPARE(t.s.roster.line_sales, other.s.roster.line_sales);
        QVERIFY(t.s.options == other.s.options);
        // Every working file now holds exactly the bytes file_bytes produces for the other
        // session.
        for (DataFile f : kAll) {
            QCOMPARE(t.folder.get(file_name(f)), file_bytes(other.s, f));
        }
        // The main window shows Sunday to Tuesday of that week with the new hour labels.
        for (int p = 0; p < 3; ++p) QCOMPARE(t.w.panel_weekday(p), p);
        QCOMPARE(t.w.findChild<QLineEdit*>("topDateLeft")->text(), QString("12/6"));
        QCOMPARE(t.w.findChild<QLineEdit*>("middleDateLeft")->text(), QString("12/7"));
        QCOMPARE(t.w.findChild<QLineEdit*>("bottomDateLeft")->text(), QString("12/8"));
        QCOMPARE(t.w.findChild<QLineEdit*>("topBlueName_0")->text(), other.s.roster.line_names[0]);
        // The hour labels are built with the opened week's day_start of 9. The first and last are
        // checked.
        QCOMPARE(t.w.findChild<QLabel*>("topHour_0")->text(), hour_scale_label(0, 9));
        QCOMPARE(t.w.findChild<QLabel*>("bottomHour_24")->text(), hour_scale_label(24, 9));
        // The dialog stays open.
        QVERIFY(t.d()->isVisible());
    }

    void open_menu_no_and_empty_folder() {
        Started t(print_);
        t.menu("openFileAction");
        // With nothing queued, the warning is answered No. kSaveHint follows without an icon, and
        // the dialog is never shown.
        QCOMPARE(t.boxes.shown.size(), 2);
        expect_box(t.boxes.shown[0], "注意", kOpenWarning, Buttons::YesNo, Icon::Warning);
        expect_box(t.boxes.shown[1], "注意", kSaveHint, Buttons::Ok, Icon::None);
        QVERIFY(!t.d() || !t.d()->isVisible());
        // Unlike saving, opening does not create the files folder.
        QVERIFY(!QDir(t.files()).exists());

        // Only a backup in the folder: nothing to open there.
        write(t.in_files("old.bak"), "x\r\n");
        t.boxes.shown.clear();
        t.boxes.queue(Answer::Yes);
        t.menu("openFileAction");
        // Only the opening warning appears. The empty result goes into the name box as
        // kNoDataFiles, not into a box.
        QCOMPARE(t.boxes.texts(), QStringList{kOpenWarning});
        QCOMPARE(t.name_text(), kNoDataFiles);
        // In open mode a backup is listed even though it is not counted as a data file.
        QCOMPARE(t.listed(), QStringList{"old.bak"});
    }

    void open_of_a_vanished_file_or_a_failed_write_changes_nothing() {
        Started t(print_);
        OtherWeek other;
        write(t.in_files("a.dat"), saved_week_bytes(other.s));
        write(t.in_files("b.dat"), saved_week_bytes(other.s));
        t.w.navigate(4);
        t.boxes.queue(Answer::Yes);
        t.menu("openFileAction");
        t.boxes.shown.clear();

        t.click_file("a.dat");
        // The chosen file is removed between the click and the open, so the file is read again
        // when the open button is pressed.
        QFile::remove(t.in_files("a.dat"));
        t.click("openButton");
        // Only kOpenFailed appears: the confirming question is never reached.
        QCOMPARE(t.boxes.texts(), QStringList{io::msg::kOpenFailed});
        QCOMPARE(t.name_text(), io::msg::kUnreadableWeek);
        // The list is read again and no longer shows the removed file.
        QCOMPARE(t.listed(), QStringList{"b.dat"});
        QVERIFY(t.working_files_unchanged());

        // A working file that cannot be written: everything stays as it was.
        const Session kept = t.s;
        t.boxes.shown.clear();
        t.click_file("b.dat");
        t.boxes.queue(Answer::Yes);
        {
            // The fault targets time.dat in the working data folder, not the chosen week file.
            text::testing::WriteFault fault(10, t.folder.data_file("time.dat"));
            t.click("openButton");
        }
        // The question is answered Yes, and the write-failure message that follows names the
        // working file.
        QCOMPARE(
            t.boxes.texts(),
            (QStringList{kOpenQuestion, msg::kWriteFailed.arg(t.folder.data_file("time.dat"))}));
        // Memory, the working files and the main window all stay on the base week. The top panel
        // still shows Tuesday, 4/21.
        QVERIFY(t.working_files_unchanged());
        QCOMPARE(t.s.roster.sun_day, kept.roster.sun_day);
        QCOMPARE(t.s.roster.period_times, kept.roster.period_times);
        QCOMPARE(t.s.members.count, kept.members.count);
        QVERIFY(t.s.options == kept.options);
        QCOMPARE(t.w.panel_weekday(0), 2);
        QCOMPARE(t.w.findChild<QLineEdit*>("topDateLeft")->text(), QString("4/21"));
    }

    // A week unpacked from an archive made on Windows is named in CP932 bytes: it is listed
    // under its CP932 reading, and checked, opened and deleted by its own bytes.
    void a_week_named_in_cp932_is_listed_opened_and_deleted() {
        Started t(print_);
        OtherWeek other;
        write(t.in_files("a.dat"), "x\r\n");
        // The file name is given as raw bytes, appended to the files folder's encoded path, and
        // write_native creates it unchanged.
        const QByteArray sjis = QFile::encodeName(t.files()) + "/\x8f\x54\x95\x5c.dat";
        write_native(sjis, saved_week_bytes(other.s));
        t.boxes.queue(Answer::Yes);
        t.menu("openFileAction");
        QCOMPARE(t.name_text(), kChooseFile);
        // The test expects this entry to be listed under the name below, after a.dat.
        QCOMPARE(t.listed(), (QStringList{"a.dat", "週表.dat"}));

        t.boxes.shown.clear();
        t.click_file("週表.dat");
        t.click("actionButton");
        QCOMPARE(t.name_text(), QString("2026年12月6日を日曜日とするデータです。開いて下さい。"));
        t.boxes.queue(Answer::Yes);
        t.click("openButton");
        QCOMPARE(t.boxes.shown.size(), 2);
        expect_box(t.boxes.shown[0], "注意", kOpenQuestion, Buttons::YesNo, Icon::Warning);
        expect_box(t.boxes.shown[1], "確認", io::msg::kOpened, Buttons::Ok, Icon::Warning);
        QCOMPARE(t.s.roster.sun_day, QDate(2026, 12, 6));
        for (DataFile f : kAll) QCOMPARE(t.folder.get(file_name(f)), file_bytes(other.s, f));
        QCOMPARE(t.w.findChild<QLineEdit*>("topDateLeft")->text(), QString("12/6"));

        // The path shown for deleting is its CP932 reading; the file itself goes.
        t.menu("deleteFileAction");
        t.boxes.shown.clear();
        // In delete mode a .dat entry is taken without a question, and the name box shows the full
        // path.
        t.click_file("週表.dat");
        QCOMPARE(t.name_text(), t.in_files("週表.dat"));
        t.boxes.queue(Answer::Yes);
        t.click("actionButton");
        QCOMPARE(t.boxes.texts(), QStringList{kReallyDelete});
        // Both the decoded name and the raw bytes are checked, so neither form of the file may
        // remain.
        QVERIFY(!QFileInfo::exists(QFile::decodeName(sjis)) &&
                ::access(sjis.constData(), F_OK) != 0);
        QCOMPARE(t.listed(), QStringList{"a.dat"});
        // After a delete the name box is cleared and the list no longer has the entry.
        QCOMPARE(t.name_text(), QString());
    }

    // A week saved again by a UTF-8 editor, with a name CP932 cannot hold: the check names the
    // character and the week is not opened, so no name is stored as "?".
    void a_week_with_a_name_cp932_lacks_is_not_opened() {
        Started t(print_);
        OtherWeek other;
        // The week file is rebuilt as lines, and its second line is replaced by a name containing
        // a character that CP932 cannot hold.
        QStringList lines = test::cp932_lines(saved_week_bytes(other.s));
        lines[1] = QStringLiteral("Müller");
        // The file is written as UTF-8 with a byte order mark and CRLF line ends.
        write(t.in_files("utf8.dat"), "\xEF\xBB\xBF" + lines.join("\r\n").toUtf8() + "\r\n");
        t.boxes.queue(Answer::Yes);
        t.menu("openFileAction");
        t.boxes.shown.clear();
        t.click_file("utf8.dat");
        t.click("actionButton");
        const QString refused = QStringLiteral(
            "データファイルに保存できない文字「ü」が入っています。ファイルは開けません。");
        // The check refuses the file in the name box and names the character it cannot store,
        // without showing a box.
        QCOMPARE(t.name_text(), refused);
        QCOMPARE(t.boxes.shown.size(), 0);
        t.click("openButton");
        QCOMPARE(t.boxes.shown.size(), 1);
        // Opening then fails with kOpenFailed alone, and memory and the working files keep the
        // base week.
        expect_box(t.boxes.shown[0], "注意", io::msg::kOpenFailed, Buttons::Ok, Icon::Warning);
        QCOMPARE(t.name_text(), refused);
        QVERIFY(t.working_files_unchanged());
        QCOMPARE(t.s.roster.sun_day, QDate(2009, 4, 19));
    }

    void delete_asks_before_removing() {
        Started t(print_);
        write(t.in_files("a.dat"), "a\r\n");
        write(t.in_files("a.bak"), "b\r\n");
        t.menu("deleteFileAction");
        // Opening delete mode asks nothing and leaves the name box empty.
        QCOMPARE(t.boxes.shown.size(), 0);
        QCOMPARE(t.name_text(), QString());
        QCOMPARE(t.get<QLabel>("nameLabel")->text(), QString("削除するファイル名"));
        QCOMPARE(t.get<QPushButton>("actionButton")->text(), QString("削除"));
        QVERIFY(!t.get<QPushButton>("openButton")->isVisible());

        t.click("actionButton");
        QCOMPARE(t.boxes.shown.size(), 1);
        // With nothing chosen, the delete button shows kSelectToDelete without an icon.
        expect_box(t.boxes.shown[0], "注意", kSelectToDelete, Buttons::Ok, Icon::None);

        // A backup is not taken without a Yes; a second click asks again.
        t.click_file("a.bak");
        QCOMPARE(t.boxes.shown.size(), 2);
        // Choosing a .bak brings up kNotOurs. With nothing queued it is answered No, and the name
        // box stays empty.
        expect_box(t.boxes.shown[1], "注意", kNotOurs, Buttons::YesNo, Icon::None);
        QCOMPARE(t.name_text(), QString());
        t.boxes.queue(Answer::Yes);
        t.click_file("a.bak");
        // The second click on the same entry asks again, and with the queued Yes the full path
        // goes into the name box.
        QCOMPARE(t.boxes.texts().mid(2), QStringList{kNotOurs});
        QCOMPARE(t.name_text(), t.in_files("a.bak"));

        t.click("actionButton");
        QCOMPARE(t.boxes.shown.size(), 4);
        // The delete button asks kReallyDelete. With nothing queued it is answered No, so the file
        // remains.
        expect_box(t.boxes.shown[3], "注意", kReallyDelete, Buttons::YesNo, Icon::None);
        QVERIFY(QFile::exists(t.in_files("a.bak")));
        t.boxes.queue(Answer::Yes);
        t.click("actionButton");
        // A Yes removes the file, clears the name box and refreshes the list.
        QVERIFY(!QFile::exists(t.in_files("a.bak")));
        QCOMPARE(t.name_text(), QString());
        QCOMPARE(t.listed(), QStringList{"a.dat"});

        // A .dat file is taken at once; gone by the time 削除 is pressed, it is not found.
        t.boxes.shown.clear();
        t.click_file("a.dat");
        // A .dat entry brings up no question and goes straight into the name box.
        QCOMPARE(t.boxes.shown.size(), 0);
        QCOMPARE(t.name_text(), t.in_files("a.dat"));
        // The file is removed outside the dialog before the delete button is pressed, so the
        // delete finds nothing.
        QFile::remove(t.in_files("a.dat"));
        t.click("actionButton");
        QCOMPARE(t.boxes.texts(), QStringList{kNotFound});

        // A folder is never deleted, whatever is typed.
        t.boxes.shown.clear();
        // A folder path typed by hand is answered with kNotFound. The folder and the working files
        // stay.
        t.get<QLineEdit>("nameEdit")->setText(t.folder.data());
        t.click("actionButton");
        QCOMPARE(t.boxes.texts(), QStringList{kNotFound});
        QVERIFY(t.working_files_unchanged());

        // Choosing by keyboard asks too, and a later click on the same entry asks again.
        write(t.in_files("c.bak"), "c\r\n");
        // Choosing the menu again brings the new c.bak into the list.
        t.menu("deleteFileAction");
        t.boxes.shown.clear();
        auto* list = t.get<QListWidget>("fileList");
        list->setFocus();
        // Key_Down moves the current item onto c.bak, and that keyboard choice asks kNotOurs just
        // as a click does.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(t.boxes.texts(), QStringList{kNotOurs});
        QCOMPARE(t.name_text(), QString());
        // Pending events are handled before the click, so the click on the same entry arrives on
        // its own.
        QCoreApplication::processEvents();
        t.boxes.queue(Answer::Yes);
        t.click_file("c.bak");
        QCOMPARE(t.boxes.texts(), (QStringList{kNotOurs, kNotOurs}));
        QCOMPARE(t.name_text(), t.in_files("c.bak"));
    }

    // Typing a folder's name jumps to it in the folder list, and Enter opens it; a click on
    // empty space of a list keeps the entry chosen, so the box still speaks of that entry, and
    // taking the choice away (Ctrl+click) brings the hint back.
    void folders_by_typing_and_choices_kept() {
        TestFolder folder;
        QTemporaryDir volume;
        // Three subfolders are made, two of them starting with "b", so typing has to go past
        // "beta" to reach "bravo".
        for (const char* sub : {"alpha", "beta", "bravo"}) QDir(volume.path()).mkpath(sub);
        write(volume.path() + "/bravo/w.dat", "x\r\n");
        Session s{ProgramFolder(folder.root())};
        QDir().mkpath(s.folder.files());
        ScriptedBoxes boxes;
        test::ScriptedPreview preview{boxes};
        // The drive list is supplied by the lambda given to the dialog. The first drive is the
        // files folder, the second the temporary volume.
        const std::vector<io::Drive> drives = {{"c: [files]", s.folder.files()},
                                               {"vol", volume.path()}};
        // The lambda captures drives by reference. drives is declared before the dialog, so it
        // outlives it.
        ui::WeekFilesDialog d({s, boxes, print_, preview}, {}, [&] { return drives; });
        // The queued Yes answers the opening warning that start asks.
        boxes.queue(Answer::Yes);
        d.start(ui::WeekFilesDialog::Mode::Open);
        // Key_Down on the drive list moves from the first drive to "vol".
        QTest::keyClick(d.findChild<QComboBox*>("driveList"), Qt::Key_Down);
        auto* folders = d.findChild<QListWidget*>("folderList");
        QCOMPARE(folders->count(), 4);  // the root, then its three folders
        QCOMPARE(folders->item(3)->text(), QString("bravo"));

        folders->setFocus();
        // Typing "br" takes the current item past "beta" to "bravo".
        QTest::keyClicks(folders, "br");
        QCOMPARE(folders->currentItem()->text(), QString("bravo"));
        // Return opens the current folder, and folder() reports the cleaned path.
        QTest::keyClick(folders, Qt::Key_Return);
        QCOMPARE(d.folder(), QDir::cleanPath(volume.path() + "/bravo"));

        auto* files = d.findChild<QListWidget*>("fileList");
        auto* name_edit = d.findChild<QLineEdit*>("nameEdit");
        QCOMPARE(files->count(), 1);
        const QRect entry = files->visualItemRect(files->item(0));
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, entry.center());
        boxes.shown.clear();
        QTest::mouseClick(d.findChild<QPushButton*>("actionButton"), Qt::LeftButton);
        // Checking the one week file shows no box; its result goes into the name box.
        QVERIFY(boxes.shown.isEmpty());
        const QString checked = name_edit->text();
        QVERIFY(checked != kChooseFile);

        // Empty space below the one entry.
        const QPoint empty(entry.center().x(), files->viewport()->height() - 4);
        // This confirms the chosen point lies below the entry and not on it.
        QVERIFY(!files->itemAt(empty));
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, empty);
        // A click on empty space keeps the entry selected, and the name box keeps the check's
        // result.
        QVERIFY(files->item(0)->isSelected());
        QCOMPARE(name_edit->text(), checked);
        QTest::mouseClick(d.findChild<QPushButton*>("actionButton"), Qt::LeftButton);
        QVERIFY(boxes.shown.isEmpty());

        // Ctrl+click takes the selection away, and the name box goes back to the kChooseFile hint.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::ControlModifier, entry.center());
        QVERIFY(!files->item(0)->isSelected());
        QCOMPARE(name_edit->text(), kChooseFile);
    }

    void drives_and_folders() {
        TestFolder folder;
        QTemporaryDir volume;
        QDir(volume.path()).mkpath("sub");
        write(volume.path() + "/sub/w.dat", "x\r\n");
        Session s{ProgramFolder(folder.root())};
        QDir().mkpath(s.folder.files());
        ScriptedBoxes boxes;
        test::ScriptedPreview preview{boxes};
        // The third drive points to a path that is never created, so it cannot be read.
        const std::vector<io::Drive> drives = {{"c: [files]", s.folder.files()},
                                               {"vol", volume.path()},
                                               {"gone", volume.path() + "/gone"}};
        ui::WeekFilesDialog d({s, boxes, print_, preview}, {}, [&] { return drives; });
        boxes.queue(Answer::Yes);
        d.start(ui::WeekFilesDialog::Mode::Open);
        auto* drive_list = d.findChild<QComboBox*>("driveList");
        auto* folder_list = d.findChild<QListWidget*>("folderList");
        auto* name_edit = d.findChild<QLineEdit*>("nameEdit");
        QCOMPARE(drive_list->count(), 3);
        QCOMPARE(drive_list->currentText(), QString("c: [files]"));
        // The files folder is empty, so the name box shows kNoDataFiles.
        QCOMPARE(name_edit->text(), kNoDataFiles);

        // A drive that cannot be read goes back to the files folder.
        boxes.shown.clear();
        drive_list->setFocus();
        // Key_End selects the unreadable last drive. The warning appears, and the dialog returns
        // to the first drive and the files folder.
        QTest::keyClick(drive_list, Qt::Key_End);
        QCOMPARE(boxes.shown.size(), 1);
        expect_box(boxes.shown[0], "注意", kDriveNotReady, Buttons::Ok, Icon::Warning);
        QCOMPARE(drive_list->currentIndex(), 0);
        QCOMPARE(d.folder(), s.folder.files());

        // From the first drive, Key_Down reaches "vol", which opens at its root.
        QTest::keyClick(drive_list, Qt::Key_Down);
        QCOMPARE(d.folder(), QDir::cleanPath(volume.path()));
        QCOMPARE(folder_list->count(), 2);  // the drive's root, then its one folder
        QCOMPARE(folder_list->item(1)->text().trimmed(), QString("sub"));

        // A single click must leave folder() as it was. Only the double click that follows opens
        // the folder.
        const auto activate = [&](int row) {
            const QString before = d.folder();
            const QRect r = folder_list->visualItemRect(folder_list->item(row));
            // A click selects the folder; the double click opens it.
            QTest::mouseClick(folder_list->viewport(), Qt::LeftButton, {}, r.center());
            QCOMPARE(d.folder(), before);
            QTest::mouseDClick(folder_list->viewport(), Qt::LeftButton, {}, r.center());
        };
        // Row 1 is "sub". Opening it lists its one week file and shows the kChooseFile hint.
        activate(1);
        QCOMPARE(d.folder(), QDir::cleanPath(volume.path() + "/sub"));
        QCOMPARE(d.findChild<QListWidget*>("fileList")->count(), 1);
        QCOMPARE(name_edit->text(), kChooseFile);
        QCOMPARE(folder_list->count(), 2);  // root and sub, both open
        // Row 0 is the drive's root, so activating it goes back up. The root holds no week file.
        activate(0);
        QCOMPARE(d.folder(), QDir::cleanPath(volume.path()));
        QCOMPARE(name_edit->text(), kNoDataFiles);

        // Back on c: the files folder again.
        QTest::keyClick(drive_list, Qt::Key_Home);
        QCOMPARE(d.folder(), s.folder.files());
        QCOMPARE(boxes.shown.size(), 1);
    }
};

QTEST_MAIN(WeekFilesDialogTest)
#include "week_files_test.moc"
