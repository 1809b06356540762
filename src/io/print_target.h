#pragma once
// Where printing goes: the system's default printer when there is one, otherwise a PDF file in
// the files folder (the caller tells the user where it went).

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/program_folder.h"

class QPainter;
class QPrinter;

namespace hm::io {

// Draws every page of one print on a painter begun on `printer` (further pages through
// printer.newPage()); false when the drawing could not be finished.
using PaintPages = std::function<bool(QPrinter& printer, QPainter& painter)>;

class PrintTarget {
public:
    explicit PrintTarget(ProgramFolder folder) : folder_(std::move(folder)) {}

    // Sends every job to a PDF file even when a printer exists, without a preview (tests,
    // scripts, and machines whose printer should not be used).
    void set_pdf_only(bool on) { pdf_only_ = on; }
    bool pdf_only() const { return pdf_only_; }

    // Behaves as on a machine without a printer (tests, so that nothing reaches real paper).
    void set_hide_printers(bool on) { hide_printers_ = on; }

    const ProgramFolder& folder() const { return folder_; }

    struct Job {
        std::unique_ptr<QPrinter> printer;  // null when nothing can be printed
        QString pdf_path;                   // set when the job goes to a PDF file
        bool to_printer = false;            // the printer is a real one
    };

    // A job on A4, portrait, in colour, named `title`; the files folder is created for a PDF.
    Job open(const QString& title) const;

    // A job for a preview: the default printer set up as open() sets it up, or without one a
    // PDF printer with no file yet (the preview saves the pages where the user chooses).
    Job open_for_preview(const QString& title) const;

    // A file name for a PDF of `title` that does not name an existing file in `folder`.
    static QString free_pdf_path(const QString& folder, const QString& title);

private:
    // The system's default printer, unless there is none or printers are hidden.
    std::unique_ptr<QPrinter> default_printer() const;

    ProgramFolder folder_;
    bool pdf_only_ = false;
    bool hide_printers_ = false;
};

// A4 page set-up shared by every printed page: the painter's coordinates become twips from
// the top-left corner of the printable area.
void map_twips(QPainter& painter, const QPrinter& printer);

// Draws the pages into a PDF laid out as `like` and returns its bytes, so that the caller can
// hand them to the safe writer; nothing when the drawing failed. The pages are drawn into a
// temporary file that is removed again.
std::optional<QByteArray> render_pdf(const QPrinter& like, const PaintPages& paint);

}  // namespace hm::io
