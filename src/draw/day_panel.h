#pragma once
// A day panel: 24 hours across, eight row bands down; each band holds a blue slot's bar in its
// upper part and a red slot's bar in its lower part. Drawing is in panel units (356 per hour)
// onto any paint device; the caller maps the panel onto the device's area.

#include <QColor>
#include <QPainter>
#include <array>
#include <optional>

#include "core/week_roster.h"

namespace hm::draw {

inline constexpr double kPanelWidth = 8544.53;  // panel units across 24 hours
inline constexpr double kPanelHeight = 1945.6;  // panel units down 8 bands
inline constexpr int kUnitsPerHour = 356;

inline constexpr std::array<int, kRows> kBlueBarY = {60, 303, 546, 789, 1032, 1276, 1519, 1762};
inline constexpr std::array<int, kRows> kRedBarY = {175, 418, 661, 904, 1147, 1391, 1634, 1877};
inline constexpr std::array<std::array<int, 2>, kRows> kBlueHighlight = {{{0, 120},
                                                                          {260, 380},
                                                                          {500, 620},
                                                                          {750, 870},
                                                                          {995, 1115},
                                                                          {1230, 1350},
                                                                          {1470, 1590},
                                                                          {1710, 1850}}};
inline constexpr std::array<std::array<int, 2>, kRows> kRedHighlight = {{{110, 240},
                                                                         {360, 480},
                                                                         {600, 720},
                                                                         {840, 960},
                                                                         {1085, 1210},
                                                                         {1340, 1450},
                                                                         {1580, 1690},
                                                                         {1820, 1930}}};

// Height of the guide line drawn along a row during line input, rows 1..8; the same for both
// colours.
inline constexpr std::array<int, kRows> kBlackLine = {115, 358, 601, 844, 1087, 1331, 1574, 1817};

inline const QColor kBlueBar{0, 0, 255};
inline const QColor kRedBar{255, 0, 0};
inline const QColor kBlueHighlightColour{192, 255, 255};
inline const QColor kRedHighlightColour{255, 192, 255};
inline const QColor kHourLine{192, 192, 192};

// The row under the pointer at panel height y: each grid row is split into an upper band for its
// blue slot and a lower band for its red slot. None outside all bands. `strict_top` makes the
// first blue band start above 0 (double-click), otherwise it includes 0 and below.
struct Band {
    int colour;
    int row_index;  // 0..7
};
std::optional<Band> band_at(double y, bool strict_top);

// x of a roster time in panel units: 356 per hour, rounded, as a 16-bit value.
int time_x(float time);

// Maps panel units onto `area` of the painter's device.
void map_panel(QPainter& p, const QRectF& area);

// The panel cleared to its background with the fixed grid: hour lines 1..23 in light grey and
// the seven lines between bands in black. Drawn in device pixels over `area`.
void clear_panel(QPainter& p, const QRectF& area, const QColor& background);

// A filled box across the panel behind a row's bar, in the row's highlight colour. Expects the
// panel mapping of map_panel.
void draw_highlight(QPainter& p, int colour, int row_index);

// The bars of one colour of one weekday, 3 device pixels thick; empty periods draw nothing.
// Expects the panel mapping of map_panel.
void draw_bars(QPainter& p, const WeekRoster& roster, int weekday_index, int colour);

}  // namespace hm::draw
