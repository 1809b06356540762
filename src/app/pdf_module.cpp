/*
 * Draws the week sheet, or each member's own week, as PDF without needing a screen. Each run
 * starts a GUI application, reads the program folder as it is, and loads the working files with
 * warnings on standard error. The pages are painted in twips onto an A4 writer backed by an
 * in-memory buffer, and that buffer is written to the target in one call. Two C entry points let
 * the loader find each command by name, and every failure gives status 1.
 */
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>

#include "app/program_start.h"
#include "app/windows.h"
#include "calc/staff_week.h"
#include "core/data_files.h"
#include "core/session.h"
#include "draw/staff_sheet.h"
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
    // A GUI application is needed for fonts and painting even when the platform is offscreen.
    QGuiApplication app(argc, argv);
    const QString target = QString::fromUtf8(pdf_utf8);
    // With AsIs, a missing default folder is reported below rather than created.
    Session s(program_folder(QString::fromUtf8(home_utf8), FolderUse::AsIs));
    // It only reads: a missing folder is an error, never created.
    if (const QString absent = s.folder.absent_text(); !absent.isEmpty()) {
        print_err("haremori5: " + absent + '\n');
        return 1;
    }
    load_all(s, [](const QString& text) { print_err("注意: " + text + '\n'); });
    ui::install_font_substitutes();
    // The whole PDF is built in memory and reaches the target only after drawing has finished.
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
        // The drawing code works in twips (1440 an inch), so at 1200 dpi the scale is 1200/1440 ≈
        // 0.833 and 1440 twips become 1200 device pixels.
        p.scale(pdf.resolution() / 1440.0, pdf.resolution() / 1440.0);
        // The small variant draws with the printer style at 0.9 of its normal size.
        draw::draw_week_sheet(p, s.roster, s.options, draw::printer_style(small ? 0.9f : 1.0f));
    }
    if (!text::write_whole(target, buffer.data(), text::Target::RegularOrStream)) {
        print_err("haremori5: cannot write " + QDir::toNativeSeparators(target) + '\n');
        return 1;
    }
    return 0;
}

// Each member's own week (個人別シフト表), one member a page, as PDF.
int run_staff_pdf(int argc, char** argv, const char* home_utf8, const char* pdf_utf8,
                  const char* member_utf8) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QString target = QString::fromUtf8(pdf_utf8);
    const QString member = QString::fromUtf8(member_utf8);
    Session s(program_folder(QString::fromUtf8(home_utf8), FolderUse::AsIs));
    if (const QString absent = s.folder.absent_text(); !absent.isEmpty()) {
        print_err("haremori5: " + absent + '\n');
        return 1;
    }
    load_all(s, [](const QString& text) { print_err("注意: " + text + '\n'); });
    std::vector<calc::StaffWeek> weeks = calc::staff_weeks(s.roster, s.members, s.options);
    if (!member.isEmpty()) {
        // Only weeks whose name equals the given member exactly are kept.
        std::erase_if(weeks, [&](const calc::StaffWeek& w) { return w.name != member; });
        // An empty list after filtering means that no week bears that name.
        if (weeks.empty()) {
            print_err("haremori5: " + member + " is not a registered member\n");
            return 1;
        }
    }
    // This is checked after filtering, so with a member given only that member's week counts; a
    // PDF of empty weeks is refused.
    if (std::none_of(weeks.begin(), weeks.end(),
                     [](const calc::StaffWeek& w) { return !w.shifts.empty(); })) {
        print_err("haremori5: no work in this week for " +
                  (member.isEmpty() ? QStringLiteral("any member") : member) + '\n');
        return 1;
    }
    ui::install_font_substitutes();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QStringLiteral("個人別シフト表"));
        pdf.setResolution(1200);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Portrait);
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        QPainter p(&pdf);
        p.scale(pdf.resolution() / 1440.0, pdf.resolution() / 1440.0);
        // The paint area is measured inside the 15 mm margins; for A4 that is 180 × 267 mm, about
        // 10205 × 15137 twips after the conversion below.
        const QRectF area = pdf.pageLayout().paintRectPixels(pdf.resolution());
        const double twips = 1440.0 / pdf.resolution();
        draw::draw_staff_pages(p, QSizeF(area.width() * twips, area.height() * twips), s.roster,
                               weeks, draw::StaffLayout::PagePerMember,
                               [&pdf] { return pdf.newPage(); });
    }
    if (!text::write_whole(target, buffer.data(), text::Target::RegularOrStream)) {
        print_err("haremori5: cannot write " + QDir::toNativeSeparators(target) + '\n');
        return 1;
    }
    return 0;
}

}  // namespace hm::app

// The staff PDF command's entry point, found by name when the module is loaded.
extern "C" __attribute__((visibility("default"))) int haremori5_staff_pdf_main(
    int argc, char** argv, const char* home, const char* pdf, const char* member) {
    return hm::app::run_staff_pdf(argc, argv, home, pdf, member);
}

// The module's entry point, looked up by name when it is loaded.
extern "C" __attribute__((visibility("default"))) int haremori5_pdf_main(int argc, char** argv,
                                                                         const char* home,
                                                                         const char* pdf,
                                                                         int small) {
    // The C flag becomes a bool: any nonzero value selects the smaller print.
    return hm::app::run_pdf(argc, argv, home, pdf, small != 0);
}
