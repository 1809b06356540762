#pragma once
// The personal schedule (個人別シフト表): each member's week on A4, for handing out. Each
// member's block holds the week, a line per shift (date, weekday, start and end as clock times,
// breaks, hours) and the week's total. Drawn in twips.

#include <QPainter>
#include <QSizeF>
#include <functional>
#include <vector>

#include "calc/staff_week.h"
#include "core/week_roster.h"

namespace hm::draw {

enum class StaffLayout {
    PagePerMember,  // one member on each page
    Together,       // as many members on a page as fit, a member never split
};

// The height of one member's block, in twips.
double staff_block_height(const calc::StaffWeek& week);

// Draws the weeks of the members with work (the others get no block) on pages of the given
// printable size, calling `new_page` before each page after the first. False when it failed.
bool draw_staff_pages(QPainter& p, const QSizeF& page, const WeekRoster& roster,
                      const std::vector<calc::StaffWeek>& weeks, StaffLayout layout,
                      const std::function<bool()>& new_page);

}  // namespace hm::draw
