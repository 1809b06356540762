// The availability window (希望シフト): reached from 操作 and from the member dialog, the cells
// typed and written to kibou.dat, bad cells refused, lines of members no longer registered kept,
// a write that fails, the CSV round trip and a damaged file.

#include "ui/availability/availability.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

#include "core/availability.h"
#include "core/data_files.h"
#include "main_window.h"
#include "text/text_codec.h"
#include "text/text_file.h"

using namespace hm;
using hm::test::TestFolder;

namespace {

// Drives the availability window the way a user would. Each test builds a Started fixture that
// copies the base member folder and an optional kibou.dat, opens the window through its action,
// types into the grid with type, reads rows with row_texts and presses buttons by object name.
// File dialogs are replaced by a chooser that records each request in asked and returns answer.
// Message boxes are captured in boxes, so shown texts can be compared exactly. Expected file bytes
// are built with cp932 because kibou.dat and the CSV are compared byte for byte in that encoding.
QByteArray cp932(const QString& text) { return text::encode_cp932(text); }

struct Started : test::MainWindowOn {
    // The default wishes array is null, so no kibou.dat is created at all; the CSV and
    // damaged-file tests rely on that. An explicitly empty but non-null array would still be
    // written as an empty file, since the check is isNull and not isEmpty.
    explicit Started(io::PrintTarget& print, const QByteArray& wishes = {}) : MainWindowOn(print) {
        folder.copy_fixture("base");  // 山田～花子, 佐藤１, ﾀﾅｶ
        if (!wishes.isNull()) folder.put("kibou.dat", wishes);
        // The files are placed before load so that load sees them.
        w.load();
        w.show();
    }
    // Opens through the action so the menu path is covered. The chooser is installed again on
    // every open, so tests only change answer. Each request is recorded as "save <suggested>" or
    // "open <suggested>", which csv_round_trip compares.
    ui::AvailabilityWindow* open() {
        w.action("availabilityAction")->trigger();
        ui::AvailabilityWindow* a = w.availability_window();
        if (!a || !a->isVisible()) qFatal("the availability window did not appear");
        a->set_path_chooser([this](QWidget*, bool save, const QString& suggested) {
            asked << QString("%1 %2").arg(save ? "save" : "open", suggested);
            return answer;
        });
        return a;
    }
    // Clicks a button found by object name and stops the whole run with qFatal when it is missing,
    // so a renamed button fails loudly instead of pressing nothing.
    void press(QWidget* in, const char* name) {
        auto* b = in->findChild<QPushButton*>(name);
        if (!b) qFatal("missing button %s", name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString path() const { return folder.data_file("kibou.dat"); }

    QString answer;
    QStringList asked;
};

// Sets the item text directly, as if editing had finished, without opening an editor.
// Precondition: the grid holds an item in every cell.
void type(QTableWidget* g, int row, int column, const QString& text) {
    g->item(row, column)->setText(text);
}

// Collects one row's cell texts from left to right: seven days, then the three limits.
QStringList row_texts(QTableWidget* g, int row) {
    QStringList t;
    for (int c = 0; c < g->columnCount(); ++c) t << g->item(row, c)->text();
    return t;
}

}  // namespace

// Each slot builds its own Started fixture, so every test starts from a fresh folder and a fresh
// main window; only the PDF print target is shared.
class AvailabilityWindowTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    io::PrintTarget& print_ = printing_.print;

private slots:
    // Test mode keeps QStandardPaths lookups away from the user's real locations in every slot.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void typed_cells_are_written_on_decide() {
        // 退職者 is no longer registered: the line stays in the file.
        Started t(print_, cp932("退職者,10:00-14:00,,,,,,,0,20,3\r\n"
                                "佐藤１,,09:00-13:00,,,,,,4,12.5,2\r\n"));
        QCOMPARE(t.w.action("availabilityAction")->text(), QString("希望シフト..."));
        ui::AvailabilityWindow* a = t.open();
        QCOMPARE(a->windowTitle(), QString("希望シフト"));
        QTableWidget* g = a->grid();
        QCOMPARE(g->rowCount(), 3);
        QStringList heads, rows;
        for (int c = 0; c < g->columnCount(); ++c) heads << g->horizontalHeaderItem(c)->text();
        for (int r = 0; r < g->rowCount(); ++r) rows << g->verticalHeaderItem(r)->text();
        QCOMPARE(heads, QString("日 月 火 水 木 金 土 最少時間 最多時間 最多日数").split(' '));
        QCOMPARE(rows, (QStringList{"山田～花子", "佐藤１", "ﾀﾅｶ"}));
        // Row 1 comes from the 佐藤１ line, and its limits are shown as stored, including 12.5.
        QCOMPARE(row_texts(g, 1),
                 QStringList({"", "09:00-13:00", "", "", "", "", "", "4", "12.5", "2"}));
        // 山田～花子 has no line, so all ten cells are blank; no default limits are filled in for
        // display.
        QCOMPARE(row_texts(g, 0), QStringList(10, QString()));

        // The leading space and the full-width digits and colons are normalized. " 9:00" becomes
        // 09:00, and the two Saturday windows are reordered by start, 06:00 before 18:00.
        type(g, 0, 0, " 9:00-17:00");
        type(g, 0, 6, "１８：００-２３：００/06:00-09:00");  // as an input method types it
        type(g, 0, 7, "８");
        type(g, 0, 8, "20");
        // The last cell is still being typed in when 決定 is pressed.
        g->setCurrentCell(0, 9);
        g->editItem(g->item(0, 9));
        auto* editor = g->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->insert("3");
        t.press(a, "decideButton");
        // No message box means every cell passed. The window then hides itself after writing.
        QVERIFY(t.boxes.shown.isEmpty());
        QVERIFY(!a->isVisible());
        // ﾀﾅｶ's blank row is no line; windows come earliest first.
        QCOMPARE(t.folder.get("kibou.dat"),
                 cp932("山田～花子,09:00-17:00,,,,,,06:00-09:00/18:00-23:00,8,20,3\r\n"
                       "佐藤１,,09:00-13:00,,,,,,4,12.5,2\r\n"
                       "退職者,10:00-14:00,,,,,,,0,20,3\r\n"));
        // The planner reads what was written.
        const AvailabilityRead back = load_availability(t.path());
        QCOMPARE(back.status, AvailabilityRead::Status::Ok);
        QCOMPARE(back.members.size(), size_t(3));
        // The Saturday windows come back in minutes: 06:00-09:00 is 360-540 and 18:00-23:00 is
        // 1080-1380, ordered by start.
        QCOMPARE(back.members[0].days[6], (std::vector<TimeWindow>{{360, 540}, {1080, 1380}}));

        // 閉じる writes nothing.
        a = t.open();
        // Reopening shows the saved, normalized text, so the window reloads from what was written.
        QCOMPARE(row_texts(g, 0)[6], QString("06:00-09:00/18:00-23:00"));
        type(g, 2, 3, "10:00-15:00");
        t.press(a, "closeButton");
        QVERIFY(!a->isVisible());
        // There are still three lines, so the 10:00-15:00 typed for ﾀﾅｶ was dropped.
        QCOMPARE(t.folder.get("kibou.dat").count('\n'), 3);
    }

    void bad_cells_are_refused() {
        const QByteArray before = cp932("佐藤１,,09:00-13:00,,,,,,4,12.5,2\r\n");
        // Each case types one bad cell next to a good change in row 0, column 1. It then expects
        // exactly one message, the window still open with the bad cell current, and the file
        // untouched. "9-17" lacks minutes, the pair 10:00-18:00/17:00-20:00 overlaps though each
        // half is valid, and 13 against 12.5 is a check across two fields that names both values.
        const struct {
            int row, column;
            const char* typed;
            const char* message;
        } cases[] = {
            {0, 2, "25:00-26:00",
             "山田～花子 の "
             "火曜日「25:00-26:00」は時間帯になりません。「09:00-17:00」のように入れて"
             "下さい（二つなら「18:00-23:00/06:00-09:00」、終わりは翌朝の 30:00 まで）。"
             "入らない曜日は空欄にします。"},
            {2, 6, "9-17",
             "ﾀﾅｶ の 土曜日「9-17」は時間帯になりません。「09:00-17:00」のように入れて下さい"
             "（二つなら「18:00-23:00/06:00-09:00」、終わりは翌朝の 30:00 まで）。"
             "入らない曜日は空欄にします。"},
            {0, 0, "10:00-18:00/17:00-20:00",
             "山田～花子 の 日曜日「10:00-18:00/17:00-20:00」は時間帯になりません。"
             "「09:00-17:00」のように入れて下さい（二つなら「18:00-23:00/06:00-09:00」、"
             "終わりは翌朝の 30:00 まで）。入らない曜日は空欄にします。"},
            {1, 7, "abc",
             "佐藤１ の 最少時間「abc」は 0～168 の時間で入れるか、空欄にして下さい。"},
            {1, 8, "200",
             "佐藤１ の 最多時間「200」は 0～168 の時間で入れるか、空欄にして下さい。"},
            {1, 7, "13", "佐藤１ の 最少時間 13 が 最多時間 12.5 を超えています。"},
            {1, 9, "8", "佐藤１ の 最多日数「8」は 0～7 の数で入れるか、空欄にして下さい。"},
        };
        for (const auto& c : cases) {
            // A fresh folder and window for each case, so no case sees the edits of the one
            // before.
            Started t(print_, before);
            ui::AvailabilityWindow* a = t.open();
            QTableWidget* g = a->grid();
            type(g, 0, 1, "09:00-17:00");  // a good cell changed as well
            type(g, c.row, c.column, QString::fromUtf8(c.typed));
            t.press(a, "decideButton");
            QCOMPARE(t.boxes.texts(), QStringList{QString::fromUtf8(c.message)});
            QVERIFY(a->isVisible());
            QCOMPARE(g->currentRow(), c.row);
            QCOMPARE(g->currentColumn(), c.column);
            QCOMPARE(t.folder.get("kibou.dat"), before);
        }
    }

    void a_write_that_fails_changes_nothing() {
        const QByteArray before = cp932("佐藤１,,09:00-13:00,,,,,,4,12.5,2\r\n");
        Started t(print_, before);
        ui::AvailabilityWindow* a = t.open();
        // ﾀﾅｶ has no line yet, so only a successful write would add one.
        type(a->grid(), 2, 0, "09:00-17:00");
        {
            // While fault lives, writes to kibou.dat fail. Leaving the block lets the second press
            // below succeed.
            text::testing::WriteFault fault(10, t.path());
            t.press(a, "decideButton");
        }
        // The error names the path with native separators.
        QCOMPARE(t.boxes.texts(),
                 QStringList{msg::kWriteFailed.arg(QDir::toNativeSeparators(t.path()))});
        QVERIFY(a->isVisible());
        QCOMPARE(t.folder.get("kibou.dat"), before);
        // The typed cell survives the failure, so pressing 決定 again needs no retyping.
        QCOMPARE(a->grid()->item(2, 0)->text(), QString("09:00-17:00"));
        // Once the disk takes writes again the same table is written.
        t.press(a, "decideButton");
        // ﾀﾅｶ's blank limits are written as 0, 168 and 7, the values a blank stands for.
        QCOMPARE(t.folder.get("kibou.dat"), cp932("佐藤１,,09:00-13:00,,,,,,4,12.5,2\r\n"
                                                  "ﾀﾅｶ,09:00-17:00,,,,,,,0,168,7\r\n"));
    }

    void csv_round_trip() {
        Started t(print_);
        ui::AvailabilityWindow* a = t.open();
        QTableWidget* g = a->grid();
        type(g, 0, 1, "09:00-17:00");
        type(g, 0, 7, "10");
        type(g, 1, 5, "22:00-30:00");
        type(g, 1, 9, "4");
        // The CSV goes to the folder root, while the suggested name points into files/.
        const QString csv = QDir(t.folder.root()).filePath("希望.csv");
        t.answer = csv;
        t.press(a, "exportCsvButton");
        // One save request, suggesting files/希望シフト.csv under the root, written with forward
        // slashes.
        QCOMPARE(t.asked, QStringList{"save " + t.folder.root() + "/files/希望シフト.csv"});
        QCOMPARE(t.boxes.texts(),
                 QStringList{"CSVファイルに保存しました。\n" + QDir::toNativeSeparators(csv)});
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Every registered member, blank rows as what blanks mean, so the sheet can be filled in.
        const QByteArray exported = cp932(
            "名前,日,月,火,水,木,金,土,最少時間,最多時間,最多日数\r\n"
            "山田～花子,,09:00-17:00,,,,,,10,168,7\r\n"
            "佐藤１,,,,,,22:00-30:00,,0,168,4\r\n"
            "ﾀﾅｶ,,,,,,,,0,168,7\r\n");
        QCOMPARE(f.readAll(), exported);
        f.close();
        // Exporting never creates kibou.dat.
        QVERIFY(!QFile::exists(t.path()));

        // Read back into an emptied table: the rows with the blanks' values filled in, nothing
        // written until 決定.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 10; ++c) type(g, r, c, QString());
        t.boxes.shown.clear();
        // answer still holds the CSV path, so the open chooser returns the file just exported. No
        // message means a clean import.
        t.press(a, "importCsvButton");
        QCOMPARE(t.boxes.texts(), QStringList{});
        QCOMPARE(row_texts(g, 0),
                 QStringList({"", "09:00-17:00", "", "", "", "", "", "10", "168", "7"}));
        QCOMPARE(row_texts(g, 1),
                 QStringList({"", "", "", "", "", "22:00-30:00", "", "0", "168", "4"}));
        // ﾀﾅｶ's exported 0,168,7 reads back as a blank row, while rows with a typed value show all
        // three limits.
        QCOMPARE(row_texts(g, 2), QStringList(10, QString()));
        QVERIFY(!QFile::exists(t.path()));
        t.press(a, "decideButton");
        // ﾀﾅｶ's blank row again produces no line.
        QCOMPARE(t.folder.get("kibou.dat"), cp932("山田～花子,,09:00-17:00,,,,,,10,168,7\r\n"
                                                  "佐藤１,,,,,,22:00-30:00,,0,168,4\r\n"));
        // Exported again: the same bytes.
        a = t.open();
        // The chooser returns the same path, so this export overwrites 希望.csv and must reproduce
        // exported exactly.
        t.press(a, "exportCsvButton");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), exported);
    }

    void bad_csv_is_refused_with_its_line() {
        Started t(print_);
        ui::AvailabilityWindow* a = t.open();
        QTableWidget* g = a->grid();
        // A marker cell that must survive every refused import, showing that a bad file changes
        // nothing.
        type(g, 0, 0, "09:00-17:00");
        const QString csv = QDir(t.folder.root()).filePath("bad.csv");
        const struct {
            QByteArray bytes;
            QString message;
        } cases[] = {
            {cp932("名前,日,月,火,水,木,金,土,最少時間,最多時間,最多日数\r\n"
                   "山田～花子,09:00-17:00\r\n"
                   "佐藤１,,,09:00-31:00\r\n"),
             "の 3 行目が読めません（火曜の「09:00-31:00」）。何も読み込んでいません。"},
            // No heading: the first member would be taken for it.
            {cp932("山田～花子,09:00-17:00\r\n"),
             "の 1 行目が読めません（見出しの行がありません）。何も読み込んでいません。"},
            {cp932("名前,日\r\n佐藤１,10:00-12:00\r\n\r\n佐藤１,11:00-12:00\r\n"),
             "の 4 行目が読めません（「佐藤１」が二度あります）。何も読み込んでいません。"},
        };
        for (const auto& c : cases) {
            QFile out(csv);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(c.bytes);
            out.close();
            t.boxes.shown.clear();
            t.answer = csv;
            t.press(a, "importCsvButton");
            QCOMPARE(t.boxes.texts(), QStringList{"CSVファイル「" + QDir::toNativeSeparators(csv) +
                                                  "」" + c.message});
            QCOMPARE(g->item(0, 0)->text(), QString("09:00-17:00"));
        }
        // A member the list does not have is told and not taken; the others are.
        QFile out(csv);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(cp932("名前\r\n鈴木,08:00-12:00\r\nﾀﾅｶ,,,08:00-12:00\r\n"));
        out.close();
        t.boxes.shown.clear();
        t.press(a, "importCsvButton");
        QCOMPARE(t.boxes.texts(),
                 QStringList{"登録されていないメンバーの行は読み込みませんでした: 鈴木"});
        // An accepted import replaces the whole table. The 山田～花子 marker is cleared although the
        // file has no line for that member.
        QCOMPARE(g->item(0, 0)->text(), QString());
        QCOMPARE(g->item(2, 2)->text(), QString("08:00-12:00"));
        // Importing writes nothing until 決定.
        QVERIFY(!QFile::exists(t.path()));
    }

    void a_damaged_file_is_told_and_left_alone() {
        // Plain ASCII bytes need no cp932 conversion; the 25:00 start is refused as in
        // bad_cells_are_refused.
        const QByteArray damaged = "x,25:00-26:00\r\n";
        Started t(print_, damaged);
        ui::AvailabilityWindow* a = t.open();
        // The message appears on opening, before any button is pressed.
        QCOMPARE(t.boxes.texts(),
                 QStringList{"希望シフトのファイル「" + QDir::toNativeSeparators(t.path()) +
                             "」の 1 行目が読めません（日曜の「25:00-26:00」）。"
                             "ファイルはそのまま残します。"});
        QCOMPARE(a->grid()->rowCount(), 3);
        // Every row starts blank; none is partly filled from the damaged file.
        for (int r = 0; r < 3; ++r) QCOMPARE(row_texts(a->grid(), r), QStringList(10, QString()));
        t.press(a, "closeButton");
        // Closing without 決定 leaves the damaged bytes as they were.
        QCOMPARE(t.folder.get("kibou.dat"), damaged);
    }

    void opened_from_the_member_dialog() {
        Started t(print_);
        t.w.open_member();
        ui::MemberDialog* m = t.w.member_dialog();
        QVERIFY(m && m->isVisible());
        auto* b = m->findChild<QPushButton*>("availabilityButton");
        QVERIFY(b && b->isVisible());
        QCOMPARE(b->text(), QString("希望シフト..."));
        // It overlaps nothing else of the dialog.
        for (QWidget* other : m->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != b && other->isVisible())
                QVERIFY2(!other->geometry().intersects(b->geometry()),
                         qPrintable(other->objectName()));
        }
        // The button must also lie wholly inside the dialog.
        QVERIFY(m->rect().contains(b->geometry()));
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(t.w.availability_window() && t.w.availability_window()->isVisible());
    }
};

QTEST_MAIN(AvailabilityWindowTest)
#include "availability_test.moc"
