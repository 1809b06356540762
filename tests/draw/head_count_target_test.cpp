// The staffing target on the head-count chart: its step line and shaded quarter hours on a
// panel and on the printed week, and nothing at all without a target.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSet>

#include "draw/head_count_chart.h"
#include "support/recording_device.h"

namespace hm::draw {
namespace {

double x_of(int g) { return 45 + 89 * g; }

// Monday, day from 0:00: 3 wanted from 9:00 to 17:00, 5 from 12:00 to 13:00.
StaffTarget monday_target() {
    StaffTarget t;
    for (int h = 9; h < 17; ++h) t.wanted[1][h] = 3;
    t.wanted[1][12] = 5;
    return t;
}

// Three on duty from 10:00 to 12:00 and from 13:00 to 14:00.
std::array<int, calc::kSteps> monday_counts() {
    std::array<int, calc::kSteps> day{};
    for (int g = 40; g < 48; ++g) day[g] = 3;
    for (int g = 52; g < 56; ++g) day[g] = 3;
    return day;
}

TEST(HeadCountTarget, StepLineOnAPanel) {
    const calc::TargetSteps t = calc::target_steps(monday_target(), 1, 0);
    const QList<QLineF> want = {
        {x_of(36) - 44.5, 486, x_of(47) + 44.5, 486},  // 9:00 .. 12:00 at 3
        {x_of(47) + 44.5, 486, x_of(47) + 44.5, 10},   // up to 5
        {x_of(48) - 44.5, 10, x_of(51) + 44.5, 10},    // 12:00 .. 13:00
        {x_of(51) + 44.5, 10, x_of(51) + 44.5, 486},   // down to 3
        {x_of(52) - 44.5, 486, x_of(67) + 44.5, 486},  // 13:00 .. 17:00, then a gap
    };
    EXPECT_EQ(target_line_segments(t), want);
    // Steps meet: each run ends where the next begins, on the hour grid of 356 units.
    EXPECT_DOUBLE_EQ(want[0].x2(), want[2].x1());
    EXPECT_DOUBLE_EQ(want[2].x1() - want[0].x1(), 3 * 356);

    // Short: 9:00..10:00 (0 of 3), 12:00..13:00 (0 of 5), 14:00..17:00 (0 of 3).
    const QList<QRectF> shaded = {
        {x_of(36) - 44.5, 0, 4 * 89, 1260},
        {x_of(48) - 44.5, 0, 4 * 89, 1260},
        {x_of(56) - 44.5, 0, 12 * 89, 1260},
    };
    EXPECT_EQ(short_step_rects(monday_counts(), t), shaded);
    EXPECT_TRUE(target_line_segments(calc::target_steps(StaffTarget(), 1, 0)).isEmpty());
}

// A panel drawn at `size` pixels, without antialiasing so that colours are exact.
QImage panel_image(const std::array<int, calc::kSteps>& day, const calc::TargetSteps* target,
                   QSize size = kChartPanel) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kChartBackground);
    QPainter p(&image);
    p.scale(double(size.width()) / kChartPanel.width(),
            double(size.height()) / kChartPanel.height());
    if (target) {
        draw_count_panel(p, day, *target);
    } else {
        draw_count_line(p, day);
    }
    return image;
}

// The colours along a row of pixels from x0 to x1.
QSet<QRgb> colours_along(const QImage& image, int y, int x0, int x1) {
    QSet<QRgb> seen;
    for (int x = x0; x <= x1; ++x) seen.insert(image.pixel(x, y));
    return seen;
}

TEST(HeadCountTarget, PanelPicture) {
    const auto day = monday_counts();
    const calc::TargetSteps t = calc::target_steps(monday_target(), 1, 0);
    const QImage image = panel_image(day, &t);
    // Shaded where short, away from the lines; not where the count meets the target.
    EXPECT_EQ(image.pixelColor(int(x_of(37)), 800), kShortShade);
    EXPECT_EQ(image.pixelColor(int(x_of(62)), 100), kShortShade);
    EXPECT_EQ(image.pixelColor(int(x_of(44)), 800), kChartBackground);
    EXPECT_EQ(image.pixelColor(int(x_of(70)), 800), kChartBackground);
    // The target line where the count is elsewhere; the count line where there is no target.
    EXPECT_TRUE(
        colours_along(image, 486, int(x_of(57)), int(x_of(66))).contains(kTargetLine.rgb()));
    EXPECT_TRUE(colours_along(image, 10, int(x_of(48)), int(x_of(51))).contains(kTargetLine.rgb()));
    EXPECT_EQ(image.pixelColor(int(x_of(80)), 1200), kChartLine);
    // Where the two meet (3 from 10:00 to 12:00), the target's dashes lie over the count line
    // and the count line shows between them.
    const QSet<QRgb> met = colours_along(image, 486, int(x_of(41)), int(x_of(46)));
    EXPECT_TRUE(met.contains(kTargetLine.rgb()));
    EXPECT_TRUE(met.contains(kChartLine.rgb()));
}

// On a panel of the window's size, a target of 5 over a count of five or more shows: its
// whole width inside the panel, the count line in its gaps.
TEST(HeadCountTarget, TopLevelStaysInSight) {
    std::array<int, calc::kSteps> day{};
    for (int g = 36; g < 68; ++g) day[g] = calc::kCountCap;  // 9:00 to 17:00, five or more
    StaffTarget five;
    for (int h = 9; h < 13; ++h) five.wanted[1][h] = 5;
    const calc::TargetSteps t = calc::target_steps(five, 1, 0);
    const QSize window_panel(579, 84);
    const QImage image = panel_image(day, &t, window_panel);
    const QImage without = panel_image(day, nullptr, window_panel);
    const int x0 = int(x_of(37) * window_panel.width() / kChartPanel.width());
    const int x1 = int(x_of(46) * window_panel.width() / kChartPanel.width());
    int target_rows = 0;
    for (int y = 0; y < 5; ++y) {
        const QSet<QRgb> row = colours_along(image, y, x0, x1);
        if (row.contains(kTargetLine.rgb())) ++target_rows;
    }
    EXPECT_GE(target_rows, 4);  // the pen's whole width
    QSet<QRgb> top;
    for (int y = 0; y < 3; ++y) top += colours_along(image, y, x0, x1);
    EXPECT_TRUE(top.contains(kChartLine.rgb()));
    // Where there is no target (13:00 on) the panel is the one without it.
    const int x2 = int(x_of(56) * window_panel.width() / kChartPanel.width());
    EXPECT_EQ(image.copy(x2, 0, 60, 84), without.copy(x2, 0, 60, 84));
}

TEST(HeadCountTarget, NoTargetDrawsTheSamePanel) {
    const auto day = monday_counts();
    const QImage before = panel_image(day, nullptr);
    const calc::TargetSteps none = calc::target_steps(StaffTarget(), 1, 0);
    EXPECT_EQ(panel_image(day, &none), before);
    // A target for other weekdays only draws nothing on Monday's panel either.
    StaffTarget sunday;
    sunday.wanted[0][10] = 2;
    const calc::TargetSteps elsewhere = calc::target_steps(sunday, 1, 0);
    EXPECT_EQ(panel_image(day, &elsewhere), before);
    const calc::TargetSteps t = calc::target_steps(monday_target(), 1, 0);
    EXPECT_NE(panel_image(day, &t), before);
}

// The printed week at a tenth of a twip per pixel.
QImage page_image(const calc::HeadCounts& counts, const StaffTarget* target, float day_start) {
    QImage image(1200, 1250, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(0.1, 0.1);
    if (target) {
        draw_count_page(p, counts, QDate(2009, 4, 19), day_start, *target);
    } else {
        draw_count_page(p, counts, QDate(2009, 4, 19), day_start);
    }
    return image;
}

TEST(HeadCountTarget, NoTargetPrintsTheSamePage) {
    calc::HeadCounts counts{};
    counts[1] = monday_counts();
    const QImage before = page_image(counts, nullptr, 6);
    const StaffTarget none;
    EXPECT_EQ(page_image(counts, &none, 6), before);
    const StaffTarget t = monday_target();
    const QImage with = page_image(counts, &t, 0);
    EXPECT_NE(with, page_image(counts, nullptr, 0));
    // Monday's band (top at 1900 twips): 9:00..10:00 shaded, at half the band's height.
    EXPECT_EQ(with.pixelColor(int((1545 + 89 * 37) / 10), (1900 + 600) / 10), kShortShade);
    EXPECT_EQ(with.pixelColor(int((1545 + 89 * 44) / 10), (1900 + 600) / 10), QColor(Qt::white));
}

TEST(HeadCountTarget, PrintedLines) {
    calc::HeadCounts counts{};
    StaffTarget t = monday_target();
    t.wanted[1][2] = 1;  // Monday 2:00: on Sunday's band when the day starts at 6:00
    test::RecordingDevice dev;
    {
        QPainter p(&dev);
        draw_count_page(p, counts, QDate(2009, 4, 19), 6, t);
    }
    QList<QLineF> orange;
    for (const test::DrawnLine& l : dev.engine.lines) {
        if (l.colour != kTargetLine) continue;
        EXPECT_DOUBLE_EQ(l.width, 16 * 1440.0 / 600.0);
        orange << l.line;
    }
    const double px0 = 1545 - 44.5;
    const QList<QLineF> want = {
        // Sunday's band: Monday 2:00..3:00 is 20:00..21:00 of the working day.
        {px0 + 89 * 80, 300 + 972, px0 + 89 * 84, 300 + 972},
        // Monday's band from 6:00: 9:00 is step 12.
        {px0 + 89 * 12, 1900 + 486, px0 + 89 * 24, 1900 + 486},
        {px0 + 89 * 24, 1900 + 486, px0 + 89 * 24, 1900 + 0},
        {px0 + 89 * 24, 1900 + 0, px0 + 89 * 28, 1900 + 0},
        {px0 + 89 * 28, 1900 + 0, px0 + 89 * 28, 1900 + 486},
        {px0 + 89 * 28, 1900 + 486, px0 + 89 * 44, 1900 + 486},
    };
    EXPECT_EQ(orange, want);
}

}  // namespace
}  // namespace hm::draw
