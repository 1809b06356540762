// The head-count line on a panel and the printed week, recorded in twips.

#include "draw/head_count_chart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "support/recording_device.h"

namespace hm::draw {
namespace {

using test::DrawnLine;
using test::RecordingDevice;

// Each quarter-hour step cycles through counts 0 to 5, so every level of the line, the top one
// included, is drawn.
std::array<int, calc::kSteps> ramp() {
    std::array<int, calc::kSteps> day{};
    for (int g = 0; g < calc::kSteps; ++g) day[g] = g % 6;
    return day;
}

TEST(HeadCountChart, PanelLineThroughNinetySixPoints) {
    const auto day = ramp();
    RecordingDevice dev;
    {
        QPainter p(&dev);
        draw_count_line(p, day);
    }
    const QList<DrawnLine>& lines = dev.engine.lines;
    // 96 points joined pairwise give 95 segments, each drawn in blue with a pen width of 2.
    ASSERT_EQ(lines.size(), 95);
    // Panel y for counts 0..5: 0 sits at 1200 and 5 at 10. x starts at 45 and moves 89 units a
    // quarter hour, so four steps make the 356-unit hour.
    const int levels[] = {1200, 972, 729, 486, 243, 10};
    for (int g = 0; g < 95; ++g) {
        EXPECT_EQ(lines[g].line.p1(), QPointF(45 + 89 * g, levels[g % 6])) << g;
        EXPECT_EQ(lines[g].line.p2(), QPointF(45 + 89 * (g + 1), levels[(g + 1) % 6])) << g;
        EXPECT_EQ(lines[g].colour, QColor(0, 0, 255));
        EXPECT_EQ(lines[g].width, 2);
    }
}

TEST(HeadCountChart, PanelLineOnAnImage) {
    std::array<int, calc::kSteps> day{};
    // Four steps an hour from 0:00: step 32 is 8:00, and step 67 is the last quarter before 17:00.
    for (int g = 32; g < 68; ++g) day[g] = 3;  // 8:00 to 17:00
    // One unit a pixel: each point of the line is blue where it should be.
    QImage image(draw::kChartPanel, QImage::Format_RGB32);
    image.fill(kChartBackground);
    {
        QPainter p(&image);
        draw_count_line(p, day);
    }
    for (int g = 0; g < calc::kSteps; ++g) {
        const QPointF at = count_line_points(day)[g];
        EXPECT_EQ(image.pixelColor(at.toPoint()), QColor(0, 0, 255)) << g;
        EXPECT_EQ(at.y(), day[g] == 3 ? 486 : 1200);
    }
    // Step 10 has a count of 0, so the line passes at 1200 there and y 486 stays background.
    EXPECT_EQ(image.pixelColor(45 + 89 * 10, 486), kChartBackground);
}

TEST(HeadCountChart, PrintedWeek) {
    calc::HeadCounts counts{};
    // Only Wednesday's band gets the ramp; the other six bands draw a flat zero line.
    counts[3] = ramp();
    RecordingDevice dev;
    {
        QPainter p(&dev);
        draw_count_page(p, counts, QDate(2009, 4, 12), 7);
    }
    // One pixel of a 600 dpi page in twips: 2.4.
    const double page_px = 1440.0 / 600.0;
    int scale = 0, separators = 0, hours = 0, counted = 0;
    const int levels[] = {1216, 972, 730, 486, 243, 0};
    for (const DrawnLine& l : dev.engine.lines) {
        if (l.colour == QColor(0, 0, 255)) {
            EXPECT_DOUBLE_EQ(l.width, 8 * page_px);
            // Segments arrive band by band, 95 to a band and Sunday first; each band starts 1600
            // twips below the last at 300, and x is the panel's plus 1500.
            const int band = counted / 95;
            const int b = counted % 95;
            const int y0 = 1600 * band + 300;
            const int c0 = band == 3 ? b % 6 : 0;
            const int c1 = band == 3 ? (b + 1) % 6 : 0;
            EXPECT_EQ(l.line.p1(), QPointF(1545 + 89 * b, y0 + levels[c0]));
            EXPECT_EQ(l.line.p2(), QPointF(1545 + 89 * (b + 1), y0 + levels[c1]));
            ++counted;
        } else if (l.width == 6 * page_px) {
            EXPECT_EQ(l.line,
                      QLineF(100, 1600 * separators + 1680, 11144, 1600 * separators + 1680));
            ++separators;
        } else if (l.line.dx() == 0) {
            // Vertical lines are the 25 hour lines, 356 twips apart from 1500, spanning
            // 150..11400.
            EXPECT_EQ(l.line, QLineF(1500 + 356 * hours, 150, 1500 + 356 * hours, 11400));
            ++hours;
        } else {
            // Anything else counts as a scale mark; 42 are expected in all.
            ++scale;
        }
    }
    EXPECT_EQ(counted, 7 * 95);
    EXPECT_EQ(separators, 7);
    EXPECT_EQ(hours, 25);
    EXPECT_EQ(scale, 42);

    QStringList texts;
    for (const auto& t : dev.engine.texts) texts << t.text;
    EXPECT_TRUE(texts.contains("人数割り当て表"));
    EXPECT_TRUE(texts.contains("4/12(日)～4/18(土)"));
    EXPECT_EQ(texts.count("4/15(水)"), 2);
    EXPECT_EQ(texts.count("5以上"), 14);
    EXPECT_EQ(texts.count(" 4 "), 14 + 8);  // scale marks, and 4 o'clock in every hour row
    // Hour numbers from a start of day at 7: 7 .. 24, then 1 .. 7, in eight rows.
    EXPECT_EQ(texts.count(" 7 "), 16);
    // Midnight prints as 24, once in each of the eight hour rows.
    EXPECT_EQ(texts.count(" 24 "), 8);
    EXPECT_EQ(texts.count(" 0 "), 14);  // only the scale: midnight reads 24
}

}  // namespace
}  // namespace hm::draw
