#include "io/print_target.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace hm::io {

PrintTarget::Job PrintTarget::open(const QString& title) const {
    Job job;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!pdf_only_ && !info.isNull()) {
        job.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        if (!QDir().mkpath(folder_.files())) return job;
        QString base = title;
        base.replace(QRegularExpression(R"([\\/:*?"<>|\s])"), "_");
        const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
        QString path = folder_.files() + '/' + base + '-' + stamp + ".pdf";
        for (int i = 2; QFile::exists(path); ++i) {
            path = folder_.files() + '/' + base + '-' + stamp + '-' + QString::number(i) + ".pdf";
        }
        job.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        job.printer->setOutputFormat(QPrinter::PdfFormat);
        job.printer->setOutputFileName(path);
        job.pdf_path = path;
    }
    job.printer->setDocName(title);
    job.printer->setPageSize(QPageSize(QPageSize::A4));
    job.printer->setPageOrientation(QPageLayout::Portrait);
    job.printer->setColorMode(QPrinter::Color);
    // The sheets are laid out for the printable area of a desktop printer, 11444 twips wide.
    job.printer->setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
    return job;
}

void map_twips(QPainter& painter, const QPrinter& printer) {
    const double dpi = printer.resolution();
    painter.scale(dpi / 1440.0, dpi / 1440.0);
}

}  // namespace hm::io
