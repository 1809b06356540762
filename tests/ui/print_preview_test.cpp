// The print preview in front of every print: it opens only after the window's own questions,
// closing it prints and says nothing, and PDF保存 writes the very pages that printing straight
// to a file gives (same text, same number of pages, same picture).

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "core/data_files.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "ui/head_count/head_count.h"
#include "ui/main_window/main_window.h"
#include "ui/summary/summary.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;
using hm::ui::Answer;

namespace {

const QString kReady = QStringLiteral(
    "プリンターの準備はＯＫですか？\r\nﾌﾟﾘﾝﾀｰの設定で用紙サイズはＡ４にして下さい。");

struct Started {
    explicit Started(const char* fixture) {
        folder.copy_fixture(fixture);
        // No real printer is ever used here: the preview offers saving a PDF only.
        print.set_hide_printers(true);
        w.load();
        w.show();
        boxes.shown.clear();
    }
    QString files() const { return folder.root() + "/files"; }
    QStringList pdfs() const { return QDir(files()).entryList({"*.pdf"}, QDir::Files); }

    TestFolder folder;
    Session s{ProgramFolder(folder.root())};
    ScriptedBoxes boxes;
    test::ScriptedPreview preview{boxes};
    io::PrintTarget print{s.folder};
    ui::MainWindow w{{s, boxes, print, preview}};
};

QByteArray run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qFatal("%s failed", qPrintable(program));
    }
    return p.readAllStandardOutput();
}

int pages_of(const QString& pdf) {
    const QByteArray info = run("pdfinfo", {pdf});
    const QRegularExpressionMatch m =
        QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(info));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString text_of(const QString& pdf) { return QString::fromUtf8(run("pdftotext", {pdf, "-"})); }

// The first page at 40 dots an inch.
QImage picture_of(const QString& pdf, const QString& dir) {
    const QString base = dir + "/" + QFileInfo(pdf).completeBaseName();
    run("pdftoppm", {"-r", "40", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, base});
    return QImage(base + ".png");
}

// A PDF saved from the preview shows what the straight print to a file shows.
void expect_same_pages(const QString& saved, const QString& straight) {
    QVERIFY(QFile(saved).size() > 1000);
    QCOMPARE(pages_of(saved), pages_of(straight));
    QVERIFY(pages_of(saved) >= 1);
    QCOMPARE(text_of(saved), text_of(straight));
    QTemporaryDir dir;
    const QImage a = picture_of(saved, dir.path());
    const QImage b = picture_of(straight, dir.path());
    QVERIFY(!a.isNull());
    QCOMPARE(a, b);
}

}  // namespace

class PrintPreviewTest : public QObject {
    Q_OBJECT

    QTemporaryDir out_;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The week sheet at both scales and the simple print: the question first, then the
    // preview; closing it writes nothing and shows nothing more; PDF保存 writes the pages.
    void week_sheet_opens_the_preview_after_its_question_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("question");
        QTest::newRow("印刷") << "printAction"
                              << QStringLiteral("シフト勤務表の印刷を実行します。") + kReady;
        QTest::newRow("小さめ印刷")
            << "smallPrintAction"
            << QStringLiteral("シフト勤務表の小さめ印刷を実行します。") + kReady;
        QTest::newRow("簡易印刷") << "simplePrintAction"
                                  << QStringLiteral("シフト勤務表の簡易印刷を実行します。") +
                                         kReady;
    }
    void week_sheet_opens_the_preview_after_its_question() {
        QFETCH(QString, action);
        QFETCH(QString, question);
        Started t("full");
        QAction* act = t.w.action(action.toUtf8().constData());
        QVERIFY(act);

        // The question answered Cancel: no preview.
        act->trigger();
        QCOMPARE(t.boxes.texts(), QStringList{question});
        QVERIFY(t.preview.shown.isEmpty());

        // OK, then the preview closed: nothing written, nothing more said.
        t.boxes.queue(Answer::Ok);
        t.preview.queue_cancel();
        act->trigger();
        QCOMPARE(t.boxes.texts(), (QStringList{question, question}));
        QCOMPARE(t.preview.shown.size(), 1);
        QCOMPARE(t.preview.shown[0].boxes_before, 2);
        QCOMPARE(t.preview.shown[0].title, QString("シフト勤務表"));
        QVERIFY(!t.preview.shown[0].can_print);
        QCOMPARE(t.preview.shown[0].pdf_folder, t.files());
        QVERIFY(t.preview.shown[0].pdf_name.endsWith(".pdf"));
        QVERIFY(!t.preview.shown[0].acted);
        QVERIFY(t.pdfs().isEmpty());

        // PDF保存 to a place of the user's choosing; the files folder stays empty.
        const QString saved = out_.filePath(action + ".pdf");
        t.boxes.queue(Answer::Ok);
        t.preview.queue_save(saved);
        act->trigger();
        QCOMPARE(t.preview.shown.size(), 2);
        QVERIFY(t.preview.shown[1].acted);
        QCOMPARE(t.boxes.shown.size(), 4);
        QCOMPARE(t.boxes.shown[3].title, QString("確認"));
        QCOMPARE(t.boxes.shown[3].text, msg::kPdfSaved.arg(saved));
        QVERIFY(t.pdfs().isEmpty());

        // The same print straight to a file, as scripts print: no preview.
        t.print.set_pdf_only(true);
        t.boxes.queue(Answer::Ok);
        act->trigger();
        QCOMPARE(t.preview.shown.size(), 2);
        QCOMPARE(t.pdfs().size(), 1);
        QCOMPARE(t.boxes.shown.size(), 6);
        QCOMPARE(t.boxes.shown[5].text,
                 msg::kPrintedToPdf.arg(QDir::toNativeSeparators(t.files() + "/" + t.pdfs()[0])));
        expect_same_pages(saved, t.files() + "/" + t.pdfs()[0]);
    }

    // The head-count chart: its own checks come first, then the preview of its page.
    void chart_opens_the_preview_after_its_checks() {
        Started t("full");
        QTest::mouseClick(t.w.findChild<QPushButton*>("headCountButton"), Qt::LeftButton);
        ui::HeadCountWindow* chart = t.w.chart();
        QVERIFY(chart && chart->isVisible());
        const auto click = [chart](const char* name) {
            QTest::mouseClick(chart->findChild<QPushButton*>(name), Qt::LeftButton);
        };
        click("printButton");  // before 更新: refused, no question, no preview
        QCOMPARE(t.boxes.shown.size(), 1);
        QVERIFY(t.preview.shown.isEmpty());

        click("updateButton");
        t.boxes.queue(Answer::Ok);
        t.preview.queue_cancel();
        click("printButton");
        QCOMPARE(t.boxes.shown.size(), 2);
        QCOMPARE(t.preview.shown.size(), 1);
        QCOMPARE(t.preview.shown[0].boxes_before, 2);
        QCOMPARE(t.preview.shown[0].title, QString("人数割り当て表"));
        QVERIFY(t.pdfs().isEmpty());

        const QString saved = out_.filePath("chart.pdf");
        t.boxes.queue(Answer::Ok);
        t.preview.queue_save(saved);
        click("printButton");
        QCOMPARE(t.boxes.shown.last().text, msg::kPdfSaved.arg(saved));

        t.print.set_pdf_only(true);
        t.boxes.queue(Answer::Ok);
        click("printButton");
        QCOMPARE(t.preview.shown.size(), 2);
        QCOMPARE(t.pdfs().size(), 1);
        expect_same_pages(saved, t.files() + "/" + t.pdfs()[0]);
    }

    // A summary of three pages: all three are in the preview's PDF, as in the straight print.
    void summary_pages_all_reach_the_saved_pdf() {
        Started t("base");
        t.s.timings.wait_ms = 50;
        QTest::mouseClick(t.w.centralWidget()->findChild<QPushButton*>("weekdaySummaryButton"),
                          Qt::LeftButton);
        ui::SummaryWindow* summary = t.w.summary_window();
        QVERIFY(summary && summary->isVisible());
        QStringList lines;
        for (int i = 0; i < 150; ++i) lines << QString("04/19(日) line %1").arg(i);
        summary->findChild<QListWidget*>("detailList")->addItems(lines);
        QPushButton* detail = summary->findChild<QPushButton*>("detailPrintButton");

        const QString saved = out_.filePath("summary.pdf");
        t.boxes.queue(Answer::Ok);
        t.preview.queue_save(saved);
        QTest::mouseClick(detail, Qt::LeftButton);
        QCOMPARE(t.preview.shown.size(), 1);
        QCOMPARE(t.preview.shown[0].boxes_before, 1);
        QCOMPARE(t.preview.shown[0].title, QString("曜日毎詳細情報"));
        QCOMPARE(t.boxes.shown.last().text, msg::kPdfSaved.arg(saved));

        t.print.set_pdf_only(true);
        t.boxes.queue(Answer::Ok);
        QTest::mouseClick(detail, Qt::LeftButton);
        QCOMPARE(t.pdfs().size(), 1);
        QCOMPARE(pages_of(saved), 3);
        expect_same_pages(saved, t.files() + "/" + t.pdfs()[0]);
    }

    // Qt's preview itself, without a printer: 印刷 and the page set-up are hidden, PDF保存
    // asks for a file in the files folder and writes the pages there.
    void real_preview_saves_through_its_file_dialog() {
        Started t("full");
        ui::WidgetPrintPreview real;
        ui::Context ctx{t.s, t.boxes, t.print, real};
        QStringList visible;
        QString suggested;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog) qFatal("no preview");
            for (QAction* a : dialog->findChild<QToolBar*>()->actions()) {
                if (a->isVisible() && !a->isSeparator() && !a->text().isEmpty()) {
                    visible << a->text();
                }
            }
            QTimer::singleShot(0, [&] {
                auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!files) qFatal("no file dialog");
                suggested = files->selectedFiles().value(0);
                files->selectFile(out_.filePath("real"));
                static_cast<QDialog*>(files)->accept();
            });
            dialog->findChild<QAction*>("pdf_save")->trigger();
        });
        ctx.print_pages(&t.w, "シフト勤務表", [](QPrinter& printer, QPainter& p) {
            io::map_twips(p, printer);
            p.drawText(QPointF(1440, 1440), "週");
            return true;
        });
        QVERIFY(visible.contains("PDF保存"));
        for (const char* hidden : {"Print", "Page setup", "Portrait", "Landscape"}) {
            QVERIFY2(!visible.contains(QCoreApplication::translate("QPrintPreviewDialog", hidden)),
                     hidden);
        }
        QCOMPARE(QFileInfo(suggested).absolutePath(), t.files());
        QVERIFY(QFileInfo(suggested).fileName().startsWith("シフト勤務表-"));
        const QString saved = out_.filePath("real.pdf");
        QCOMPARE(t.boxes.texts(), QStringList{msg::kPdfSaved.arg(saved)});
        QCOMPARE(pages_of(saved), 1);
        QVERIFY(text_of(saved).contains("週"));
    }

    // A save that cannot be written says which file, leaves nothing there and keeps the
    // preview open for another try.
    void failed_save_is_reported_and_leaves_nothing() {
        Started t("full");
        QFile blocker(out_.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString bad = blocker.fileName() + "/sheet.pdf";
        const QString good = out_.filePath("after-failure.pdf");
        t.boxes.queue(Answer::Ok);
        t.preview.queue_save(bad);
        t.preview.queue_save(good);
        t.w.action("printAction")->trigger();
        QCOMPARE(t.preview.shown.size(), 1);
        QCOMPARE(t.boxes.shown.size(), 3);
        QCOMPARE(t.boxes.shown[1].text, msg::kWriteFailed.arg(bad));
        QCOMPARE(t.boxes.shown[2].text, msg::kPdfSaved.arg(good));
        QVERIFY(!QFile::exists(bad));
        QCOMPARE(QFileInfo(blocker.fileName()).size(), 0);
        QVERIFY(QFile(good).size() > 1000);
        QVERIFY(t.pdfs().isEmpty());
    }
};

QTEST_MAIN(PrintPreviewTest)
#include "print_preview_test.moc"
