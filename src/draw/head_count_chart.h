#pragma once
// The head-count chart: a blue polyline through the 96 quarter-hour counts of a weekday, on a
// panel of the chart window or on the printed A4 page of the whole week.

#include <QDate>
#include <QPainter>
#include <array>

#include "calc/head_count.h"
#include "calc/staff_target_steps.h"

namespace hm::draw {

// Height of each count (0..5) below the top of a screen panel or a printed band.
inline constexpr std::array<int, 6> kScreenLevel = {1200, 972, 729, 486, 243, 10};
inline constexpr std::array<int, 6> kPrintLevel = {1216, 972, 730, 486, 243, 0};

// A screen panel: 8680 x 1260 units, about one twip each.
inline constexpr QSize kChartPanel{8680, 1260};
inline const QColor kChartLine{0, 0, 255};
inline const QColor kChartBackground{255, 255, 192};

// The 96 points of a weekday's line on a screen panel: x = 45 + 89 * step.
std::array<QPointF, calc::kSteps> count_line_points(const std::array<int, calc::kSteps>& day);

// Draws a weekday's line, 2 device pixels wide, on a painter mapped to panel units.
void draw_count_line(QPainter& p, const std::array<int, calc::kSteps>& day);

// The printed week: seven bands with their scale lines, hour lines, the lines of
// the counts, dates, hour numbers and scale marks, headed 人数割り当て表. The painter's
// coordinates must be twips of the printable area.
void draw_count_page(QPainter& p, const calc::HeadCounts& counts, const QDate& sun_day,
                     float day_start);

// The staffing target, drawn only where one is set: an orange step line, and the quarter hours
// whose count falls short of it shaded pink. On a panel the line is dashed and drawn over the
// count line, so that where the two meet (at "5人以上" too) both stay in sight; on the printed
// page it is solid and wider than the count line, under it.
inline const QColor kTargetLine{255, 128, 0};
inline const QColor kShortShade{255, 200, 200};

// The target as a step line on a screen panel, in panel units. Each run of quarter hours with
// the same target is one horizontal segment across them (a quarter hour spans 89 units centred
// on the count line's point), and a vertical segment joins two runs that meet; an hour
// without a target leaves a gap.
QList<QLineF> target_line_segments(const calc::TargetSteps& target);

// The runs of quarter hours whose count is short of the target, as rectangles the panel's
// height, in panel units.
QList<QRectF> short_step_rects(const std::array<int, calc::kSteps>& day,
                               const calc::TargetSteps& target);

// A weekday's panel on a painter mapped to panel units: the shading, the count line, then the
// target line. The target's top level is kept far enough inside the panel for its whole width
// to show. Without a target it is the count line alone.
void draw_count_panel(QPainter& p, const std::array<int, calc::kSteps>& day,
                      const calc::TargetSteps& target);

// The printed week with the target of each weekday: the shading and target lines under the
// page itself. With an empty target the page is exactly the one above.
void draw_count_page(QPainter& p, const calc::HeadCounts& counts, const QDate& sun_day,
                     float day_start, const StaffTarget& target);

// A printed date: month "/" day and the bracketed weekday, as 4/12(日).
QString count_page_date(const QDate& sun_day, int weekday_index);

}  // namespace hm::draw
