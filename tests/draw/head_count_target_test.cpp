// The staffing target on the head-count chart: its step line and shaded quarter hours on a
// panel and on the printed week, and nothing at all without a target.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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

QImage panel_image(const std::array<int, calc::kSteps>& day, const calc::TargetSteps* target) {
    QImage image(kChartPanel, QImage::Format_RGB32);
    image.fill(kChartBackground);
    QPainter p(&image);
    if (target) draw_target(p, day, *target);
    draw_count_line(p, day);
    return image;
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
    // The target line where the count is elsewhere, the count line over it where they meet.
    EXPECT_EQ(image.pixelColor(int(x_of(60)), 486), kTargetLine);
    EXPECT_EQ(image.pixelColor(int(x_of(50)), 10), kTargetLine);
    EXPECT_EQ(image.pixelColor(int(x_of(44)), 486), kChartLine);
    EXPECT_EQ(image.pixelColor(int(x_of(60)), 1200), kChartLine);
    // The target line reaches past the count line's beside it where they meet.
    EXPECT_EQ(image.pixelColor(int(x_of(44)), 484), kTargetLine);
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
