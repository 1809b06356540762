// haremori5 --pdf: the week sheet on one A4 page for scripts, and a clear failure when the file
// cannot be written.

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include "core/data_files.h"
#include "support/test_folder.h"

using namespace hm;
using hm::test::TestFolder;

namespace {

// Result of one program run: the exit code and everything the program wrote to standard error.
struct Run {
    int code;
    QString err;
};

// Runs the program under the offscreen platform so no display is needed, waits up to 60 seconds
// and aborts the whole test run with qFatal if it is still going; standard output is not kept.
Run run(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(HM_PROGRAM), args);
    if (!p.waitForFinished(60000)) qFatal("the program did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// Reads the raw bytes as Latin-1 so every byte becomes one character and PDF keywords can be
// searched with regular expressions; a file that cannot be opened gives an empty string, which
// then fails the "%PDF" check.
QString pdf_text(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
}

}  // namespace

class PdfCommandTest : public QObject {
    Q_OBJECT

private slots:
    void writes_one_a4_page_normal_and_small() {
        TestFolder folder;
        folder.copy_fixture("full");
        QTemporaryDir out;
        const QString normal = out.path() + "/week.pdf";
        const QString small = out.path() + "/week-small.pdf";
        QCOMPARE(run({"--home", folder.root(), "--pdf", normal}).code, 0);
        QCOMPARE(run({"--home", folder.root(), "--pdf", small, "--small"}).code, 0);
        for (const QString& path : {normal, small}) {
            const QString bytes = pdf_text(path);
            QVERIFY2(bytes.startsWith("%PDF"), qPrintable(path));
            // The [^s] keeps the page tree's "/Type /Pages" from matching, so a count of 1 means
            // exactly one page object.
            QCOMPARE(int(bytes.count(QRegularExpression(R"(/Type\s*/Page[^s])"))), 1);
            const QRegularExpressionMatch m =
                QRegularExpression(R"(/MediaBox\s*\[\s*0\s+0\s+(\d+)\S*\s+(\d+))").match(bytes);
            QVERIFY(m.hasMatch());
            // 595 by 842 points is A4 portrait in PDF units.
            QCOMPARE(m.captured(1), QString("595"));
            QCOMPARE(m.captured(2), QString("842"));
        }
        // The page's text holds the title and the week's seven dates.
        Session week{ProgramFolder(folder.root())};
        // Loads the same fixture in this process to learn the week's dates; loading messages are
        // ignored.
        load_all(week, [](const QString&) {});
        QProcess extract;
        // Needs pdftotext on the path; "-" sends the extracted text to standard output.
        extract.start("pdftotext", {"-enc", "UTF-8", normal, "-"});
        QVERIFY2(extract.waitForFinished(30000), "pdftotext did not run");
        const QString text = QString::fromUtf8(extract.readAllStandardOutput());
        QVERIFY(text.contains("シフト勤務表"));
        for (int y = 0; y < kDays; ++y) {
            const QString date = month_day(week.roster.day(y)) + weekday_bracketed(y);
            QVERIFY2(text.contains(date), qPrintable(date));
        }
        // The smaller sheet is drawn differently, not a copy of the normal one.
        QVERIFY(pdf_text(normal).mid(800) != pdf_text(small).mid(800));
    }

    void unwritable_file_fails_with_a_message() {
        TestFolder folder;
        folder.copy_fixture("full");
        QTemporaryDir out;
        // The "missing" folder is never created, so the write must fail with exit code 1, a
        // message naming the path in native separators and no file left behind.
        const QString path = out.path() + "/missing/week.pdf";
        const Run r = run({"--home", folder.root(), "--pdf", path});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("cannot write " + QDir::toNativeSeparators(path)),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(path));
    }

    // --small given without --pdf is a usage error with exit code 2.
    void small_needs_pdf() { QCOMPARE(run({"--small"}).code, 2); }
};

QTEST_MAIN(PdfCommandTest)
#include "pdf_command_test.moc"
