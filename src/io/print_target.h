#pragma once
// Where printing goes: the system's default printer when there is one, otherwise a PDF file in
// the files folder (the caller tells the user where it went).

#include <QString>
#include <memory>

#include "core/program_folder.h"

class QPainter;
class QPrinter;

namespace hm::io {

class PrintTarget {
public:
    explicit PrintTarget(ProgramFolder folder) : folder_(std::move(folder)) {}

    // Sends every job to a PDF file even when a printer exists (tests, and machines whose
    // printer should not be used).
    void set_pdf_only(bool on) { pdf_only_ = on; }

    struct Job {
        std::unique_ptr<QPrinter> printer;  // null when nothing can be printed
        QString pdf_path;                   // set when the job goes to a PDF file
    };

    // A job on A4, portrait, in colour, named `title`; the files folder is created for a PDF.
    Job open(const QString& title) const;

private:
    ProgramFolder folder_;
    bool pdf_only_ = false;
};

// A4 page set-up shared by every printed page: the painter's coordinates become twips from
// the top-left corner of the printable area.
void map_twips(QPainter& painter, const QPrinter& printer);

}  // namespace hm::io
