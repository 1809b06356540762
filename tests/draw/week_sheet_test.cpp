// The week sheet recorded on a paint device in twips, and printed to an A4 PDF.

#include "draw/week_sheet.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "draw/day_panel.h"
#include "io/print_target.h"
#include "support/recording_device.h"

namespace hm::draw {
namespace {

using test::DrawnLine;
using test::RecordingDevice;

// Widths are given in pixels of a 600 dpi page and drawn in twips.
double page(double w) { return w * 1440.0 / 600.0; }
bool same(double a, double b) { return qAbs(a - b) < 1e-9; }

WeekRoster sample_week() {
    WeekRoster r;
    r.sun_day = QDate(2009, 4, 19);
    r.period_times[start_index(1, 2, 1)] = 7.5f;  // Monday blue row 3
    r.period_times[end_index(1, 2, 1)] = 16.0f;
    r.period_times[start_index(2, 8, 1)] = -1.0f;  // Tuesday red row 1
    r.period_times[end_index(2, 8, 1)] = 6.0f;
    r.period_times[start_index(2, 8, 2)] = 20.0f;
    r.period_times[end_index(2, 8, 2)] = 25.0f;
    r.line_names[slot_index(0, kBlue, 1)] = "山田～花子さん";
    r.line_names[slot_index(6, kRed, 8)] = "ﾀﾅｶ";
    return r;
}

struct Recording {
    QList<DrawnLine> lines;
    QList<test::DrawnText> texts;
};

Recording record(const SheetStyle& style, float day_start = 0) {
    RecordingDevice dev;
    Options o;
    o.day_start = day_start;
    QPainter p(&dev);
    draw_week_sheet(p, sample_week(), o, style);
    p.end();
    return {dev.engine.lines, dev.engine.texts};
}

QList<DrawnLine> lines_at_y(const Recording& dev, double y, const QColor& colour) {
    QList<DrawnLine> out;
    for (const DrawnLine& l : dev.lines) {
        if (l.colour == colour && qAbs(l.line.y1() - y) < 0.01 && l.line.y1() == l.line.y2())
            out << l;
    }
    return out;
}

bool has_text(const Recording& dev, const QString& text) {
    for (const auto& t : dev.texts) {
        if (t.text == text) return true;
    }
    return false;
}

TEST(WeekSheet, BarsAndMarkersAtScale) {
    for (double s : {1.0, 0.9}) {
        SCOPED_TRACE(s);
        const Recording dev = record(printer_style(s));
        // Monday blue row 3: y = 2200 + 846, x = 1500 + 2670 .. 1500 + 5696.
        const auto blue = lines_at_y(dev, (2200 + 846) * s, kBlueBar);
        ASSERT_EQ(blue.size(), 2);  // the bar and the row marker
        EXPECT_DOUBLE_EQ(blue[0].line.x1(), 4170 * s);
        EXPECT_DOUBLE_EQ(blue[0].line.x2(), 7196 * s);
        EXPECT_DOUBLE_EQ(blue[0].width, page(8));
        EXPECT_DOUBLE_EQ(blue[1].line.x1(), 1400 * s);
        EXPECT_DOUBLE_EQ(blue[1].line.x2(), 1480 * s);
        EXPECT_DOUBLE_EQ(blue[1].width, page(25));
        // "前日" and "翌日" bars stop at the grid's edges.
        const auto red = lines_at_y(dev, (4400 + 475) * s, kRedBar);
        ASSERT_EQ(red.size(), 3);
        EXPECT_DOUBLE_EQ(red[0].line.x1(), 1500 * s);
        EXPECT_DOUBLE_EQ(red[0].line.x2(), (1500 + 2136) * s);
        EXPECT_DOUBLE_EQ(red[1].line.x1(), (1500 + 7120) * s);
        EXPECT_DOUBLE_EQ(red[1].line.x2(), (1500 + 8544) * s);
        // Every slot has its marker even without periods: 7 days * 8 rows per colour.
        int markers = 0;
        for (const DrawnLine& l : dev.lines) markers += same(l.width, page(25));
        EXPECT_EQ(markers, 112);
    }
}

TEST(WeekSheet, GridLines) {
    const Recording dev = record(printer_style(1.0));
    int hour_lines = 0, separators = 0, row_lines = 0;
    for (const DrawnLine& l : dev.lines) {
        if (l.line.x1() == l.line.x2() && l.line.y1() == 150 && l.line.y2() == 15630) ++hour_lines;
        if (same(l.width, page(6))) ++separators;
        if (l.line.x1() == 100 && l.line.x2() == 11444 && same(l.width, page(1))) ++row_lines;
    }
    EXPECT_EQ(hour_lines, 25);
    EXPECT_EQ(separators, 7);
    EXPECT_EQ(row_lines, 63);
}

TEST(WeekSheet, TextsNamesAndHourNumbers) {
    const Recording dev = record(printer_style(0.9), 6);
    EXPECT_TRUE(has_text(dev, "山田～花子さ"));  // cut to 6 characters
    EXPECT_FALSE(has_text(dev, "山田～花子さん"));
    EXPECT_TRUE(has_text(dev, "ﾀﾅｶ"));
    EXPECT_TRUE(has_text(dev, "4/19(日)"));
    EXPECT_TRUE(has_text(dev, "4/25(土)"));
    EXPECT_TRUE(has_text(dev, "4/19(日)～4/25(土)"));
    EXPECT_TRUE(has_text(dev, "シフト勤務表"));
    // Hour numbers with the day starting at 6: 6 .. 24, 1 .. 6, in print form.
    QStringList first_row;
    for (const auto& t : dev.texts) {
        if (t.baseline.y() < 300 && t.baseline.x() >= 1450 * 0.9 && t.baseline.x() < 10500 * 0.9) {
            first_row << t.text;
        }
    }
    ASSERT_EQ(first_row.size(), 25) << first_row.join("|").toStdString();
    EXPECT_EQ(first_row.first(), " 6 ");
    EXPECT_EQ(first_row[18], " 24 ");
    EXPECT_EQ(first_row[19], " 1 ");
    EXPECT_EQ(first_row.last(), " 6 ");
    EXPECT_EQ(sheet_hour_number(0, 6), " 6 ");
    EXPECT_EQ(sheet_hour_number(19, 6), " 1 ");
    EXPECT_EQ(sheet_hour_number(24, 0), " 24 ");
    // Fonts are 8 pt (160 twips) for labels and names when the scale is not 1.
    for (const auto& t : dev.texts) {
        if (t.text == "ﾀﾅｶ") {
            EXPECT_EQ(t.font.pixelSize(), 160);
        }
    }
}

// The title keeps its size when the sheet is scaled down: the week's range still starts
// after the title's end, at every scale and on the output window too.
TEST(WeekSheet, TitleAndWeekRangeKeepApart) {
    for (const SheetStyle& style : {printer_style(1.0), printer_style(0.9), window_style()}) {
        const Recording dev = record(style);
        const test::DrawnText* title = nullptr;
        const test::DrawnText* range = nullptr;
        for (const auto& t : dev.texts) {
            if (t.text == "シフト勤務表") title = &t;
            if (t.text == "4/19(日)～4/25(土)") range = &t;
        }
        ASSERT_TRUE(title && range);
        EXPECT_GT(title->width, 0);
        EXPECT_GE(range->baseline.x(), title->baseline.x() + title->width + 50 * style.sx)
            << style.sx;
    }
    // The full-size sheet keeps its places.
    const Recording full = record(printer_style(1.0));
    for (const auto& t : full.texts) {
        if (t.text == "4/19(日)～4/25(土)") {
            EXPECT_DOUBLE_EQ(t.baseline.x(), 1600);
        }
    }
}

TEST(WeekSheet, OutputWindowForm) {
    const Recording dev = record(window_style());
    // Blue bars stand 20 units lower, and positions use the window's own factors.
    const auto blue = lines_at_y(dev, (2200 + 846 + 20) * 0.715, kBlueBar);
    ASSERT_EQ(blue.size(), 2);
    EXPECT_DOUBLE_EQ(blue[0].line.x1(), 4170 * 0.78);
    EXPECT_DOUBLE_EQ(blue[0].width, 2);
    EXPECT_DOUBLE_EQ(blue[1].width, 6);
}

TEST(WeekSheet, PrintsOnOneA4PageThroughThePrintTarget) {
    QTemporaryDir dir;
    io::PrintTarget target{ProgramFolder(dir.path())};
    target.set_pdf_only(true);
    io::PrintTarget::Job job = target.open("シフト勤務表");
    ASSERT_TRUE(job.printer);
    ASSERT_TRUE(job.pdf_path.startsWith(dir.path() + "/files/"));
    const QRectF page = job.printer->pageLayout().paintRect(QPageLayout::Inch);
    // The sheet fits the printable area: 11444 twips across, the title line near 15900 down.
    EXPECT_GE(page.width() * 1440, 11444);
    EXPECT_GE(page.height() * 1440, 15940);
    {
        QPainter p(job.printer.get());
        io::map_twips(p, *job.printer);
        draw_week_sheet(p, sample_week(), Options{}, printer_style(1.0));
    }
    QFile pdf(job.pdf_path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(
        bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
        1);
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595"));  // A4 in points
}

}  // namespace
}  // namespace hm::draw
