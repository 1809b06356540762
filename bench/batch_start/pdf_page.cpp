// One A4 page of Japanese text written as PDF through QPdfWriter with the fonts the week sheet
// uses: the least that --pdf has to do.
//
// Usage: pdf_page FILE
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) return 2;
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) return 1;
    QPdfWriter pdf(&file);
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&pdf);
    p.setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 10));
    for (int line = 0; line < 40; ++line) {
        p.drawText(200, 400 + line * 300, QStringLiteral("シフト勤務表　山田花子　09:00～17:00"));
    }
    p.setFont(QFont(QStringLiteral("ＭＳ 明朝"), 10));
    p.drawText(200, 13000, QStringLiteral("2009年4月19日（日）"));
    return 0;
}
