/*
 * Decides where a print goes and prepares its QPrinter. open takes the default printer unless
 * PDF-only is set or no printer is visible; otherwise it makes a PDF printer writing a new
 * time-stamped file in the files folder. open_for_preview falls back the same way, but without
 * choosing a file. Both end in set_up, which gives every job the same A4 portrait colour layout
 * with 4 mm margins. map_twips scales painting to twips, and render_pdf draws pages into a
 * temporary PDF and returns its bytes.
 */
#include "io/print_target.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include "text/text_file.h"

namespace hm::io {

namespace {

// A PDF of a sheet is small; the pixel images of the simple print and the options window
// stay far below this.
constexpr qint64 kMaxPdfSize = 256 * 1024 * 1024;

void set_up(QPrinter& printer, const QString& title) {
    printer.setDocName(title);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setColorMode(QPrinter::Color);
    // The sheets are laid out for the printable area of a desktop printer, 11444 twips wide.
    printer.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
}

}  // namespace

std::unique_ptr<QPrinter> PrintTarget::default_printer() const {
    // With printers hidden, a null QPrinterInfo stands in for the default, so callers fall back
    // exactly as on a machine without a printer.
    const QPrinterInfo info = hide_printers_ ? QPrinterInfo() : QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

QString PrintTarget::free_pdf_path(const QString& folder, const QString& title) {
    QString base = title;
    // Characters refused by common file systems and whitespace become "_": "Week 4/12" gives
    // "Week_4_12".
    base.replace(QRegularExpression(R"([\\/:*?"<>|\s])"), "_");
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString path = folder + '/' + base + '-' + stamp + ".pdf";
    // The stamp has one-second resolution; jobs with the same title in the same second get -2, -3,
    // ... until the name is free.
    for (int i = 2; QFile::exists(path); ++i) {
        path = folder + '/' + base + '-' + stamp + '-' + QString::number(i) + ".pdf";
    }
    return path;
}

PrintTarget::Job PrintTarget::open(const QString& title) const {
    Job job;
    if (!pdf_only_) job.printer = default_printer();
    // Decided before the PDF fallback, so a PDF job reports false.
    job.to_printer = job.printer != nullptr;
    if (!job.printer) {
        // When the files folder cannot be created, the job keeps a null printer, which tells the
        // caller nothing can be printed.
        if (!QDir().mkpath(folder_.files())) return job;
        const QString path = free_pdf_path(folder_.files(), title);
        job.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        job.printer->setOutputFormat(QPrinter::PdfFormat);
        job.printer->setOutputFileName(path);
        job.pdf_path = path;
    }
    set_up(*job.printer, title);
    return job;
}

PrintTarget::Job PrintTarget::open_for_preview(const QString& title) const {
    Job job;
    job.printer = default_printer();
    job.to_printer = job.printer != nullptr;
    if (!job.printer) {
        // No output file is set; the preview chooses it later.
        job.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        job.printer->setOutputFormat(QPrinter::PdfFormat);
    }
    set_up(*job.printer, title);
    return job;
}

void map_twips(QPainter& painter, const QPrinter& printer) {
    const double dpi = printer.resolution();
    // A twip is 1/1440 inch, so at 1200 dpi one twip spans about 0.83 device pixels.
    painter.scale(dpi / 1440.0, dpi / 1440.0);
}

std::optional<QByteArray> render_pdf(const QPrinter& like, const PaintPages& paint) {
    QTemporaryFile file(QDir::tempPath() + "/haremori5-XXXXXX.pdf");
    if (!file.open()) return std::nullopt;
    // Closed at once so QPrinter can write the path itself; the QTemporaryFile object still owns
    // the name and removes the file when it goes out of scope.
    file.close();
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(file.fileName());
        pdf.setDocName(like.docName());
        pdf.setColorMode(like.colorMode());
        pdf.setPageLayout(like.pageLayout());
        QPainter p;
        if (!p.begin(&pdf)) return std::nullopt;
        const bool drawn = paint(pdf, p);
        // end() runs even when painting failed, so the painter is not left active; either failure
        // gives nothing.
        if (!p.end() || !drawn) return std::nullopt;
    }
    text::ReadResult read = text::read_file(file.fileName(), kMaxPdfSize);
    // An empty file or one over kMaxPdfSize counts as failure.
    if (read.status != text::ReadStatus::Ok || read.bytes.isEmpty()) return std::nullopt;
    return std::move(read.bytes);
}

}  // namespace hm::io
