#pragma once
// Every print of the program is shown first in a preview, in which the user pages through the
// sheets, prints them or saves them as a PDF. The program's implementation shows Qt's print
// preview; tests install a scripted one that records each preview and acts for the user.

#include <QString>
#include <functional>

#include "io/print_target.h"

class QWidget;

namespace hm::ui {

using io::PaintPages;

struct PreviewRequest {
    QString title;       // the document's name; the PDF's default file name comes from it
    QPrinter* printer;   // page set-up of the preview, and where 印刷 sends the pages
    bool can_print;      // false without a printer: only saving a PDF is offered
    QString pdf_folder;  // where the PDF save dialog starts
    QString pdf_name;    // its suggested file name
    PaintPages paint;
    // Prints the pages on `printer`; false when the print failed (already reported).
    std::function<bool()> print;
    // Writes the pages as a PDF at a path, all or nothing; false when it failed (already
    // reported, the preview stays open).
    std::function<bool(const QString& path)> save_pdf;
};

class PrintPreview {
public:
    virtual ~PrintPreview() = default;
    // Shows the pages until the user prints, saves or closes the preview. Closing it prints
    // and writes nothing.
    virtual void show(QWidget* parent, const PreviewRequest& request) = 0;
};

// Qt's print preview dialog with a PDF保存 action in its tool bar.
class WidgetPrintPreview final : public PrintPreview {
public:
    void show(QWidget* parent, const PreviewRequest& request) override;
};

}  // namespace hm::ui
