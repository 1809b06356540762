#pragma once
// The head-count chart: a blue polyline through the 96 quarter-hour counts of a weekday, on a
// panel of the chart window or on the printed A4 page of the whole week.

#include <QDate>
#include <QPainter>
#include <array>

#include "calc/head_count.h"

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

// The printed week (n_linepain1p): seven bands with their scale lines, hour lines, the lines of
// the counts, dates, hour numbers and scale marks, headed 人数割り当て表. The painter's
// coordinates must be twips of the printable area.
void draw_count_page(QPainter& p, const calc::HeadCounts& counts, const QDate& sun_day,
                     float s_time);

// A printed date: month "/" day and the bracketed weekday, as 4/12(日).
QString count_page_date(const QDate& sun_day, int yobi_no);

}  // namespace hm::draw
