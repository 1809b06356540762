// The options dialog, opened from the main window's オプション items and driven through its own
// controls: the groups open for input, 決定 with its checks and the options file, the trial, the
// relabelled hour scales and lists, and the printed image.

#include "ui/options/options.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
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
    explicit Started(io::PrintTarget& print) : MainWindowOn(print) {
        folder.copy_fixture("base");
        w.load();
        w.show();
    }
    ui::OptionsDialog* open(const char* item) {
        w.action(item)->trigger();
        ui::OptionsDialog* d = w.options_dialog();
        if (!d || !d->isVisible()) qFatal("the options dialog did not appear");
        return d;
    }
    template <class T>
    T* get(const QString& name) const {
        T* c = w.options_dialog()->findChild<T*>(name);
        if (!c) qFatal("missing control %s", qPrintable(name));
        return c;
    }
    bool on(const QString& name) const { return get<QWidget>(name)->isEnabled(); }
    QString text(const QString& name) const { return get<QLineEdit>(name)->text(); }
    void type(const QString& name, const QString& t) { get<QLineEdit>(name)->setText(t); }
    void choose(const QString& combo, int index) { get<QComboBox>(combo)->setCurrentIndex(index); }
    void click(const QString& name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
};

const QStringList kFormulaControls = {"Combo2", "Combo3", "Combo4", "Combo5", "Combo6", "Combo7",
                                      "Text1",  "Text2",  "Text3",  "Text4",  "Text5",  "Text6"};
const QStringList kRest = {"Text7",   "Text8",   "Text9",   "Text10",
                           "Option6", "Option7", "Option8", "Command4"};

}  // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    io::PrintTarget& print_ = printing_.print;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void each_menu_item_opens_its_own_group() {
        Started t(print_);
        t.open("mnu_opt_day");
        QCOMPARE(t.w.options_dialog()->windowTitle(), QString("オプションの設定"));
        QVERIFY(t.on("Combo1"));
        QCOMPARE(t.get<QComboBox>("Combo1")->currentText(), QString("０６"));
        for (const QString& c :
             QStringList{"Option1_0", "Option2", "Option4"} + kFormulaControls + kRest) {
            QVERIFY2(!t.on(c), qPrintable(c));
        }
        QCOMPARE(t.text("Text9"), QString("0"));
        QCOMPARE(t.text("Text10"), QString("0"));

        t.open("mnu_opt_prn");
        QVERIFY(!t.on("Combo1"));
        for (int i = 0; i < 3; ++i) QVERIFY(t.on(QString("Option1_%1").arg(i)));
        QVERIFY(t.get<QRadioButton>("Option1_1")->isChecked());
        QVERIFY(!t.on("Option2") && !t.on("Combo2"));

        t.open("mnu_opt_etc");
        QVERIFY(!t.on("Combo1") && !t.on("Option1_0"));
        for (const char* c : {"Option2", "Option3", "Option4", "Option5"}) QVERIFY(t.on(c));
        QVERIFY(t.get<QRadioButton>("Option3")->isChecked());
        QVERIFY(t.get<QRadioButton>("Option4")->isChecked());
        QVERIFY(t.get<QRadioButton>("Option8")->isChecked());
        // A = 売上 ＊ 1.50 ＋ 0, then 無 in the B row: the lists up to that 無 are open.
        const QStringList open = {"Combo2", "Combo3", "Combo4", "Text1", "Text2"};
        for (const QString& c : kFormulaControls) QCOMPARE(t.on(c), open.contains(c));
        for (const QString& c : kRest) QVERIFY2(t.on(c), qPrintable(c));
        QCOMPARE(t.text("Text1"), QString("0001.50"));
        QCOMPARE(t.text("Text3"), QString("-0002.25"));
        QCOMPARE(t.text("Text7"), QString("-100"));
        QCOMPARE(t.text("Text8"), QString("5000"));
        QCOMPARE(t.get<QLabel>("Label5")->text(), QString(" 歩合給 ＝　Ａ"));
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void kettei_applies_the_none_rule() {
        Started t(print_);
        t.open("mnu_opt_etc");
        t.choose("Combo2", calc::kOpNone);
        t.click("Command1");
        QVERIFY(t.on("Combo2"));
        for (const QString& c : kFormulaControls.mid(1) + kRest) QVERIFY2(!t.on(c), qPrintable(c));
        QCOMPARE(t.get<QLabel>("Label5")->text(), QString(" 歩合給 ＝　Ａ"));  // op3 is still 無

        t.choose("Combo2", calc::kOpPlus);
        t.choose("Combo4", calc::kOpPlus);
        t.click("Command1");  // op2 ＋, op3 ＋: the last row reads from Ｂ
        QVERIFY(t.on("Combo5") && t.on("Text3") && !t.on("Text4"));
        QCOMPARE(t.get<QLabel>("Label5")->text(), QString(" 歩合給 ＝　Ｂ"));

        t.choose("Combo3", calc::kOpNone);
        t.click("Command1");
        QVERIFY(t.on("Combo3") && t.on("Text1") && t.on("Command4"));
        QVERIFY(!t.on("Combo4") && !t.on("Text2"));
        QCOMPARE(t.get<QLabel>("Label5")->text(), QString(" 歩合給 ＝　Ａ"));
        QCOMPARE(t.s.options.formula_ops,
                 (std::array<std::int16_t, 6>{calc::kOpPlus, calc::kOpNone, calc::kOpPlus,
                                              calc::kOpNone, calc::kOpNone, calc::kOpNone}));
    }

    void kettei_checks_values_and_limits_and_writes_the_options_file() {
        Started t(print_);
        t.open("mnu_opt_etc");
        t.type("Text3", "10000");
        t.type("Text5", "-20000");
        t.type("Text2", "１２．３");
        t.type("Text7", "12.5");
        t.get<QRadioButton>("Option6")->setChecked(true);
        t.click("Command1");
        QCOMPARE(t.boxes.texts(), QStringList{calc::kValueRangeMessage});
        QCOMPARE(t.boxes.shown[0].title, QString("注意"));
        QCOMPARE(t.text("Text3"), QString("0000.00"));
        QCOMPARE(t.text("Text5"), QString("0000.00"));
        QCOMPARE(t.text("Text2"), QString("0012.30"));
        QCOMPARE(t.text("Text7"), QString("13"));
        QCOMPARE(t.s.options.lower_limit, 13.0);
        QCOMPARE(t.s.options.formula_values[1], 12.3);
        QCOMPARE(t.s.options.yen_rounding, std::int16_t(0));

        const QStringList expected = {" 6 ",     " 1 ",     " 1 ",     " 0 ",     " 0 ",
                                      " 2 ",     " 0 ",     " 4 ",     " 4 ",     " 4 ",
                                      " 4 ",     "0001.50", "0012.30", "0000.00", "0000.00",
                                      "0000.00", "0000.00", " 13 ",    " 5000 ",  " 0 ",
                                      " 0 ",     " 0 ",     " 0 ",     " 0 ",     " 0 "};
        QCOMPARE(test::cp932_lines(t.folder.get("opt.dat")), expected);

        t.boxes.shown.clear();
        t.type("Text7", "-12.5");
        t.type("Text8", "10000");
        t.click("Command1");
        QCOMPARE(t.boxes.texts(), QStringList{calc::kUpperLimitRangeMessage});
        QCOMPARE(t.text("Text7"), QString("-13"));
        QCOMPARE(t.text("Text8"), QString("9999"));
        QCOMPARE(t.s.options.upper_limit, 9999.0);
        QCOMPARE(t.folder.get("opt.dat"), file_bytes(t.s, DataFile::Opt));
    }

    void kettei_stores_every_control_also_from_another_group() {
        Started t(print_);
        t.open("mnu_opt_day");
        t.choose("Combo1", 9);
        t.type("Text1", "2");  // not open for input, but its value is stored all the same
        t.click("Command1");
        QCOMPARE(t.s.options.day_start, 9.0f);
        QCOMPARE(t.s.options.formula_texts[0], QString("0002.00"));
        QVERIFY(t.on("Combo1") && !t.on("Combo2"));
    }

    void start_of_day_relabels_the_hour_scales_and_lists() {
        Started t(print_);
        t.w.open_slot(0, kBlue, 0);  // the time entry dialog exists from here on
        t.open("mnu_opt_day");
        t.choose("Combo1", 7);
        t.click("Command1");
        const auto hour = [&](int i) {
            return t.w.findChild<QLabel*>(QString("Label1_%1").arg(i))->text();
        };
        QCOMPARE(hour(0), QString("　7"));
        QCOMPARE(hour(3), QString(" 10"));
        QCOMPARE(hour(17), QString(" 24"));
        QCOMPARE(hour(18), QString("　1"));
        QCOMPARE(hour(24), QString("　7"));
        const QComboBox* start = t.w.time_entry()->findChild<QComboBox*>("Combo1_0");
        QVERIFY(start);
        QCOMPARE(start->count(), 26);
        QCOMPARE(start->itemText(0), QString("前日"));
        QCOMPARE(start->itemText(1), QString("　７"));
        QCOMPARE(start->itemText(18), QString("２４"));
        QCOMPARE(start->itemText(19), QString("　１"));
        QCOMPARE(start->itemText(25), QString("翌７"));
    }

    void trial_evaluates_the_stored_formula() {
        Started t(print_);
        t.open("mnu_opt_etc");
        t.choose("Combo2", calc::kOpTimes);
        t.type("Text1", "0.05");
        t.choose("Combo3", calc::kOpNone);
        t.type("Text7", "0");
        t.type("Text8", "9999");
        t.type("Text9", "123456");
        const struct {
            const char* option;
            QString expected;
        } rules[] = {{"Option6", "6172"}, {"Option7", "6173"}, {"Option8", "6173"}};
        for (const auto& r : rules) {
            t.get<QRadioButton>(r.option)->setChecked(true);
            t.click("Command4");
            QCOMPARE(t.text("Text10"), r.expected);
        }
        QVERIFY(t.boxes.shown.isEmpty());

        t.choose("Combo2", calc::kOpDivide);
        t.type("Text1", "0");
        t.click("Command4");
        QCOMPARE(t.boxes.texts(), QStringList{calc::kTrialZeroDivMessage});
        QCOMPARE(t.text("Text10"), QString("0"));
        QCOMPARE(t.s.options.formula_ops[0], std::int16_t(calc::kOpDivide));
    }

    void print_asks_first_and_prints_the_image() {
        Started t(print_);
        t.open("mnu_opt_day");
        t.click("Command3");  // Cancel
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown[0].text,
                 QString("画面のイメージのまま印刷されます。\n"
                         "オプションの設定画面を印刷を実行します。プリンターの準備はＯＫですか？"));
        QVERIFY(t.boxes.shown[0].buttons == ui::Buttons::OkCancel);
        QStringList pdfs;
        for (QDirIterator it(printing_.dir.path(), {"*.pdf"}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            pdfs << it.next();
        }
        QVERIFY(pdfs.isEmpty());

        t.boxes.queue(ui::Answer::Ok);
        t.click("Command3");
        for (QDirIterator it(printing_.dir.path(), {"*.pdf"}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            pdfs << it.next();
        }
        QCOMPARE(pdfs.size(), 1);
        QVERIFY(QFileInfo(pdfs[0]).size() > 1000);
        QCOMPARE(t.boxes.shown.size(), 3);  // the question, then where the PDF went
    }

    void closing_keeps_the_values() {
        Started t(print_);
        t.open("mnu_opt_etc");
        t.type("Text7", "77");
        t.click("Command2");
        QVERIFY(!t.w.options_dialog()->isVisible());
        QCOMPARE(t.s.options.lower_limit, -100.0);
        t.open("mnu_opt_etc");
        QCOMPARE(t.text("Text7"), QString("-100"));
    }
};

QTEST_MAIN(OptionsDialogTest)
#include "options_test.moc"
