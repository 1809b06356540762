#include "ui/common/print_preview.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

namespace hm::ui {

namespace {

// Qt's own tool bar actions, found by their (translated) texts.
QAction* qt_action(QToolBar* bar, const char* source_text) {
    if (!bar) return nullptr;
    const QString wanted = QCoreApplication::translate("QPrintPreviewDialog", source_text);
    for (QAction* a : bar->actions()) {
        if (a->text() == wanted) return a;
    }
    return nullptr;
}

}  // namespace

void WidgetPrintPreview::show(QWidget* parent, const PreviewRequest& request) {
    QPrintPreviewDialog dialog(request.printer, parent);
    dialog.setObjectName("print_preview");
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー － ") + request.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&request](QPrinter* printer) {
                         QPainter p;
                         if (!p.begin(printer)) return;
                         request.paint(*printer, p);
                         p.end();
                     });

    QToolBar* bar = dialog.findChild<QToolBar*>();
    // The sheets are laid out for A4 portrait in twips: another paper would cut them off.
    for (const char* fixed : {"Page setup", "Portrait", "Landscape"}) {
        if (QAction* a = qt_action(bar, fixed)) a->setVisible(false);
    }
    // Qt's print action would offer printing to a file of its own, written in place; PDFs go
    // through PDF保存 instead, which never leaves half a file.
    if (QAction* print = qt_action(bar, "Print")) {
        QObject::disconnect(print, nullptr, &dialog, nullptr);
        if (!request.can_print) {
            print->setVisible(false);
        } else {
            QObject::connect(print, &QAction::triggered, &dialog, [&dialog, &request] {
                QPrintDialog ask(request.printer, &dialog);
                ask.setOption(QAbstractPrintDialog::PrintToFile, false);
                if (ask.exec() == QDialog::Accepted && request.print()) dialog.accept();
            });
        }
    }
    auto* save = new QAction(QStringLiteral("PDF保存"), &dialog);
    save->setObjectName("pdf_save");
    save->setToolTip(QStringLiteral("PDFファイルに保存します"));
    QObject::connect(save, &QAction::triggered, &dialog, [&dialog, &request] {
        QString path = QFileDialog::getSaveFileName(&dialog, QStringLiteral("PDF保存"),
                                                    request.pdf_folder + '/' + request.pdf_name,
                                                    QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty()) return;
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += ".pdf";
        if (request.save_pdf(path)) dialog.accept();
    });
    if (bar) {
        bar->addSeparator();
        bar->addAction(save);
    } else {
        dialog.addAction(save);
    }
    // Tall enough to read a whole A4 page.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        dialog.resize(std::min(room.width(), room.height() * 8 / 10), room.height() * 9 / 10);
    }
    dialog.exec();
}

}  // namespace hm::ui
