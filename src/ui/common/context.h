#pragma once
// What every window is built with: the run's one session, the message box seam and the
// printing seams.

#include "core/data_files.h"
#include "core/session.h"
#include "io/print_target.h"
#include "ui/common/message_boxes.h"
#include "ui/common/print_preview.h"

namespace hm::ui {

struct Context {
    Session& session;
    MessageBoxes& boxes;
    io::PrintTarget& print;
    PrintPreview& preview;

    // Tells the user that a file could not be written; the data in memory is untouched.
    void report_write_failure(QWidget* parent, const QString& path) const;

    // Writes a working file; on failure tells the user which one. The data in memory stays.
    bool store(QWidget* parent, DataFile file) const;

    // Writes several working files, all or none; on failure tells the user which one could not
    // be written and returns false with every file as it was. The caller then puts memory back.
    bool store_all(QWidget* parent, const std::vector<DataFile>& files) const;
    // The same with the bytes given for each file.
    bool store_bytes(QWidget* parent, const std::vector<FileBytes>& files) const;

    // After the start-up warnings: writes each working file that was not there at all with the
    // values now in memory, so the next start is quiet. Files that are there (short,
    // damaged, unreadable) are left for the user to rescue.
    void store_missing(QWidget* parent) const;

    // Tells the user where a print went when there was no printer and it became a PDF file.
    void report_pdf(QWidget* parent, const QString& pdf_path) const;

    // One print, after the window's own questions: shown in the preview, from which the user
    // prints it or saves a PDF; a closed preview prints nothing and says nothing. A print
    // target set to PDF only writes the PDF at once, with no preview, and says where.
    void print_pages(QWidget* parent, const QString& title, const io::PaintPages& paint) const;

    // Draws the pages as a PDF laid out like `like` and writes it to `path` through the safe
    // writer; a drawing or write failure is told and false returned, the old file untouched.
    bool write_pdf(QWidget* parent, const QPrinter& like, const io::PaintPages& paint,
                   const QString& path) const;
};

}  // namespace hm::ui
