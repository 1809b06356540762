/*
 * Paints one weekday's panel and maps pointer heights back to rows. clear_panel works in device
 * pixels with the transform reset and restored, so it can run before or after map_panel.
 * draw_highlight and draw_bars need the panel mapping already set.
 */
#include "draw/day_panel.h"

#include <cmath>
#include <cstdint>

namespace hm::draw {

std::optional<Band> band_at(double y, bool strict_top) {
    static constexpr double kTop[] = {0, 243, 486, 729, 972, 1210, 1450, 1690};
    static constexpr double kMid[] = {121, 370, 600, 850, 1090, 1340, 1580, 1820};
    static constexpr double kBottom[] = {243, 486, 729, 972, 1210, 1450, 1690, 1930};
    for (int r = 0; r < kRows; ++r) {
        // Each band excludes its top, includes its bottom and leaves no gap: y 121 is blue row 0,
        // y 121.5 is red row 0, and anything above 1930 finds none. Only row 0 takes y at or below
        // 0, and only without strict_top.
        const bool above_top = r == 0 ? (!strict_top || y > 0) : y > kTop[r];
        if (above_top && y <= kMid[r]) return Band{kBlue, r};
        if (y > kMid[r] && y <= kBottom[r]) return Band{kRed, r};
    }
    return std::nullopt;
}

// 7.5 hours gives x 2670. A 翌日 end (25) gives 8900 and a 前日 start (-1) gives -356; both lie beyond
// the panel and are cut by the clip in draw_bars.
int time_x(float time) { return std::int16_t(std::lround(double(time) * kUnitsPerHour)); }

void map_panel(QPainter& p, const QRectF& area) {
    p.resetTransform();
    p.translate(area.topLeft());
    p.scale(area.width() / kPanelWidth, area.height() / kPanelHeight);
}

void clear_panel(QPainter& p, const QRectF& area, const QColor& background) {
    p.save();
    p.resetTransform();
    p.fillRect(area, background);
    const double hour = area.width() / 24.0;
    const double band = area.height() / kRows;
    p.setPen(QPen(kHourLine, 1));
    for (int h = 1; h < 24; ++h) {
        // A whole-pixel x plus half a pixel makes the 1-pixel pen cover one pixel column instead
        // of blending over two.
        const double x = std::floor(area.left() + h * hour);
        p.drawLine(QPointF(x + 0.5, area.top()), QPointF(x + 0.5, area.bottom()));
    }
    p.setPen(QPen(Qt::black, 1));
    for (int b = 1; b < kRows; ++b) {
        const double y = std::floor(area.top() + b * band);
        p.drawLine(QPointF(area.left(), y + 0.5), QPointF(area.right(), y + 0.5));
    }
    p.restore();
}

void draw_highlight(QPainter& p, int colour, int row_index) {
    const auto& band = (colour == kBlue ? kBlueHighlight : kRedHighlight).at(row_index);
    p.fillRect(QRectF(0, band[0], kPanelWidth, band[1] - band[0]),
               colour == kBlue ? kBlueHighlightColour : kRedHighlightColour);
}

void draw_bars(QPainter& p, const WeekRoster& roster, int weekday_index, int colour) {
    QPen pen(colour == kBlue ? kBlueBar : kRedBar, 3);
    pen.setCosmetic(true);  // 3 pixels whatever the panel's scale
    pen.setCapStyle(Qt::FlatCap);
    p.save();
    p.setPen(pen);
    // The panel clips a "前日" start or a "翌日" end at its edges.
    p.setClipRect(QRectF(0, 0, kPanelWidth, kPanelHeight));
    const auto& bar_y = colour == kBlue ? kBlueBarY : kRedBarY;
    for (int r = 0; r < kRows; ++r) {
        const int n = colour * kRows + r;
        for (int k = 1; k <= kPeriods; ++k) {
            const int xs = time_x(roster.start(weekday_index, n, k));
            const int xe = time_x(roster.end(weekday_index, n, k));
            // The check uses the rounded x values, so a period whose start is not before its end
            // draws no bar.
            if (xs < xe) p.drawLine(QPointF(xs, bar_y[r]), QPointF(xe, bar_y[r]));
        }
    }
    p.restore();
}

}  // namespace hm::draw
