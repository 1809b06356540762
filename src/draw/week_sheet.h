#pragma once
// The whole week on one sheet, Sunday at the top: row lines, hour lines, bars, row markers,
// day labels, names and hour numbers. Sheet units are twips of the page; the printer form scales
// every position by the print scale, the output-window form by its own factors.

#include <QPainter>

#include "core/options.h"
#include "core/week_roster.h"

namespace hm::draw {

struct SheetStyle {
    double sx = 1.0;  // position factors
    double sy = 1.0;
    // Line widths in device pixels of a 600 dpi page (printer) or in screen pixels (window).
    double row_line = 1, day_separator = 6, bar = 8, marker = 25;
    bool screen = false;  // widths are screen pixels, not page pixels
    int blue_offset = 0;  // blue bars and markers this much lower
    double label_pt = 9, name_pt = 9, hour_pt = 8, blank_pt = 9, title_pt = 11;
    QPointF title_at{200, 15700};
    QPointF range_at{1600, 15700};
    bool clip_to_grid = true;  // "前日"/"翌日" bars stop at the grid's edges
};

// The printer form at scale s (1.0 印刷, 0.9 小さめ印刷).
SheetStyle printer_style(double s);
// The output-window form.
SheetStyle window_style();

// Draws the sheet. The painter's coordinates must be twips (1/1440 inch) of the page or window.
void draw_week_sheet(QPainter& p, const WeekRoster& roster, const Options& options,
                     const SheetStyle& style);

// The sheet's hour number at position h (0..24): h + day_start, less 24 from 25 on, in print form.
QString sheet_hour_number(int h, float day_start);

// Day label: month "/" day and the bracketed weekday, as 4/19(日).
QString day_label(const WeekRoster& roster, int weekday_index);

}  // namespace hm::draw
