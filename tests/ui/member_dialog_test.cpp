// The member dialog, driven through its own controls: registry operations with their roster
// follow-up, the pay grid and band frame, the printed list and the checks on closing. After
// every operation the working files must be what a fresh start reads back.

#include "ui/member_dialog/member_dialog.h"

#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

#include "core/data_files.h"
#include "core/member_ops.h"
#include "core/pay_info.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "text/text_file.h"
#include "typing.h"
#include "ui/common/fonts.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;
using ui::Answer;
using ui::Buttons;
using ui::Icon;

namespace {

// Drives the member dialog through its own buttons, lists and edits, and checks the message boxes,
// on-screen lists, in-memory Session and files that each operation leaves behind. Open is the
// harness: it copies a fixture, loads a Session that must raise no warning, snapshots the member
// files and shows a MemberDialog whose view-reset callback is counted. Scripted answers are queued
// on boxes before the click that asks for them. unchanged compares one file with its snapshot,
// while files_match checks that the files hold the serialised state and that a fresh load returns
// the same registry and roster. kMemberFiles is the set of files both checks cover.
const DataFile kMemberFiles[] = {DataFile::Mem, DataFile::Jyoho, DataFile::Yobimem, DataFile::Time,
                                 DataFile::Teabua};

// One dialog on a temporary copy of a fixture folder.
struct Open {
    TestFolder folder;
    std::unique_ptr<Session> s;
    ScriptedBoxes boxes;
    test::ScriptedPreview preview{boxes};
    int reset_view_calls = 0;
    std::unique_ptr<ui::MemberDialog> w;
    QHash<QString, QByteArray> before;  // the files as the dialog found them

    // prepare edits the copied files before the session reads them. adjust edits the loaded
    // session in memory only, so the snapshot still holds the files exactly as they were copied.
    Open(const QString& fixture, io::PrintTarget& print,
         const std::function<void(TestFolder&)>& prepare = {},
         const std::function<void(Session&)>& adjust = {}) {
        folder.copy_fixture(fixture);
        if (prepare) prepare(folder);
        s = std::make_unique<Session>(ProgramFolder(folder.root()));
        // Any start-up warning fails the test. QFAIL returns only from the lambda, so the
        // constructor itself carries on.
        load_all(*s, [](const QString& t) { QFAIL(qPrintable("start-up warning: " + t)); });
        if (adjust) adjust(*s);
        // The snapshot is taken before the dialog exists, so any write the dialog makes while
        // opening counts as a change.
        for (DataFile f : kMemberFiles) before[file_name(f)] = folder.get(file_name(f));
        // The callback only increments reset_view_calls. Tests use the count to tell whether an
        // operation asked for a view reset.
        w = std::make_unique<ui::MemberDialog>(ui::Context{*s, boxes, print, preview},
                                               [this] { ++reset_view_calls; });
        w->show();
    }

    template <class T>
    T* get(const QString& name) const {
        T* c = w->findChild<T*>(name);
        // qFatal aborts the whole run. QtTest's QVERIFY returns without a value, so it cannot be
        // used in a function that returns a pointer.
        if (!c) qFatal("missing control %s", qPrintable(name));
        return c;
    }
    void click(const QString& name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    QString text(const QString& name) const { return get<QLineEdit>(name)->text(); }
    // setText sends no key events and emits no textEdited signal.
    void type(const QString& name, const QString& t) { get<QLineEdit>(name)->setText(t); }
    // Selecting a list row is how every test picks the member for change, rename, delete or move.
    void select(int row) { get<QListWidget>("memberList")->setCurrentRow(row); }
    QStringList items(const QString& list) const {
        QStringList out;
        const auto* l = get<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    // Returns the edit's base palette colour. The tests use it to see grey read-only cells and
    // marked entries.
    QColor base(const QString& name) const {
        return get<QLineEdit>(name)->palette().color(QPalette::Base);
    }
    bool unchanged(DataFile f) const { return folder.get(file_name(f)) == before[file_name(f)]; }
};

// The files on disk are the bytes of the current state, and a fresh start reads that state back.
bool files_match(const Open& o) {
    // Returns false instead of failing, so callers wrap it in QVERIFY. A byte mismatch also names
    // the first differing file through qWarning.
    const Session& s = *o.s;
    for (DataFile f : kMemberFiles) {
        if (o.folder.get(file_name(f)) != file_bytes(s, f)) {
            qWarning("%s differs from the state", qPrintable(file_name(f)));
            return false;
        }
    }
    // Second stage: a fresh Session on the same folder must load without warnings and agree with
    // the live one.
    Session fresh{ProgramFolder(o.folder.root())};
    QStringList warnings;
    load_all(fresh, [&](const QString& t) { warnings << t; });
    if (!warnings.isEmpty()) return false;
    const MemberRegistry &a = s.members, &b = fresh.members;
    if (a.count != b.count || !(a.bands == b.bands)) return false;
    // Names and pay strings are compared only up to count.
    for (int i = 0; i < a.count; ++i) {
        if (a.names[i] != b.names[i] || a.pay_strings[i] != b.pay_strings[i]) return false;
    }
    return s.roster.line_names == fresh.roster.line_names &&
           s.roster.period_times == fresh.roster.period_times &&
           s.roster.line_allowances == fresh.roster.line_allowances &&
           s.roster.line_sales == fresh.roster.line_sales;
}

// Text is compared first, so a wrong box reports its text before its title, buttons or icon. The
// icon defaults to Warning.
void expect_box(const test::ShownBox& b, const QString& title, const QString& text, Buttons buttons,
                Icon icon = Icon::Warning) {
    QCOMPARE(b.text, text);
    QCOMPARE(b.title, title);
    QVERIFY(b.buttons == buttons);
    QVERIFY(b.icon == icon);
}

QStringList pdfs_in(const QString& folder) {
    QStringList found;
    // Subfolders are searched as well.
    QDirIterator it(folder, {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    return found;
}

}  // namespace

class MemberDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir print_dir_;
    // print_dir_ is declared first and members are built in declaration order, so the temporary
    // folder exists before print_ takes its path.
    io::PrintTarget print_{ProgramFolder(print_dir_.path())};

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        // Font substitutes are installed once, for the font-family check in the layout test.
        ui::install_font_substitutes();
        print_.set_pdf_only(true);
    }

    void layout_names_and_placement() {
        Open o("base", print_);
        QCOMPARE(o.w->objectName(), QString("memberDialog"));
        QCOMPARE(o.w->windowTitle(), QString("メンバーの登録"));
        QVERIFY(!o.w->isModal());
        // Every named control must exist. Ten rows of six grid controls are added below, and four
        // lists for each of the two bands.
        QStringList names = {"nameEdit",
                             "pageRangeEdit",
                             "premiumRateEdit",
                             "overtimeThresholdEdit",
                             "memberList",
                             "payList",
                             "closeButton",
                             "registerButton",
                             "selectForChangeButton",
                             "deleteButton",
                             "renameButton",
                             "updatePayButton",
                             "nextPageButton",
                             "previousPageButton",
                             "updateBandsButton",
                             "printButton",
                             "moveButton"};
        for (int i = 0; i < 10; ++i) {
            for (const char* n : {"rowNameEdit", "payTypeList", "basePayEdit", "overtimePayEdit",
                                  "earlyPayEdit", "latePayEdit"}) {
                names << QString("%1_%2").arg(n).arg(i);
            }
        }
        for (const char* band : {"early", "late"}) {
            for (const char* list :
                 {"StartHourList", "EndHourList", "StartMinuteList", "EndMinuteList"}) {
                names << QString(band) + list;
            }
        }
        for (const QString& n : names) QVERIFY2(o.w->findChild<QWidget*>(n), qPrintable(n));
        QCOMPARE(o.get<QPushButton>("selectForChangeButton")->text(), QString(" 変更選択"));
        QCOMPARE(o.get<QPushButton>("nextPageButton")->text(), QString("次のﾒﾝﾊﾞｰ"));
        QCOMPARE(o.get<QComboBox>("payTypeList_0")->itemText(3), QString("　日給"));
        QCOMPARE(o.get<QComboBox>("lateStartHourList")->itemText(14), QString("　０６"));
        QCOMPARE(o.get<QComboBox>("lateEndHourList")->itemText(16), QString("　１０"));
        QCOMPARE(o.get<QComboBox>("lateEndMinuteList")->itemText(3), QString("４５"));
        // QFontInfo compares the families actually resolved, so a substituted gothic font still
        // matches.
        QCOMPARE(QFontInfo(o.get<QListWidget>("payList")->font()).family(),
                 QFontInfo(ui::make_font(ui::kGothic, 9)).family());

        // No two controls in one frame overlap; every control lies inside its parent.
        QList<QWidget*> parents = o.w->findChildren<QWidget*>();
        parents << o.w.get();
        for (QWidget* parent : parents) {
            // Only the dialog itself and its group boxes are checked as frames. Children of any
            // other widget are skipped.
            if (parent != o.w.get() && !qobject_cast<QGroupBox*>(parent)) continue;
            QList<QWidget*> kids = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            // Each direct child must lie inside its frame. Every pair of children is tested once
            // for overlap, because j starts at i + 1.
            for (int i = 0; i < kids.size(); ++i) {
                QVERIFY2(
                    parent->rect().contains(kids[i]->geometry()),
                    qPrintable(kids[i]->objectName() + " " + kids[i]->property("text").toString()));
                for (int j = i + 1; j < kids.size(); ++j) {
                    QVERIFY2(
                        !kids[i]->geometry().intersects(kids[j]->geometry()),
                        qPrintable(kids[i]->property("text").toString() + kids[i]->objectName() +
                                   " / " + kids[j]->property("text").toString() +
                                   kids[j]->objectName()));
                }
            }
        }
        // The dialog must be centred on the available screen area within one pixel, which allows
        // for rounding on odd sizes.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(qAbs(o.w->geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(o.w->geometry().center().y() - screen.center().y()) <= 1);
    }

    void load_fills_lists_grid_and_bands() {
        Open o("base", print_);
        QCOMPARE(o.items("memberList"), (QStringList{"山田～花子", "佐藤１", "ﾀﾅｶ"}));
        QCOMPARE(o.items("payList"),
                 (QStringList{o.s->members.pay_strings[0], o.s->members.pay_strings[1],
                              o.s->members.pay_strings[2]}));
        // A page holds ten rows. The one-digit start is padded with a space.
        QCOMPARE(o.text("pageRangeEdit"), QString(" 1～10人目"));
        QCOMPARE(o.text("rowNameEdit_1"), QString("佐藤１"));
        QCOMPARE(o.get<QComboBox>("payTypeList_1")->currentIndex(), int(kDaily));
        QCOMPARE(o.get<QComboBox>("payTypeList_2")->currentIndex(), int(kFixed));
        QCOMPARE(o.text("basePayEdit_2"), QString("200000"));
        QCOMPARE(o.text("latePayEdit_0"), QString("1300"));
        // Rows past the three members stay empty, and their pay cells are disabled.
        QCOMPARE(o.text("rowNameEdit_3"), QString());
        QVERIFY(!o.get<QLineEdit>("basePayEdit_3")->isEnabled());
        QCOMPARE(o.text("overtimeThresholdEdit"), QString("8"));
        QCOMPARE(o.text("premiumRateEdit"), QString("1.25"));
        // 06:00～08:00, 22:00～06:00
        const struct {
            const char* list;
            int index;
        } lists[] = {{"earlyStartHourList", 6},   {"earlyEndHourList", 8},
                     {"earlyStartMinuteList", 0}, {"earlyEndMinuteList", 0},
                     {"lateStartHourList", 6},    {"lateEndHourList", 12},
                     {"lateStartMinuteList", 0},  {"lateEndMinuteList", 0}};
        // The early hour lists start at 0, so index 6 is 06:00. The late start list begins at 16,
        // so index 6 is 22. The late end list begins at 18, so index 12 is 06 the next morning.
        for (const auto& l : lists) QCOMPARE(o.get<QComboBox>(l.list)->currentIndex(), l.index);
        // By rate: the overtime cells are grey and read-only, the premium is editable.
        QVERIFY(o.get<QLineEdit>("overtimePayEdit_0")->isReadOnly());
        QCOMPARE(o.base("overtimePayEdit_0"), QColor(224, 224, 224));
        QCOMPARE(o.base("rowNameEdit_0"), QColor(224, 224, 224));
        QVERIFY(!o.get<QLineEdit>("premiumRateEdit")->isReadOnly());
        QVERIFY(o.get<QLabel>("premiumLabel")->isEnabled());
    }

    void register_normalises_and_refuses_a_four_character_clash() {
        Open o("base", print_);
        o.type("nameEdit", "山田～花子様");  // the first four are those of 山田～花子
        o.click("registerButton");
        QCOMPARE(o.boxes.shown.size(), 1);
        expect_box(o.boxes.shown[0], "注意",
                   "山田～花子さんと名前が同じです。４文字までを違う文字にして下さい。",
                   Buttons::Ok);
        QCOMPARE(o.items("memberList").size(), 3);
        // A refused registration writes nothing.
        for (DataFile f : kMemberFiles) QVERIFY(o.unchanged(f));

        // The name is trimmed and its letters and spaces are made full-width. Half-width kana with
        // voicing marks are joined, so ｶﾞ becomes ガ.
        o.type("nameEdit", "  Sato ｶﾞﾝ ");
        o.click("registerButton");
        // The box count stays at 1: the successful registration raises no message.
        QCOMPARE(o.boxes.shown.size(), 1);
        QCOMPARE(o.items("memberList").last(), QString("Ｓａｔｏ　ガン"));
        // A pay string starts with a six-character name field: the first four characters of the
        // name, padded with ・. Two names sharing those four characters would give the same field,
        // which is the four-character clash refused above.
        QCOMPARE(o.items("payList").last(), QString("Ｓａｔｏ・・"));
        QCOMPARE(o.s->members.count, 4);
        QCOMPARE(o.text("nameEdit"), QString());
        // The new member takes the next free grid row, hourly and with no base pay yet.
        QCOMPARE(o.text("rowNameEdit_3"), QString("Ｓａｔｏ　ガン"));
        QCOMPARE(o.get<QComboBox>("payTypeList_3")->currentIndex(), int(kHourly));
        QCOMPARE(o.text("basePayEdit_3"), QString());
        QVERIFY(files_match(o));
    }

    // A character no working file can hold is refused by name: the lists, the registry and the
    // files stay as they were and the typed text stays for correcting. Names the files can hold
    // (half-width kana made full-width, ～ ― ・) are stored and read back the same.
    void names_the_files_cannot_hold_are_refused() {
        Open o("base", print_);
        // A copy of the registry, used to show that three refusals leave it untouched.
        const MemberRegistry before = o.s->members;
        o.type("nameEdit", "张伟");
        o.click("registerButton");
        // Rename works from the list selection alone, without pressing selectForChangeButton.
        o.select(1);
        o.type("nameEdit", " 𠮷田 ");
        o.click("renameButton");
        o.type("nameEdit", "Müller");
        o.click("registerButton");
        QCOMPARE(o.boxes.shown.size(), 3);
        expect_box(o.boxes.shown[0], "注意",
                   "名前に使えない文字「张」が入っています。この文字はデータファイルに保存できま"
                   "せん。別の文字に書き換えて下さい。",
                   Buttons::Ok);
        expect_box(o.boxes.shown[1], "注意",
                   "名前に使えない文字「𠮷」が入っています。この文字はデータファイルに保存できま"
                   "せん。別の文字に書き換えて下さい。",
                   Buttons::Ok);
        // The third box is checked against the message template instead of the spelled-out text.
        QCOMPARE(o.boxes.shown[2].text, msg::kUnstorableCharacter.arg("ü"));
        // The refused text stays in the edit for correcting.
        QCOMPARE(o.text("nameEdit"), QString("Müller"));
        QCOMPARE(o.items("memberList"), (QStringList{"山田～花子", "佐藤１", "ﾀﾅｶ"}));
        QCOMPARE(o.s->members.names, before.names);
        QCOMPARE(o.s->members.pay_strings, before.pay_strings);
        QCOMPARE(o.s->members.count, 3);
        QCOMPARE(o.reset_view_calls, 0);
        for (DataFile f : kMemberFiles) QVERIFY(o.unchanged(f));

        // Half-width ･ becomes ・ and the kana are joined. ― and ～ pass through unchanged.
        o.type("nameEdit", "ｶﾞﾝﾊﾟ･―～");
        o.click("registerButton");
        QCOMPARE(o.items("memberList").last(), QString("ガンパ・―～"));
        QVERIFY(files_match(o));
        o.select(3);
        o.click("selectForChangeButton");
        o.type("nameEdit", "ﾊﾟﾝ〜ﾀﾞ");  // the input method's wave dash
        o.click("renameButton");        // the roster question: No
        QCOMPARE(o.boxes.shown.size(), 4);
        QCOMPARE(o.boxes.shown[3].text, msg::kRenameInRoster);
        // The typed wave dash 〜 is stored as ～.
        QCOMPARE(o.items("memberList").last(), QString("パン～ダ"));
        // Four characters fill four of the six name-field places, so two ・ follow.
        QCOMPARE(o.s->members.pay_strings[3], QString("パン～ダ・・"));
        QVERIFY(files_match(o));
    }

    void registering_a_31st_member_is_refused_until_one_is_deleted() {
        // The full fixture already holds 30 members.
        Open o("full", print_);
        o.type("nameEdit", "新人");
        o.click("registerButton");
        QCOMPARE(o.boxes.texts(), QStringList{msg::kTooManyMembers});
        QCOMPARE(o.s->members.count, 30);
        for (DataFile f : kMemberFiles) QVERIFY(o.unchanged(f));

        o.select(29);
        // Answers are used in the order the boxes ask: Ok to the delete confirmation, then No to
        // removing the name from the roster.
        o.boxes.queue(Answer::Ok);
        o.boxes.queue(Answer::No);
        o.click("deleteButton");
        QCOMPARE(o.s->members.count, 29);
        // After the last member is deleted the dialog stays on the last page. A two-digit start
        // carries no padding space.
        QCOMPARE(o.text("pageRangeEdit"), QString("21～30人目"));
        QCOMPARE(o.reset_view_calls, 0);
        QVERIFY(o.unchanged(DataFile::Yobimem));  // No: the roster keeps the name
        QVERIFY(files_match(o));

        o.type("nameEdit", "新人");
        o.click("registerButton");
        // Three boxes in all: the refusal and the two delete questions. The successful
        // registration adds none.
        QCOMPARE(o.boxes.shown.size(), 3);
        QCOMPARE(o.s->members.count, 30);
        // The new member fills the freed 30th place, which is row 9 of the last page.
        QCOMPARE(o.text("rowNameEdit_9"), QString("新人"));
        QVERIFY(files_match(o));
    }

    void rename_follows_exact_names_in_the_roster_data() {
        // Data rows for the test below, which QtTest pairs with it through the _data suffix. yes
        // answers the roster question. The second name keeps the member's own first four
        // characters.
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("name");
        QTest::newRow("Yes") << true << "山田～華子";
        QTest::newRow("No, keeping its own first four") << false << "山田～花子様";
    }

    void rename_follows_exact_names_in_the_roster() {
        QFETCH(bool, yes);
        QFETCH(QString, name);
        // Slot 5 holds another person with the same first four characters.
        Open o("base", print_, [](TestFolder& f) {
            QStringList names = test::cp932_lines(f.get("yobimem.dat"));
            names[5] = "山田～花子二";
            names[20] = "山田～花子";
            f.put_lines("yobimem.dat", names);
        });
        const QString old_pay = o.s->members.pay_strings[0];
        o.select(0);
        o.click("selectForChangeButton");
        QCOMPARE(o.text("nameEdit"), QString("山田～花子"));
        o.type("nameEdit", name);
        // Only the roster question is asked, so one queued answer is enough.
        o.boxes.queue(yes ? Answer::Yes : Answer::No);
        o.click("renameButton");
        QCOMPARE(o.boxes.shown.size(), 1);
        expect_box(o.boxes.shown[0], "確認", "シフト勤務表の名前も変更しますか？", Buttons::YesNo);

        QCOMPARE(o.s->members.names[0], name);
        QCOMPARE(o.items("memberList")[0], name);
        // Only the six-character name field is replaced. The pay details from character 6 onwards
        // are kept.
        QCOMPARE(o.s->members.pay_strings[0], name_field(name) + old_pay.mid(6));
        QCOMPARE(o.items("payList")[0], o.s->members.pay_strings[0]);
        const QString kept = yes ? name : QString("山田～花子");
        // On Yes every exact match changes, here slots 0 and 20, while slot 5 never changes. Only
        // Yes touches yobimem.dat and calls the view reset.
        QCOMPARE(o.s->roster.line_names[0], kept);
        QCOMPARE(o.s->roster.line_names[20], kept);
        QCOMPARE(o.s->roster.line_names[5], QString("山田～花子二"));
        QCOMPARE(o.reset_view_calls, yes ? 1 : 0);
        QCOMPARE(o.unchanged(DataFile::Yobimem), !yes);
        QCOMPARE(o.text("nameEdit"), QString());
        QVERIFY(files_match(o));
    }

    void delete_with_yes_empties_the_slots_but_keeps_allowance_and_sales() {
        Open o("base", print_);
        QCOMPARE(o.s->roster.line_names[0], QString("山田～花子"));
        QCOMPARE(o.s->roster.start(0, 0, 1), 7.5f);
        o.select(0);
        // Cancel on the delete confirmation leaves everything as it was.
        o.boxes.queue(Answer::Cancel);
        o.click("deleteButton");
        QCOMPARE(o.s->members.count, 3);
        for (DataFile f : kMemberFiles) QVERIFY(o.unchanged(f));

        o.boxes.queue(Answer::Ok);
        o.boxes.queue(Answer::Yes);
        o.click("deleteButton");
        // Box 0 is the cancelled confirmation from above.
        QCOMPARE(o.boxes.shown.size(), 3);
        expect_box(o.boxes.shown[1], "注意", "削除しても大丈夫ですか？", Buttons::OkCancel);
        expect_box(o.boxes.shown[2], "確認", "シフト勤務表の名前も削除しますか？", Buttons::YesNo);
        QCOMPARE(o.items("memberList"), (QStringList{"佐藤１", "ﾀﾅｶ"}));
        // The later members move up one row.
        QCOMPARE(o.text("rowNameEdit_0"), QString("佐藤１"));
        QCOMPARE(o.s->roster.line_names[0], QString());
        for (int k = 1; k <= kPeriods; ++k) {
            QCOMPARE(o.s->roster.start(0, 0, k), 0.0f);
            QCOMPARE(o.s->roster.end(0, 0, k), 0.0f);
        }
        QCOMPARE(o.s->roster.line_allowances[0], 1000.0f);
        QCOMPARE(o.s->roster.line_sales[0], 5000.0f);
        QCOMPARE(o.s->roster.start(0, 8, 2), 22.0f);  // 佐藤１ keeps the periods
        QCOMPARE(o.reset_view_calls, 1);
        QVERIFY(!o.unchanged(DataFile::Time));
        QVERIFY(o.unchanged(DataFile::Teabua));
        QVERIFY(files_match(o));
    }

    void operations_without_a_selection_are_refused() {
        Open o("base", print_);
        o.type("nameEdit", "新人");
        const struct {
            const char* button;
            QString message;
        } cases[] = {{"selectForChangeButton", msg::kNoChangeSelected},
                     {"renameButton", msg::kNoRenameSelected},
                     {"deleteButton", msg::kNoDeleteSelected},
                     {"moveButton", msg::kNoMoveSelected}};
        for (const auto& c : cases) {
            // Cleared before each click, so exactly one message per button is seen.
            o.boxes.shown.clear();
            o.click(c.button);
            QCOMPARE(o.boxes.texts(), QStringList{c.message});
        }
        o.boxes.shown.clear();
        // A name of only spaces counts as no name, both for registering and for renaming.
        o.type("nameEdit", " ");
        o.click("registerButton");
        o.select(0);
        o.click("renameButton");
        QCOMPARE(o.boxes.texts(), (QStringList{msg::kNoNameToRegister, msg::kNoNameToRename}));
        for (DataFile f : kMemberFiles) QVERIFY(o.unchanged(f));
    }

    void moving_member_26_to_the_top_shows_page_0() {
        Open o("full", print_);
        // Two page steps reach 21～30, where member 26 is row 5 (index 25).
        o.click("nextPageButton");
        o.click("nextPageButton");
        QCOMPARE(o.text("pageRangeEdit"), QString("21～30人目"));
        QCOMPARE(o.text("rowNameEdit_5"), QString("メンバー26"));
        const QString pay26 = o.s->members.pay_strings[25];
        o.select(25);
        o.boxes.shown.clear();
        o.boxes.queue(Answer::Ok);
        o.click("moveButton");
        // value(0) returns an empty box if none was shown, so the comparison fails instead of
        // indexing out of range.
        expect_box(o.boxes.shown.value(0), "注意", "一番上に移動します。いいですか？",
                   Buttons::OkCancel);
        // After the move the dialog shows the first page.
        QCOMPARE(o.text("pageRangeEdit"), QString(" 1～10人目"));
        QCOMPARE(o.text("rowNameEdit_0"), QString("メンバー26"));
        QCOMPARE(o.text("rowNameEdit_1"), QString("メンバー01"));
        QCOMPARE(o.items("memberList")[0], QString("メンバー26"));
        // Members 1 to 25 shift down one place. From member 27 on, the indices are unchanged.
        QCOMPARE(o.items("memberList")[26], QString("メンバー27"));
        QCOMPARE(o.items("payList")[0], pay26);
        QCOMPARE(o.reset_view_calls, 0);
        // A move changes only the order, so the roster file and the view reset are left alone.
        QVERIFY(o.unchanged(DataFile::Yobimem));
        QVERIFY(files_match(o));
    }

    void worked_example_with_cancel_forces_the_defaults() {
        Open o("base", print_);
        o.type("overtimePayEdit_0", "1");  // by rate a typed overtime rate is replaced
        // ﾀﾅｶ's row becomes hourly with a base of 4, below the 10 the check accepts, and an empty
        // early pay.
        o.get<QComboBox>("payTypeList_2")->setCurrentIndex(kHourly);
        o.type("basePayEdit_2", "4");
        o.type("earlyPayEdit_2", "");
        // Cancel takes the forced defaults instead of re-entering the value.
        o.boxes.queue(Answer::Cancel);
        o.click("updatePayButton");
        QCOMPARE(o.boxes.shown.size(), 2);
        expect_box(o.boxes.shown[0], "注意",
                   "ﾀﾅｶさんの基本給の設定があっていません。(10～5000円が有効です。)\n  \n"
                   "OK=再入力。  ｷｬﾝｾﾙ=無視して進む。(強制的に規定値が入力されます。)",
                   Buttons::OkCancel);
        expect_box(o.boxes.shown[1], "確認",
                   "入力エラーの値は、強制的に、固定給の場合は150000円、時給の場合は600円、\n  \n"
                   "日給の場合は6000円、時間外は750円に設定しました。",
                   Buttons::Ok);
        // By rate, overtime is base × premium: 1000 × 1.25 = 1250.
        QCOMPARE(o.text("overtimePayEdit_0"), QString("1250"));
        QCOMPARE(o.text("overtimePayEdit_1"), QString("1250"));  // daily 8000 ÷ 8 × 1.25
        // Base pay is zero-padded to six digits, the other amounts to four.
        QCOMPARE(o.text("basePayEdit_2"), QString("000600"));
        QCOMPARE(o.text("overtimePayEdit_2"), QString("0750"));
        QCOMPARE(o.text("earlyPayEdit_2"), QString("0600"));
        // The pay string is laid out as the six-character name field, then the pay type with two
        // full-width spaces, then the six-digit base. The four-digit overtime, early and late
        // amounts follow, each after a full-width space.
        QCOMPARE(o.s->members.pay_strings[0],
                 QString("山田～花・・時給　　001000　1250　1100　1300"));
        QCOMPARE(o.s->members.pay_strings[1],
                 QString("佐藤１・・・日給　　008000　1250　0000　0000"));
        QCOMPARE(o.s->members.pay_strings[2], QString("ﾀﾅｶ・・・時給　　000600　0750　0600　0600"));
        QCOMPARE(o.items("payList")[2], o.s->members.pay_strings[2]);
        QVERIFY(files_match(o));
    }

    void re_entry_marks_the_cell_and_writes_nothing_by_amount() {
        // Set only in memory after loading. Mode 1 makes the overtime cells editable and locks the
        // premium.
        Open o("base", print_, {}, [](Session& s) { s.options.overtime_mode = 1; });
        QVERIFY(!o.get<QLineEdit>("overtimePayEdit_0")->isReadOnly());
        QCOMPARE(o.base("overtimePayEdit_0"), QColor(Qt::white));
        QVERIFY(o.get<QLineEdit>("premiumRateEdit")->isReadOnly());
        QCOMPARE(o.base("premiumRateEdit"), QColor(224, 224, 224));
        QVERIFY(!o.get<QLabel>("premiumUnitLabel")->isEnabled());

        o.type("overtimePayEdit_0", "900");  // below the base of 1000
        // Ok means re-enter: the cell is marked and nothing is written.
        o.boxes.queue(Answer::Ok);
        o.click("updatePayButton");
        QCOMPARE(o.boxes.shown.size(), 1);
        QVERIFY(o.boxes.shown[0].text.startsWith(
            "山田～花子さんの時間外の設定があっていません。(10～9999円が有効です。"
            "また、基本給より低くは設定出来ません。)"));
        QCOMPARE(o.base("overtimePayEdit_0"), QColor(255, 128, 128));
        QCOMPARE(o.text("overtimePayEdit_0"), QString("900"));
        QVERIFY(o.unchanged(DataFile::Jyoho));

        // The grid colours come back with the next operation; 9999 is accepted.
        o.type("overtimePayEdit_0", "9999");
        o.click("updatePayButton");
        // 9999 raises no box, so the count stays at 1.
        QCOMPARE(o.boxes.shown.size(), 1);
        QCOMPARE(o.base("overtimePayEdit_0"), QColor(Qt::white));
        QCOMPARE(o.s->members.pay_strings[0],
                 QString("山田～花・・時給　　001000　9999　1100　1300"));
        QVERIFY(files_match(o));

        // Three members fit on one page, so there is no next page.
        o.click("nextPageButton");
        QCOMPARE(o.boxes.texts().last(), msg::kNoNextPage);
    }

    void band_check_messages_and_defaults() {
        Open o("base", print_);
        // 4.5 is outside the five-to-eight-hour range.
        o.type("overtimeThresholdEdit", "4.5");
        o.get<QComboBox>("earlyStartHourList")->setCurrentIndex(-1);  // not examined after code 1
        o.click("updateBandsButton");
        QCOMPARE(o.boxes.shown.size(), 2);
        expect_box(o.boxes.shown[0], "注意",
                   "～以上が時間外の設定が間違っています。５～８時間の範囲で設定して下さい。",
                   Buttons::Ok);
        // The page update that follows finds the early band unset.
        QCOMPARE(o.boxes.shown[1].text, QString("早朝時間帯の設定がされていません。"));
        // The threshold falls back to 8 both in the edit and in the registry.
        QCOMPARE(o.text("overtimeThresholdEdit"), QString("8"));
        QCOMPARE(o.s->members.bands.overtime_threshold, 8.0f);
        QCOMPARE(o.get<QComboBox>("earlyEndHourList")->currentIndex(), 6);  // reset to 00:00～06:00
        QVERIFY(files_match(o));

        // 06:00～18:00 on the late-night lists.
        o.boxes.shown.clear();
        // Start index 14 is 06:00 and end index 0 is 18:00, so the end comes before the start.
        o.get<QComboBox>("lateStartHourList")->setCurrentIndex(14);
        o.get<QComboBox>("lateEndHourList")->setCurrentIndex(0);
        // Full-width digits are accepted, and the value is shown back as 2.5.
        o.type("premiumRateEdit", "２．５");
        o.click("updateBandsButton");
        QCOMPARE(
            o.boxes.texts(),
            QStringList{
                "深夜時間帯の設定が間違っています。終了時間は開始時間より遅く設定して下さい。"});
        QCOMPARE(o.get<QComboBox>("lateStartHourList")->currentIndex(), 6);
        QCOMPARE(o.get<QComboBox>("lateEndHourList")->currentIndex(), 12);
        QCOMPARE(o.s->members.bands, (Bands{8, 2.5f, 0, 6, 22, 6}));
        QCOMPARE(o.text("premiumRateEdit"), QString("2.5"));
        // The premium reached the pay strings through the page update: 1000 × 2.5.
        QCOMPARE(o.s->members.pay_strings[0],
                 QString("山田～花・・時給　　001000　2500　1100　1300"));
        QVERIFY(files_match(o));
    }

    void band_lists_take_typed_hours() {
        Open o("base", print_);
        const struct {
            const char* list;
            const char* typed;
            int index;
        } cases[] = {
            {"earlyStartHourList", "6", 6},    // early start "　０６"
            {"earlyEndHourList", "１２", 12},  // early end
            {"lateStartHourList", "22", 6},    // late start "　２２" on the 16..30 scale
            {"lateEndHourList", "６", 12},     // late end "　０６" the next morning
            {"lateStartMinuteList", "45", 3},  // minutes
        };
        for (const auto& c : cases) {
            // Each list is reset to index 0, so the typed keys alone choose the item.
            auto* list = o.get<QComboBox>(c.list);
            list->setCurrentIndex(0);
            // Typed text matches the hour an item shows, in half-width or full-width digits. On
            // the late start list, 22 finds index 6.
            test::type_keys(list, QString::fromUtf8(c.typed));
            QCOMPARE(list->currentIndex(), c.index);
            // Waiting past the keyboard search interval makes "x" start a new search. It matches
            // no item, so the selection stays.
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
            QTest::keyClicks(list, "x");
            QCOMPARE(list->currentIndex(), c.index);
        }
    }

    void band_update_rechecks_every_page() {
        Open o("full", print_);  // premium 1.3, threshold 7.5; the strings hold 1250
        // Index 13 on the late end list is 07:00.
        o.get<QComboBox>("lateEndHourList")->setCurrentIndex(13);  // late-night end 07:00
        o.click("updateBandsButton");
        // No box is raised, because the new band is valid.
        QCOMPARE(o.boxes.shown.size(), 0);
        QCOMPARE(o.text("pageRangeEdit"), QString(" 1～10人目"));
        QCOMPARE(o.s->members.bands.late_end, 7.0f);
        // All 30 members are checked, not only the ten on the page shown.
        for (int e = 0; e < 30; ++e) {
            // Rounded half up to a whole number: for e = 5, 1005 × 1.3 = 1306.5, and (13065 + 5) /
            // 10 = 1307 in integer division.
            const int overtime = (13 * (1000 + e) + 5) / 10;  // (1000 + e) × 1.3, half up
            // Characters 17 to 20 are the overtime field: 6 for the name field, 4 for the pay type
            // and its spaces, 6 for the base, then one space.
            QCOMPARE(o.s->members.pay_strings[e].mid(17, 4), QString::number(overtime));
        }
        QVERIFY(files_match(o));
    }

    void closing_asks_about_missing_pay_information() {
        Open o("base", print_);
        o.type("nameEdit", "新人");
        // The new member has no pay details, which the closing check finds.
        o.click("registerButton");
        o.boxes.queue(Answer::No);
        // Escape goes through the same closing check, and No keeps the dialog open.
        QTest::keyClick(o.w.get(), Qt::Key_Escape);
        QVERIFY(o.w->isVisible());
        QCOMPARE(o.boxes.shown.size(), 1);
        expect_box(o.boxes.shown[0], "注意",
                   "情報に入力漏れ、入力ミスがあります。入力し直すか、「更新」をクリックして確認し"
                   "て下さい。\n"
                   "「次のﾒﾝﾊﾞｰ」、「前のﾒﾝﾊﾞｰ」もクリックして確認してみて下さい。\n"
                   "それでも終了しますか？",
                   Buttons::YesNo);

        // Yes closes the dialog anyway, and a third box follows with a warning.
        o.boxes.queue(Answer::Yes);
        o.click("closeButton");
        QVERIFY(!o.w->isVisible());
        QCOMPARE(o.boxes.shown.size(), 3);
        expect_box(o.boxes.shown[2], "注意",
                   "情報にミスがあるため、集計データは、一部、保証されません。注意して下さい。",
                   Buttons::Ok);
        // The new member's pay string holds only the name field.
        QCOMPARE(o.s->members.pay_strings[3], QString("新人・・・・"));
        QVERIFY(files_match(o));

        // With every member's information complete the dialog closes without a word.
        Open done("base", print_);
        done.click("closeButton");
        QVERIFY(!done.w->isVisible());
        QVERIFY(done.boxes.shown.isEmpty());
    }

    void a_registration_whose_write_fails_changes_nothing() {
        Open o("base", print_);
        const QStringList names = o.items("memberList");
        const QStringList pays = o.items("payList");
        const QString jyoho = o.folder.data_file("jyoho.dat");
        o.type("nameEdit", "新人");
        {
            // mem.dat is ready by then; jyoho.dat fails half-way, as on a full disk.
            text::testing::WriteFault fault(40, jyoho);
            o.click("registerButton");
        }
        // The failure message carries the native path of the file that failed.
        QCOMPARE(o.boxes.texts(),
                 QStringList{msg::kWriteFailed.arg(QDir::toNativeSeparators(jyoho))});
        QCOMPARE(o.s->members.count, 3);
        QCOMPARE(o.s->members.names[3], QString("エラー"));
        QCOMPARE(o.items("memberList"), names);
        QCOMPARE(o.items("payList"), pays);
        QCOMPARE(o.text("nameEdit"), QString("新人"));  // kept for another try
        for (DataFile f : kMemberFiles) QVERIFY(o.unchanged(f));
        // The data folder still holds seven files, hidden ones included, so the failed write left
        // nothing behind.
        QCOMPARE(QDir(o.folder.data()).entryList(QDir::Files | QDir::Hidden).size(), 7);

        // Without the forced error the same click registers, and the box count stays at 1.
        o.click("registerButton");  // the next try goes through
        QCOMPARE(o.boxes.shown.size(), 1);
        QCOMPARE(o.items("memberList").last(), QString("新人"));
        QVERIFY(files_match(o));
    }

    void a_deletion_with_one_file_unwritable_changes_nothing() {
        Open o("base", print_);
        const MemberRegistry members = o.s->members;
        const WeekRoster roster = o.s->roster;
        // A folder where jyoho.dat was: no write can replace it, even as root.
        QFile::remove(o.folder.data_file("jyoho.dat"));
        QDir().mkpath(o.folder.data_file("jyoho.dat"));
        o.select(0);
        o.boxes.queue(Answer::Ok);
        o.boxes.queue(Answer::Yes);  // and out of the roster: four files
        o.click("deleteButton");
        // The write failure stops the deletion after both answers have been given.
        QCOMPARE(o.boxes.texts(), (QStringList{msg::kConfirmDelete, msg::kDeleteInRoster,
                                               msg::kWriteFailed.arg(QDir::toNativeSeparators(
                                                   o.folder.data_file("jyoho.dat")))}));
        QCOMPARE(o.s->members.count, members.count);
        QVERIFY(o.s->members.names == members.names);
        QVERIFY(o.s->members.pay_strings == members.pay_strings);
        QVERIFY(o.s->roster.line_names == roster.line_names);
        QVERIFY(o.s->roster.period_times == roster.period_times);
        QCOMPARE(o.reset_view_calls, 0);
        QCOMPARE(o.items("memberList"), (QStringList{"山田～花子", "佐藤１", "ﾀﾅｶ"}));
        QCOMPARE(o.text("rowNameEdit_0"), QString("山田～花子"));
        // The four writable files keep their bytes.
        for (DataFile f : {DataFile::Mem, DataFile::Yobimem, DataFile::Time, DataFile::Teabua}) {
            QVERIFY2(o.unchanged(f), qPrintable(file_name(f)));
        }
        QVERIFY(QFileInfo(o.folder.data_file("jyoho.dat")).isDir());
        // Six files now: jyoho.dat is a folder, so the count is one fewer than in the registration
        // test.
        QCOMPARE(QDir(o.folder.data()).entryList(QDir::Files | QDir::Hidden).size(), 6);
    }

    void a_rename_whose_write_fails_puts_the_roster_back() {
        Open o("base", print_);
        const WeekRoster roster = o.s->roster;
        o.select(0);
        o.type("nameEdit", "山田～華子");
        o.boxes.queue(Answer::Yes);
        {
            // The forced write error on mem.dat lasts only for this rename. The queued Yes makes
            // the rename reach the roster too.
            text::testing::WriteFault fault(0, o.folder.data_file("mem.dat"));
            o.click("renameButton");
        }
        // Two boxes: the roster question and the write failure.
        QCOMPARE(o.boxes.shown.size(), 2);
        QCOMPARE(o.s->members.names[0], QString("山田～花子"));
        // The roster change made on Yes is undone.
        QVERIFY(o.s->roster.line_names == roster.line_names);
        QCOMPARE(o.reset_view_calls, 0);
        QCOMPARE(o.items("memberList")[0], QString("山田～花子"));
        for (DataFile f : kMemberFiles) QVERIFY(o.unchanged(f));
    }

    void print_makes_one_a4_page() {
        Open o("full", print_);
        // The PDF count is taken first, so files left by earlier tests in the shared print folder
        // are ignored.
        const QString files = print_dir_.path() + "/files";
        const int before = int(pdfs_in(files).size());
        // Cancel on the printer question must produce no PDF.
        o.boxes.queue(Answer::Cancel);
        o.click("printButton");
        QCOMPARE(int(pdfs_in(files).size()), before);

        o.boxes.shown.clear();
        o.boxes.queue(Answer::Ok);
        o.click("printButton");
        const QStringList pdfs = pdfs_in(files);
        QCOMPARE(int(pdfs.size()), before + 1);
        expect_box(o.boxes.shown.value(0), "注意",
                   "個人情報の印刷を実行します。プリンターの準備はＯＫですか？", Buttons::OkCancel);
        QCOMPARE(o.boxes.shown.size(), 2);
        QCOMPARE(o.boxes.shown[1].title, QString("確認"));
        QString pdf;
        // The file whose path contains 個人情報 is the one checked.
        for (const QString& p : pdfs) {
            if (p.contains("個人情報")) pdf = p;
        }
        QVERIFY(!pdf.isEmpty());
        QVERIFY(o.boxes.shown[1].text.contains(QDir::toNativeSeparators(pdf)));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // [^s] keeps /Type /Pages, the page tree, out of the count, so only page objects are
        // counted.
        QCOMPARE(int(QString::fromLatin1(bytes).count(QRegularExpression(R"(/Type\s*/Page[^s])"))),
                 1);
        // A4 in points, 595 × 842.
        const QRegularExpression box(R"(/MediaBox\s*\[\s*0\s+0\s+(\d+)\S*\s+(\d+))");
        // \S* skips any decimals after the width, so the captures hold whole numbers.
        const QRegularExpressionMatch m = box.match(QString::fromLatin1(bytes));
        QVERIFY(m.hasMatch());
        QCOMPARE(m.captured(1), QString("595"));
        QCOMPARE(m.captured(2), QString("842"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test.
QTEST_MAIN(MemberDialogTest)
#include "member_dialog_test.moc"
