// The options dialog, opened from the main window's オプション items and driven through its own
// controls: the groups open for input, 決定 with its checks and the options file, the trial, the
// relabelled hour scales and lists, and the printed image.

#include "ui/options/options.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>

#include "calc/commission.h"
#include "calc/formula_entry.h"
#include "core/data_files.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "ui/main_window/main_window.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

namespace {

// The base week in a shown main window; its options: day from 6:00, 小さめ印刷, ３０分,
// 割増率, 四捨五入, A = 売上 ＊ 1.50 ＋ 0, B = A 無, limits -100 and 5000.
struct Started : test::MainWindowOn {
    // The base fixture is copied before load so the window reads its week and options.
    explicit Started(io::PrintTarget& print) : MainWindowOn(print) {
        folder.copy_fixture("base");
        w.load();
        w.show();
    }
    // Triggers the menu item, then takes the dialog the main window reports. A null or hidden
    // dialog stops the run.
    ui::OptionsDialog* open(const char* item) {
        w.action(item)->trigger();
        ui::OptionsDialog* d = w.options_dialog();
        if (!d || !d->isVisible()) qFatal("the options dialog did not appear");
        return d;
    }
    // Searches the main window's current options dialog, so open must have been called first. A
    // missing control stops the run and names it.
    template <class T>
    T* get(const QString& name) const {
        T* c = w.options_dialog()->findChild<T*>(name);
        if (!c) qFatal("missing control %s", qPrintable(name));
        return c;
    }
    // A control counts as open for input when it is enabled.
    bool on(const QString& name) const { return get<QWidget>(name)->isEnabled(); }
    QString text(const QString& name) const { return get<QLineEdit>(name)->text(); }
    // setText puts the text in place without key events. Checks on the value happen only when 決定
    // is pressed.
    void type(const QString& name, const QString& t) { get<QLineEdit>(name)->setText(t); }
    // Indexes match the calc operator constants, such as kOpNone.
    void choose(const QString& combo, int index) { get<QComboBox>(combo)->setCurrentIndex(index); }
    void click(const QString& name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
};

// The six operator lists and six value edits in row order, used to check which formula controls
// are open.
const QStringList kFormulaControls = {"formulaOperator_0", "formulaOperator_1", "formulaOperator_2",
                                      "formulaOperator_3", "formulaOperator_4", "formulaOperator_5",
                                      "formulaValue_0",    "formulaValue_1",    "formulaValue_2",
                                      "formulaValue_3",    "formulaValue_4",    "formulaValue_5"};
// The limits, trial fields, rounding choices and trial button. They are open only with the formula
// group.
const QStringList kRest = {"lowerLimitEdit",      "upperLimitEdit",  "trialSalesEdit",
                           "trialCommissionEdit", "roundDownOption", "roundUpOption",
                           "roundHalfUpOption",   "trialButton"};

}  // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    io::PrintTarget& print_ = printing_.print;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void each_menu_item_opens_its_own_group() {
        Started t(print_);
        t.open("daySettingsAction");
        QCOMPARE(t.w.options_dialog()->windowTitle(), QString("オプションの設定"));
        QVERIFY(t.on("dayStartList"));
        QCOMPARE(t.get<QComboBox>("dayStartList")->currentText(), QString("０６"));
        for (const QString& c :
             QStringList{"normalPrintOption", "quarterHourOption", "overtimeByRateOption"} +
                 kFormulaControls + kRest) {
            // The day item leaves every print, other and formula control closed.
            QVERIFY2(!t.on(c), qPrintable(c));
        }
        // The trial fields start at "0".
        QCOMPARE(t.text("trialSalesEdit"), QString("0"));
        QCOMPARE(t.text("trialCommissionEdit"), QString("0"));

        // Opening the same dialog from another item changes which group is open.
        t.open("printSettingsAction");
        QVERIFY(!t.on("dayStartList"));
        for (const char* c : {"normalPrintOption", "smallPrintOption", "simplePrintOption"})
            QVERIFY(t.on(c));
        QVERIFY(t.get<QRadioButton>("smallPrintOption")->isChecked());
        QVERIFY(!t.on("quarterHourOption") && !t.on("formulaOperator_0"));

        t.open("otherSettingsAction");
        QVERIFY(!t.on("dayStartList") && !t.on("normalPrintOption"));
        for (const char* c : {"quarterHourOption", "halfHourOption", "overtimeByRateOption",
                              "overtimeByAmountOption"})
            QVERIFY(t.on(c));
        QVERIFY(t.get<QRadioButton>("halfHourOption")->isChecked());
        QVERIFY(t.get<QRadioButton>("overtimeByRateOption")->isChecked());
        QVERIFY(t.get<QRadioButton>("roundHalfUpOption")->isChecked());
        // A = 売上 ＊ 1.50 ＋ 0, then 無 in the B row: the lists up to that 無 are open.
        const QStringList open = {"formulaOperator_0", "formulaOperator_1", "formulaOperator_2",
                                  "formulaValue_0", "formulaValue_1"};
        // Only operators 0 to 2 and values 0 and 1 are open. Every other formula control is
        // closed.
        for (const QString& c : kFormulaControls) QCOMPARE(t.on(c), open.contains(c));
        for (const QString& c : kRest) QVERIFY2(t.on(c), qPrintable(c));
        // Values show four integer digits and two decimals. A closed edit still shows its stored
        // value, here -2.25.
        QCOMPARE(t.text("formulaValue_0"), QString("0001.50"));
        QCOMPARE(t.text("formulaValue_2"), QString("-0002.25"));
        QCOMPARE(t.text("lowerLimitEdit"), QString("-100"));
        QCOMPARE(t.text("upperLimitEdit"), QString("5000"));
        QCOMPARE(t.get<QLabel>("commissionLabel")->text(), QString(" 歩合給 ＝　Ａ"));
        // Opening with valid stored options shows no message box.
        QVERIFY(t.boxes.shown.isEmpty());
    }

    // The two notes of 注意 read as sentences, without the gaps of an older line break, and sit
    // wholly inside their frame, clear of its border.
    void caution_notes_are_whole_sentences_inside_their_frame() {
        Started t(print_);
        ui::OptionsDialog* d = t.open("daySettingsAction");
        auto* frame = t.get<QGroupBox>("cautionGroup");
        QCOMPARE(frame->title(), QString("注意"));
        const QStringList shown = {
            "・一日の始まりを変更しても勤務データは自動的には変更されません。変更後の時間に合わせ"
            "て入力し直して下さい。",
            "・「早朝」の時間帯のうち、一日の始まりより早い時間帯の分は「早朝」の分としては計上さ"
            "れません。"};
        for (int i = 0; i < 2; ++i) {
            auto* note = t.get<QLabel>(QString("cautionNote_%1").arg(i));
            QCOMPARE(note->text(), shown[i]);
            // Inside the frame's contents with room to its border, and tall enough for the
            // wrapped lines.
            QVERIFY(frame->contentsRect().adjusted(2, 2, -2, -2).contains(note->geometry()));
            QVERIFY(note->heightForWidth(note->width()) <= note->height());
        }
        // The frame lies inside the dialog and does not overlap the formula group.
        QVERIFY(d->rect().contains(frame->geometry()));
        QVERIFY(!frame->geometry().intersects(t.get<QGroupBox>("formulaGroup")->geometry()));
    }

    void decide_applies_the_none_rule() {
        Started t(print_);
        t.open("otherSettingsAction");
        // 無 in the first operator closes everything after it, including the limits and the trial.
        t.choose("formulaOperator_0", calc::kOpNone);
        t.click("decideButton");
        // The first operator stays open so the 無 can be undone.
        QVERIFY(t.on("formulaOperator_0"));
        for (const QString& c : kFormulaControls.mid(1) + kRest) QVERIFY2(!t.on(c), qPrintable(c));
        QCOMPARE(t.get<QLabel>("commissionLabel")->text(),
                 QString(" 歩合給 ＝　Ａ"));  // op3 is still 無

        t.choose("formulaOperator_0", calc::kOpPlus);
        t.choose("formulaOperator_2", calc::kOpPlus);
        t.click("decideButton");  // op2 ＋, op3 ＋: the last row reads from Ｂ
        QVERIFY(t.on("formulaOperator_3") && t.on("formulaValue_2") && !t.on("formulaValue_3"));
        QCOMPARE(t.get<QLabel>("commissionLabel")->text(), QString(" 歩合給 ＝　Ｂ"));

        // 無 in operator 1 closes operator 2 and value 1. Value 0 and the trial button stay open.
        t.choose("formulaOperator_1", calc::kOpNone);
        t.click("decideButton");
        QVERIFY(t.on("formulaOperator_1") && t.on("formulaValue_0") && t.on("trialButton"));
        QVERIFY(!t.on("formulaOperator_2") && !t.on("formulaValue_1"));
        QCOMPARE(t.get<QLabel>("commissionLabel")->text(), QString(" 歩合給 ＝　Ａ"));
        // A closed list keeps its last choice in the options, so index 2 is still ＋.
        QCOMPARE(t.s.options.formula_ops,
                 (std::array<std::int16_t, 6>{calc::kOpPlus, calc::kOpNone, calc::kOpPlus,
                                              calc::kOpNone, calc::kOpNone, calc::kOpNone}));
    }

    void decide_checks_values_and_limits_and_writes_the_options_file() {
        Started t(print_);
        t.open("otherSettingsAction");
        // 10000 and -20000 are out of range, while full-width "１２．３" is read as 12.3.
        t.type("formulaValue_2", "10000");
        t.type("formulaValue_4", "-20000");
        t.type("formulaValue_1", "１２．３");
        t.type("lowerLimitEdit", "12.5");
        t.get<QRadioButton>("roundDownOption")->setChecked(true);
        t.click("decideButton");
        // Two bad values give a single range message.
        QCOMPARE(t.boxes.texts(), QStringList{calc::kValueRangeMessage});
        QCOMPARE(t.boxes.shown[0].title, QString("注意"));
        // Out-of-range values are reset to zero, not clamped.
        QCOMPARE(t.text("formulaValue_2"), QString("0000.00"));
        QCOMPARE(t.text("formulaValue_4"), QString("0000.00"));
        QCOMPARE(t.text("formulaValue_1"), QString("0012.30"));
        // 12.5 becomes 13 even with round down checked, so the limits do not follow the yen
        // rounding choice.
        QCOMPARE(t.text("lowerLimitEdit"), QString("13"));
        QCOMPARE(t.s.options.lower_limit, 13.0);
        QCOMPARE(t.s.options.formula_values[1], 12.3);
        QCOMPARE(t.s.options.yen_rounding, std::int16_t(0));

        const QStringList expected = {" 6 ",     " 1 ",     " 1 ",     " 0 ",     " 0 ",
                                      " 2 ",     " 0 ",     " 4 ",     " 4 ",     " 4 ",
                                      " 4 ",     "0001.50", "0012.30", "0000.00", "0000.00",
                                      "0000.00", "0000.00", " 13 ",    " 5000 ",  " 0 ",
                                      " 0 ",     " 0 ",     " 0 ",     " 0 ",     " 0 "};
        QCOMPARE(test::cp932_lines(t.folder.get("opt.dat")), expected);

        // Cleared so the next check counts only the new boxes.
        t.boxes.shown.clear();
        t.type("lowerLimitEdit", "-12.5");
        t.type("upperLimitEdit", "10000");
        t.click("decideButton");
        // An upper limit of 10000 gives one message and is clamped to 9999. A lower limit of -12.5
        // becomes -13, rounding the half away from zero.
        QCOMPARE(t.boxes.texts(), QStringList{calc::kUpperLimitRangeMessage});
        QCOMPARE(t.text("lowerLimitEdit"), QString("-13"));
        QCOMPARE(t.text("upperLimitEdit"), QString("9999"));
        QCOMPARE(t.s.options.upper_limit, 9999.0);
        // The written file equals what file_bytes makes from the stored state.
        QCOMPARE(t.folder.get("opt.dat"), file_bytes(t.s, DataFile::Opt));
    }

    void decide_stores_every_control_also_from_another_group() {
        Started t(print_);
        t.open("daySettingsAction");
        t.choose("dayStartList", 9);
        // A closed control's value is still stored by 決定.
        t.type("formulaValue_0", "2");  // not open for input, but its value is stored all the same
        t.click("decideButton");
        QCOMPARE(t.s.options.day_start, 9.0f);
        QCOMPARE(t.s.options.formula_texts[0], QString("0002.00"));
        QVERIFY(t.on("dayStartList") && !t.on("formulaOperator_0"));
    }

    void start_of_day_relabels_the_hour_scales_and_lists() {
        Started t(print_);
        // The time entry dialog must exist before 決定, so its lists are relabelled too.
        t.w.open_slot(0, kBlue, 0);  // the time entry dialog exists from here on
        t.open("daySettingsAction");
        t.choose("dayStartList", 7);
        t.click("decideButton");
        // Hour label i reads 7 + i, wrapping after 24. For example, i = 17 is 24, i = 18 is 1 and
        // i = 24 is 7 again. Single digits carry a leading full-width space, two digits an ASCII
        // space.
        const auto hour = [&](int i) {
            return t.w.findChild<QLabel*>(QString("topHour_%1").arg(i))->text();
        };
        QCOMPARE(hour(0), QString("　7"));
        QCOMPARE(hour(3), QString(" 10"));
        QCOMPARE(hour(17), QString(" 24"));
        QCOMPARE(hour(18), QString("　1"));
        QCOMPARE(hour(24), QString("　7"));
        const QComboBox* start = t.w.time_entry()->findChild<QComboBox*>("period1StartHourList");
        QVERIFY(start);
        // Twenty-six items: 前日, then 24 hours from ７ through ２４ and on to ６, then 翌７.
        QCOMPARE(start->count(), 26);
        QCOMPARE(start->itemText(0), QString("前日"));
        QCOMPARE(start->itemText(1), QString("　７"));
        QCOMPARE(start->itemText(18), QString("２４"));
        QCOMPARE(start->itemText(19), QString("　１"));
        QCOMPARE(start->itemText(25), QString("翌７"));
    }

    void trial_evaluates_the_stored_formula() {
        Started t(print_);
        t.open("otherSettingsAction");
        t.choose("formulaOperator_0", calc::kOpTimes);
        t.type("formulaValue_0", "0.05");
        t.choose("formulaOperator_1", calc::kOpNone);
        // The limits are set to 0 and 9999 so the stored -100 and 5000 do not clip the result.
        // 5000 would cut 6172.
        t.type("lowerLimitEdit", "0");
        t.type("upperLimitEdit", "9999");
        t.type("trialSalesEdit", "123456");
        // 123456 × 0.05 = 6172.8, so round down gives 6172 and both other rules give 6173.
        const struct {
            const char* option;
            QString expected;
        } rules[] = {
            {"roundDownOption", "6172"}, {"roundUpOption", "6173"}, {"roundHalfUpOption", "6173"}};
        for (const auto& r : rules) {
            t.get<QRadioButton>(r.option)->setChecked(true);
            t.click("trialButton");
            QCOMPARE(t.text("trialCommissionEdit"), r.expected);
        }
        QVERIFY(t.boxes.shown.isEmpty());

        // Division by zero shows the trial message and leaves the result at 0.
        t.choose("formulaOperator_0", calc::kOpDivide);
        t.type("formulaValue_0", "0");
        t.click("trialButton");
        QCOMPARE(t.boxes.texts(), QStringList{calc::kTrialZeroDivMessage});
        QCOMPARE(t.text("trialCommissionEdit"), QString("0"));
        // The trial stores the formula into the options even when the evaluation fails.
        QCOMPARE(t.s.options.formula_ops[0], std::int16_t(calc::kOpDivide));
    }

    void print_asks_first_and_prints_the_image() {
        Started t(print_);
        t.open("daySettingsAction");
        // The print question appears first.
        t.click("printButton");  // Cancel
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown[0].text,
                 QString("画面のイメージのまま印刷されます。\n"
                         "オプションの設定画面を印刷を実行します。プリンターの準備はＯＫですか？"));
        QVERIFY(t.boxes.shown[0].buttons == ui::Buttons::OkCancel);
        QStringList pdfs;
        // Searched recursively under the print directory, so a PDF in a subfolder also counts.
        for (QDirIterator it(printing_.dir.path(), {"*.pdf"}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            pdfs << it.next();
        }
        // A declined question produces no PDF.
        QVERIFY(pdfs.isEmpty());

        // The next box is answered Ok.
        t.boxes.queue(ui::Answer::Ok);
        t.click("printButton");
        for (QDirIterator it(printing_.dir.path(), {"*.pdf"}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            pdfs << it.next();
        }
        // pdfs was empty before, so exactly one PDF came from this press.
        QCOMPARE(pdfs.size(), 1);
        // More than 1000 bytes, so the file holds more than an empty page.
        QVERIFY(QFileInfo(pdfs[0]).size() > 1000);
        QCOMPARE(t.boxes.shown.size(), 3);  // the question, then where the PDF went
    }

    void closing_keeps_the_values() {
        Started t(print_);
        t.open("otherSettingsAction");
        t.type("lowerLimitEdit", "77");
        // Closing without 決定 drops the typed value.
        t.click("closeButton");
        QVERIFY(!t.w.options_dialog()->isVisible());
        QCOMPARE(t.s.options.lower_limit, -100.0);
        t.open("otherSettingsAction");
        // Reopening shows the stored -100, not 77.
        QCOMPARE(t.text("lowerLimitEdit"), QString("-100"));
    }
};

QTEST_MAIN(OptionsDialogTest)
#include "options_test.moc"
