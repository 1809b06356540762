#pragma once
// What every window is built with: the run's one session and the message box seam.

#include "core/data_files.h"
#include "core/session.h"
#include "io/print_target.h"
#include "ui/common/message_boxes.h"

namespace hm::ui {

struct Context {
    Session& session;
    MessageBoxes& boxes;
    io::PrintTarget& print;

    // Tells the user that a file could not be written; the data in memory is untouched.
    void report_write_failure(QWidget* parent, const QString& path) const;

    // Writes a working file; on failure tells the user which one. The data in memory stays.
    bool store(QWidget* parent, DataFile file) const;

    // Tells the user where a print went when there was no printer and it became a PDF file.
    void report_pdf(QWidget* parent, const QString& pdf_path) const;
};

}  // namespace hm::ui
