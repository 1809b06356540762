#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

#include "app/program_start.h"
#include "app/windows.h"
#include "core/data_files.h"
#include "core/session.h"
#include "draw/week_sheet.h"
#include "text/text_file.h"
#include "ui/common/fonts.h"

namespace hm::app {

// The week sheet of 印刷 on one A4 page, laid out as the printer gets it.
int run_pdf(int argc, char** argv, const char* home_utf8, const char* pdf_utf8, bool small) {
    // Drawing needs fonts but no screen: scripts run it without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QString target = QString::fromUtf8(pdf_utf8);
    Session s(program_folder(QString::fromUtf8(home_utf8), FolderUse::AsIs));
    // It only reads: a missing folder is an error, never created.
    if (const QString absent = s.folder.absent_text(); !absent.isEmpty()) {
        print_err("haremori5: " + absent + '\n');
        return 1;
    }
    load_all(s, [](const QString& text) { print_err("注意: " + text + '\n'); });
    ui::install_font_substitutes();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QStringLiteral("シフト勤務表"));
        pdf.setResolution(1200);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Portrait);
        pdf.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
        QPainter p(&pdf);
        p.scale(pdf.resolution() / 1440.0, pdf.resolution() / 1440.0);
        draw::draw_week_sheet(p, s.roster, s.options, draw::printer_style(small ? 0.9f : 1.0f));
    }
    if (!text::write_whole(target, buffer.data(), text::Target::RegularOrStream)) {
        print_err("haremori5: cannot write " + QDir::toNativeSeparators(target) + '\n');
        return 1;
    }
    return 0;
}

}  // namespace hm::app

// The module's entry point, looked up by name when it is loaded.
extern "C" __attribute__((visibility("default"))) int haremori5_pdf_main(int argc, char** argv,
                                                                         const char* home,
                                                                         const char* pdf,
                                                                         int small) {
    return hm::app::run_pdf(argc, argv, home, pdf, small != 0);
}
