#pragma once
// What every window is built with: the run's one session and the message box seam.

#include "core/session.h"
#include "ui/common/message_boxes.h"

namespace hm::ui {

struct Context {
    Session& session;
    MessageBoxes& boxes;

    // Tells the user that a file could not be written; the data in memory is untouched.
    void report_write_failure(QWidget* parent, const QString& path) const;
};

}  // namespace hm::ui
