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

    // Writes several working files, all or none; on failure tells the user which one could not
    // be written and returns false with every file as it was. The caller then puts memory back.
    bool store_all(QWidget* parent, const std::vector<DataFile>& files) const;

    // After the start-up warnings: writes each working file that was not there at all with the
    // values now in memory, so the next start is quiet. Files that are there (short, damaged,
    // unreadable) are left for the user to rescue.
    void store_missing(QWidget* parent) const;

    // Tells the user where a print went when there was no printer and it became a PDF file.
    void report_pdf(QWidget* parent, const QString& pdf_path) const;
};

}  // namespace hm::ui
