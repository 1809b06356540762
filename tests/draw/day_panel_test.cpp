// Day panels rendered into an image of the main window's size, checked pixel by pixel.

#include "draw/day_panel.h"

#include <gtest/gtest.h>

#include <QImage>

namespace hm::draw {
namespace {

constexpr int kW = 576;  // 8640 twips at 96 dpi
constexpr int kH = 128;  // 1920 twips
const QColor kBackground = Qt::white;

// The highlight is painted before both bar colours so the bars stay on top of it; a negative
// highlight_colour skips it.
QImage render(const WeekRoster& roster, int weekday_index, int highlight_colour = -1, int row = 0) {
    QImage img(kW, kH, QImage::Format_RGB32);
    QPainter p(&img);
    clear_panel(p, QRectF(img.rect()), kBackground);
    map_panel(p, QRectF(img.rect()));
    if (highlight_colour >= 0) draw_highlight(p, highlight_colour, row);
    draw_bars(p, roster, weekday_index, kBlue);
    draw_bars(p, roster, weekday_index, kRed);
    return img;
}

// Panel units to pixels: x is truncated, y is rounded to the nearest row.
int px_x(double units) { return int(units * kW / kPanelWidth); }
int px_y(double units) { return int(units * kH / kPanelHeight + 0.5); }

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

struct BarCase {
    const char* name;
    int colour, row;
    float start, end;
    int inside_x;                     // a pixel that must be bar-coloured (-1: none anywhere)
    int outside_left, outside_right;  // pixels that must not be (-1: skip)
};

TEST(DayPanel, BarsAtTheirPlaces) {
    // The -1..6 and 20..25 cases run past the panel's edges, so their inside pixel is the first or
    // last column and only the in-panel end is checked. Each outside pixel lies three pixels
    // beyond a bar end.
    const BarCase cases[] = {
        {"7.5..16 blue row 3", kBlue, 3, 7.5f, 16.0f, 280, px_x(2670) - 3, px_x(5696) + 3},
        {"10..10.25", kBlue, 1, 10.0f, 10.25f, px_x(3605), px_x(3560) - 3, px_x(3649) + 3},
        {"-1..6 from the left edge", kRed, 5, -1.0f, 6.0f, 0, -1, px_x(2136) + 3},
        {"20..25 to the right edge", kRed, 8, 20.0f, 25.0f, kW - 1, px_x(7120) - 3, -1},
        {"0..0 draws nothing", kBlue, 2, 0.0f, 0.0f, -1, -1, -1},
        {"7.5..7.5 draws nothing", kRed, 2, 7.5f, 7.5f, -1, -1, -1},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeekRoster roster;
        // Flat slot number with blue rows before red ones; the cases count rows from 1, and this
        // index counts them from 0.
        const int n = c.colour * kRows + c.row - 1;
        // Weekday 1 (Monday), first period of the slot.
        roster.period_times[start_index(1, n, 1)] = c.start;
        roster.period_times[end_index(1, n, 1)] = c.end;
        const QImage img = render(roster, 1);
        const QColor bar = c.colour == kBlue ? kBlueBar : kRedBar;
        const int y = px_y((c.colour == kBlue ? kBlueBarY : kRedBarY)[c.row - 1]);
        // An empty period must leave its whole row free of the bar colour, not just one pixel.
        if (c.inside_x < 0) {
            for (int x = 0; x < kW; ++x) ASSERT_NE(at(img, x, y), bar) << x;
            continue;
        }
        EXPECT_EQ(at(img, c.inside_x, y), bar);
        int thickness = 0;  // 3 pixels, whatever the scale
        // Scans six pixels above and below the bar's centre, clamped to the image, and counts the
        // bar-coloured ones.
        for (int yy = std::max(0, y - 6); yy <= std::min(kH - 1, y + 6); ++yy) {
            thickness += at(img, c.inside_x, yy) == bar;
        }
        EXPECT_EQ(thickness, 3);
        if (c.outside_left >= 0) {
            EXPECT_NE(at(img, c.outside_left, y), bar);
        }
        if (c.outside_right >= 0) {
            EXPECT_NE(at(img, c.outside_right, y), bar);
        }
        // Only the wanted weekday is drawn.
        EXPECT_EQ(render(roster, 2), render(WeekRoster{}, 2));
    }
}

TEST(DayPanel, MondayBlueRow3SpansItsUnits) {
    WeekRoster roster;
    roster.period_times[start_index(1, 2, 1)] = 7.5f;
    roster.period_times[end_index(1, 2, 1)] = 16.0f;
    // time_x is 356 units an hour: 7.5 * 356 = 2670, 10.25 * 356 = 3649, and hours outside 0..24
    // give positions off the panel (-356, 8900).
    EXPECT_EQ(time_x(7.5f), 2670);
    EXPECT_EQ(time_x(16.0f), 5696);
    EXPECT_EQ(time_x(10.25f), 3649);
    EXPECT_EQ(time_x(-1.0f), -356);
    EXPECT_EQ(time_x(25.0f), 8900);
    const QImage img = render(roster, 1);
    const int y = px_y(546);
    int first = -1, last = -1;
    for (int x = 0; x < kW; ++x) {
        if (at(img, x, y) == kBlueBar) {
            if (first < 0) first = x;
            last = x;
        }
    }
    EXPECT_EQ(first, 180);  // 2670 units
    EXPECT_EQ(last, 383);   // 5696 units
}

TEST(DayPanel, HighlightLiesUnderTheBars) {
    WeekRoster roster;
    roster.period_times[start_index(0, 2, 1)] = 7.5f;
    roster.period_times[end_index(0, 2, 1)] = 16.0f;
    // Slot 8 + 4 is red row 5, holding a 1:00..2:00 period.
    roster.period_times[start_index(0, 8 + 4, 1)] = 1.0f;
    roster.period_times[end_index(0, 8 + 4, 1)] = 2.0f;

    const QImage blue = render(roster, 0, kBlue, 2);  // blue row 3: 500..620
    EXPECT_EQ(at(blue, 10, px_y(560)), kBlueHighlightColour);
    EXPECT_EQ(at(blue, 570, px_y(560)), kBlueHighlightColour);
    EXPECT_EQ(at(blue, 280, px_y(546)), kBlueBar);  // the bar on top
    EXPECT_NE(at(blue, 10, px_y(440)), kBlueHighlightColour);
    EXPECT_NE(at(blue, 10, px_y(680)), kBlueHighlightColour);

    const QImage red = render(roster, 0, kRed, 4);  // red row 5: 1085..1210
    EXPECT_EQ(at(red, 300, px_y(1150)), kRedHighlightColour);
    // Halfway through red row 5's 1:00..2:00 bar, 1.5 hours in, the bar covers the highlight.
    EXPECT_EQ(at(red, px_x(356 * 1.5), px_y(1147)), kRedBar);
    EXPECT_NE(at(red, 300, px_y(560)), kRedHighlightColour);
}

TEST(DayPanel, FixedGrid) {
    const QImage img = render(WeekRoster{}, 0);
    // With 576 pixels for 24 hours, each hour is 24 pixels; with 128 pixels for 8 bands, the black
    // separators fall every 16 pixels, and pixel row 8 is mid-band background.
    EXPECT_EQ(at(img, 24, 5), kHourLine);            // 1 o'clock line
    EXPECT_EQ(at(img, 552, 100), kHourLine);         // 23 o'clock
    EXPECT_EQ(at(img, 12, 16), QColor(Qt::black));   // between bands 1 and 2
    EXPECT_EQ(at(img, 12, 112), QColor(Qt::black));  // between bands 7 and 8
    EXPECT_EQ(at(img, 12, 8), kBackground);
}

TEST(DayPanel, BandsUnderThePointer) {
    // With the flag set, y 0 and anything past 1930 lie in no band. Colours change from one y to
    // the next (121 blue, 122 red, 800 blue again), and row_index counts from 0.
    EXPECT_EQ(band_at(0, false)->colour, kBlue);
    EXPECT_FALSE(band_at(0, true).has_value());
    EXPECT_EQ(band_at(121, true)->colour, kBlue);
    EXPECT_EQ(band_at(122, true)->colour, kRed);
    EXPECT_EQ(band_at(800, true)->row_index, 3);
    EXPECT_EQ(band_at(800, true)->colour, kBlue);
    EXPECT_EQ(band_at(1930, true)->colour, kRed);
    EXPECT_EQ(band_at(1930, true)->row_index, 7);
    EXPECT_FALSE(band_at(1931, true).has_value());
}

}  // namespace
}  // namespace hm::draw
