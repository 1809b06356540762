#pragma once
// What the window tests start from: the main window on a test folder of its own, with scripted
// message boxes and previews (built, not yet loaded), and a print target that sends every job to
// a PDF file in a temporary folder, so that no test reaches a real printer.

#include <QTemporaryDir>

#include "core/session.h"
#include "io/print_target.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "ui/main_window/main_window.h"

namespace hm::test {

struct MainWindowOn {
    explicit MainWindowOn(io::PrintTarget& print) : w({s, boxes, print, preview}) {}

    TestFolder folder;
    Session s{ProgramFolder(folder.root())};
    ScriptedBoxes boxes;
    ScriptedPreview preview{boxes};
    ui::MainWindow w;
};

struct PdfPrinting {
    PdfPrinting() { print.set_pdf_only(true); }

    QTemporaryDir dir;
    io::PrintTarget print{ProgramFolder(dir.path())};
};

}  // namespace hm::test
