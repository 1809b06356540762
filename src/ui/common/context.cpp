/*
 * Carries out the Context's writes and prints and turns each failure into a message box through
 * `boxes`. store, store_all and store_bytes hand the work to the session's writers and name the
 * file that failed. write_pdf draws the pages first and writes them only if drawing succeeded.
 * print_pages either writes a PDF at once when the print target is PDF only, or builds a
 * PreviewRequest whose print and save_pdf callbacks the preview calls while it is open.
 */
#include "ui/common/context.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "core/data_files.h"
#include "text/text_file.h"

namespace hm::ui {

void Context::report_write_failure(QWidget* parent, const QString& path) const {
    boxes.warning(parent, msg::kWriteFailed.arg(QDir::toNativeSeparators(path)));
}

bool Context::store(QWidget* parent, DataFile file) const {
    // hm::store reports only success or failure, so the path shown is rebuilt from the session and
    // the file.
    if (hm::store(session, file)) return true;
    report_write_failure(parent, data_path(session, file));
    return false;
}

bool Context::store_all(QWidget* parent, const std::vector<DataFile>& files) const {
    // The files are turned into their bytes first, so both store_all and store_bytes report
    // failures in one place.
    return store_bytes(parent, bytes_for(session, files));
}

bool Context::store_bytes(QWidget* parent, const std::vector<FileBytes>& files) const {
    // An empty optional means every file was written; otherwise it names the one file whose path
    // is shown.
    const std::optional<DataFile> failed = hm::store_bytes(session, files);
    if (!failed) return true;
    report_write_failure(parent, data_path(session, *failed));
    return false;
}

void Context::store_missing(QWidget* parent) const {
    const std::vector<DataFile> missing = missing_files(session);
    // The result is not needed: store_bytes has already told the user of a failure. With nothing
    // missing, nothing is written or shown.
    if (!missing.empty()) store_all(parent, missing);
}

void Context::report_pdf(QWidget* parent, const QString& pdf_path) const {
    // An empty path means no PDF was written, so nothing is shown.
    if (pdf_path.isEmpty()) return;
    boxes.show(parent, QStringLiteral("確認"),
               msg::kPrintedToPdf.arg(QDir::toNativeSeparators(pdf_path)), Icon::Information,
               Buttons::Ok);
}

bool Context::write_pdf(QWidget* parent, const QPrinter& like, const io::PaintPages& paint,
                        const QString& path) const {
    // Rendering comes before any write, so a drawing failure leaves the file at `path` as it was.
    const std::optional<QByteArray> pdf = io::render_pdf(like, paint);
    if (!pdf) {
        boxes.warning(parent, msg::kPrintFailed);
        return false;
    }
    // The bytes reach the disk only through text::write_whole; its failure is reported with the
    // target path.
    if (!text::write_whole(path, *pdf)) {
        report_write_failure(parent, path);
        return false;
    }
    return true;
}

void Context::print_pages(QWidget* parent, const QString& title,
                          const io::PaintPages& paint) const {
    // PDF only: there is no preview, and print.open supplies both the printer and the PDF's path.
    if (print.pdf_only()) {
        const io::PrintTarget::Job job = print.open(title);
        if (!job.printer) {
            boxes.warning(parent, msg::kPrintFailed);
            return;
        }
        // The location is shown only on success, because write_pdf has already reported any
        // failure.
        if (write_pdf(parent, *job.printer, paint, job.pdf_path)) report_pdf(parent, job.pdf_path);
        return;
    }

    const io::PrintTarget::Job job = print.open_for_preview(title);
    if (!job.printer) {
        boxes.warning(parent, msg::kPrintFailed);
        return;
    }
    QPrinter& printer = *job.printer;
    const QString folder = print.folder().files();
    // The folder is created before the preview opens, so the save dialog starts in a folder that
    // exists.
    QDir().mkpath(folder);
    PreviewRequest request{title,
                           &printer,
                           job.to_printer,
                           folder,
                           QFileInfo(io::PrintTarget::free_pdf_path(folder, title)).fileName(),
                           paint,
                           {},
                           {}};
    // Both callbacks capture the job's printer and the caller's paint by reference, so they may be
    // called only while print_pages is still running, that is, inside preview.show.
    request.print = [this, parent, &printer, &paint] {
        QPainter p;
        bool done = p.begin(&printer);
        if (done) {
            done = paint(printer, p);
            // end() is called even when paint failed, so the painter is always closed; done stays
            // false if either step failed.
            done = p.end() && done;
        }
        if (!done) boxes.warning(parent, msg::kPrintFailed);
        return done;
    };
    request.save_pdf = [this, parent, &printer, &paint](const QString& path) {
        // The folder the user chose is created before writing.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!write_pdf(parent, printer, paint, path)) return false;
        // The confirmation follows a successful write; returning true lets the preview close.
        boxes.show(parent, QStringLiteral("確認"),
                   msg::kPdfSaved.arg(QDir::toNativeSeparators(path)), Icon::Information,
                   Buttons::Ok);
        return true;
    };
    preview.show(parent, request);
}

}  // namespace hm::ui
