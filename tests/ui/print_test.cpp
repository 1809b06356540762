// Printing the week and copying it to the clipboard from the main window: the questions, one A4
// page at the chosen scale, the 印刷 button by the options, the output window and its timer.

#include <QAction>
#include <QClipboard>
#include <QDirIterator>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "ui/main_window/main_window.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;
using hm::ui::Answer;
using hm::ui::Buttons;
using hm::ui::Icon;

namespace {

// The second half shared by all three print questions; \r\n splits it into two lines.
const QString kReady = QStringLiteral(
    "プリンターの準備はＯＫですか？\r\nﾌﾟﾘﾝﾀｰの設定で用紙サイズはＡ４にして下さい。");
const QString kAskPrint = QStringLiteral("シフト勤務表の印刷を実行します。") + kReady;
const QString kAskSmall = QStringLiteral("シフト勤務表の小さめ印刷を実行します。") + kReady;
const QString kAskSimple = QStringLiteral("シフト勤務表の簡易印刷を実行します。") + kReady;
const QString kAskClip = QStringLiteral("クリップボードにコピーします。");
const QString kCopied = QStringLiteral("クリップボードにコピーしました。");

// Loads the "full" fixture into the main window through the given print target, then clears the
// boxes recorded while loading so each test counts only its own.
struct Started : test::MainWindowOn {
    explicit Started(io::PrintTarget& print) : MainWindowOn(print) {
        folder.copy_fixture("full");
        w.load();
        w.show();
        boxes.shown.clear();
    }
    void trigger(const char* action) { w.action(action)->trigger(); }
    void click(const char* button) {
        QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // Counts the recorded boxes that announce a finished clipboard copy, so a test can tell "once"
    // from "never".
    int copied_messages() const {
        int n = 0;
        for (const auto& b : boxes.shown) n += b.text == kCopied ? 1 : 0;
        return n;
    }
};

// Full paths of every PDF under the folder and its subfolders, sorted so the order is stable.
QStringList pdfs_in(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    out.sort();
    return out;
}

// The one A4 page of a PDF file.
void expect_one_a4_page(const QString& pdf) {
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString bytes = QString::fromLatin1(f.readAll());
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(int(bytes.count(QRegularExpression(R"(/Type\s*/Page[^s])"))), 1);
    const QRegularExpressionMatch m =
        QRegularExpression(R"(/MediaBox\s*\[\s*0\s+0\s+(\d+)\S*\s+(\d+))").match(bytes);
    QVERIFY(m.hasMatch());
    QCOMPARE(m.captured(1), QString("595"));
    QCOMPARE(m.captured(2), QString("842"));
}

// Scans row by row and returns true at the first pixel that is not pure white; an empty image has
// no rows and gives false.
bool has_ink(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        }
    }
    return false;
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    // Declared after printing_, so it binds to a target that already exists; every Started in this
    // class prints through it.
    io::PrintTarget& print_ = printing_.print;
    // The PDFs land here, and the folder lives as long as the test object, so files from earlier
    // rows and tests stay.
    QString files() const { return printing_.dir.path() + "/files"; }

private slots:
    // Test mode keeps QStandardPaths away from the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Menu items and the 印刷 button by insatsu: the question, Cancel printing nothing, OK one
    // A4 page at the scale.
    void prints_one_a4_page_at_the_scale_data() {
        // The button follows insatsu, and the menu items do not: insatsu 0 gives the normal
        // question at scale 1.0 and insatsu 1 gives the small one at 0.9.
        QTest::addColumn<QString>("action");  // menu item, or empty for the button
        QTest::addColumn<int>("insatsu");
        QTest::addColumn<QString>("question");
        QTest::addColumn<float>("scale");
        QTest::newRow("印刷") << "printAction" << 1 << kAskPrint << 1.0f;
        QTest::newRow("小さめ印刷") << "smallPrintAction" << 0 << kAskSmall << 0.9f;
        QTest::newRow("button insatsu 0") << "" << 0 << kAskPrint << 1.0f;
        QTest::newRow("button insatsu 1") << "" << 1 << kAskSmall << 0.9f;
    }
    void prints_one_a4_page_at_the_scale() {
        QFETCH(QString, action);
        QFETCH(int, insatsu);
        QFETCH(QString, question);
        QFETCH(float, scale);
        Started t(print_);
        // Must be set before the click, because it decides which print the button runs.
        t.s.options.print_mode = std::int16_t(insatsu);
        const auto run = [&] {
            if (action.isEmpty()) {
                t.click("printButton");
            } else {
                t.trigger(action.toUtf8().constData());
            }
        };
        // PDFs from earlier rows are still in the shared folder, so counts are taken relative to
        // this number.
        const int before = int(pdfs_in(files()).size());
        t.boxes.queue(Answer::Cancel);
        run();
        QCOMPARE(int(pdfs_in(files()).size()), before);
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown[0].text, question);
        QCOMPARE(t.boxes.shown[0].title, QString("注意"));
        QVERIFY(t.boxes.shown[0].buttons == Buttons::OkCancel);
        QVERIFY(t.boxes.shown[0].icon == Icon::Warning);

        // Cleared so the boxes of the OK run start again at index 0.
        t.boxes.shown.clear();
        t.boxes.queue(Answer::Ok);
        run();
        QCOMPARE(t.w.print_scale(), scale);
        const QStringList pdfs = pdfs_in(files());
        QCOMPARE(int(pdfs.size()), before + 1);
        QCOMPARE(t.boxes.shown.size(), 2);
        QCOMPARE(t.boxes.shown[0].text, question);
        QCOMPARE(t.boxes.shown[1].title, QString("確認"));
        QString pdf;
        // Several earlier files may carry the title, so the one named in the confirmation text is
        // taken as the new file.
        for (const QString& p : pdfs) {
            if (p.contains("シフト勤務表") &&
                t.boxes.shown[1].text.contains(QDir::toNativeSeparators(p)))
                pdf = p;
        }
        QVERIFY(!pdf.isEmpty());
        expect_one_a4_page(pdf);
        // Normal and small prints never create the output window, so the pointer is still null.
        QVERIFY(!t.w.output_window());  // the output window is only for the other two
    }

    void clipboard_holds_the_week_image() {
        Started t(print_);
        // A known text shows that a cancelled copy leaves the clipboard untouched.
        QGuiApplication::clipboard()->setText("before");
        t.boxes.queue(Answer::Cancel);
        t.trigger("copyToClipboardAction");
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown[0].text, kAskClip);
        QCOMPARE(t.boxes.shown[0].title, QString("確認"));
        QVERIFY(t.boxes.shown[0].buttons == Buttons::OkCancel);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
        // The window already exists here but must stay hidden after a Cancel.
        QVERIFY(!t.w.output_window()->isVisible());

        t.boxes.queue(Answer::Ok);
        t.trigger("copyToClipboardAction");
        ui::OutputWindow* out = t.w.output_window();
        QVERIFY(out->isVisible());
        QCOMPARE(out->windowTitle(), QString("クリップボードへのコピーの内容"));
        QVERIFY(t.w.announces_copy());
        const QImage clip = QGuiApplication::clipboard()->image();
        QVERIFY(!clip.isNull());
        QCOMPARE(clip.size(), out->image().size());
        QVERIFY(has_ink(clip));
        // Both images are converted to RGB32 because the clipboard may hand back the image in
        // another pixel format.
        QCOMPARE(clip.convertToFormat(QImage::Format_RGB32),
                 out->image().convertToFormat(QImage::Format_RGB32));
    }

    // The simple print shows the window and prints its image on one A4 page.
    void simple_print_prints_the_window() {
        Started t(print_);
        // Mode 2 makes the 印刷 button run the simple print.
        t.s.options.print_mode = 2;
        const int before = int(pdfs_in(files()).size());
        t.boxes.queue(Answer::Cancel);
        t.click("printButton");
        // value(0) gives an empty box when none was shown, so the comparison fails instead of
        // reading out of range.
        QCOMPARE(t.boxes.shown.value(0).text, kAskSimple);
        QVERIFY(!t.w.output_window()->isVisible());
        QCOMPARE(int(pdfs_in(files()).size()), before);

        t.boxes.queue(Answer::Ok);
        t.click("printButton");
        QCOMPARE(t.w.output_window()->windowTitle(), QString("簡易印刷のイメージ"));
        QVERIFY(t.w.output_window()->isVisible());
        QVERIFY(!t.w.announces_copy());
        const QStringList pdfs = pdfs_in(files());
        QCOMPARE(int(pdfs.size()), before + 1);
        QString pdf;
        for (const QString& p : pdfs) {
            // The last box is the confirmation that names the newly written file.
            if (t.boxes.shown.last().text.contains(QDir::toNativeSeparators(p))) pdf = p;
        }
        QVERIFY(!pdf.isEmpty());
        expect_one_a4_page(pdf);
    }

    // The output window closes when its timer runs out; only a clipboard copy still standing
    // then announces itself, once.
    void output_window_timer_data() {
        QTest::addColumn<bool>("simple_print_after");
        QTest::addColumn<int>("messages");
        QTest::newRow("clipboard left alone") << false << 1;
        QTest::newRow("simple print after the clipboard") << true << 0;
    }
    void output_window_timer() {
        QFETCH(bool, simple_print_after);
        QFETCH(int, messages);
        Started t(print_);
        // A 300 ms window timer keeps the waits below short.
        t.s.timings.output_ms = 300;
        t.boxes.queue(Answer::Ok);
        t.trigger("copyToClipboardAction");
        ui::OutputWindow* out = t.w.output_window();
        QCOMPARE(out->timer()->interval(), 300);
        if (simple_print_after) {
            // At half the timer the simple print reuses the same window under a new title, while
            // the timer keeps running.
            QTest::qWait(150);
            t.boxes.queue(Answer::Ok);
            t.trigger("simplePrintAction");
            QCOMPARE(out->windowTitle(), QString("簡易印刷のイメージ"));
            QVERIFY(out->timer()->isActive());
        }
        // About 250 ms in, nothing has been announced yet.
        QTest::qWait(100);
        QCOMPARE(t.copied_messages(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!out->isVisible(), 2000);
        // The extra 400 ms gives a late announcement time to appear: one copy message when the
        // clipboard was left alone, none once the simple print took the window over.
        QTest::qWait(400);
        QCOMPARE(t.copied_messages(), messages);
        QVERIFY(!out->timer()->isActive());
        if (messages == 1) {
            for (const auto& b : t.boxes.shown) {
                if (b.text == kCopied) QCOMPARE(b.title, QString("確認"));
            }
        }
    }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
