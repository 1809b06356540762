// The personal schedule's pages: one member a page or several on a page, a member never split,
// no page for a member without work.

#include "draw/staff_sheet.h"

#include <gtest/gtest.h>

#include <QImage>

namespace hm::draw {
namespace {

calc::StaffWeek week_of(const QString& name, int shifts) {
    calc::StaffWeek w{name, {}, 0};
    for (int i = 0; i < shifts; ++i) {
        w.shifts.push_back({i, i * kSlotsPerDay, i * 1440 + 540, i * 1440 + 1020, {}, 480});
        w.total_minutes += 480;
    }
    return w;
}

int pages(const std::vector<calc::StaffWeek>& weeks, StaffLayout layout, double height) {
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter p(&image);
    WeekRoster roster;
    int count = 1;
    EXPECT_TRUE(draw_staff_pages(p, QSizeF(10000, height), roster, weeks, layout, [&] {
        ++count;
        return true;
    }));
    return count;
}

TEST(StaffSheet, Pages) {
    const std::vector<calc::StaffWeek> weeks = {week_of("青木", 5), week_of("馬場", 0),
                                                week_of("千葉", 7), week_of("土井", 3)};
    // Three members with work; the one without gets no page.
    EXPECT_EQ(pages(weeks, StaffLayout::PagePerMember, 15000), 3);
    EXPECT_EQ(pages(weeks, StaffLayout::Together, 15000), 1);
    // A page that holds 青木 and 千葉 but not 土井 too: 土井 goes whole onto the next page.
    const double two = staff_block_height(weeks[0]) + staff_block_height(weeks[2]) + 600;
    EXPECT_EQ(pages(weeks, StaffLayout::Together, two + 10), 2);
    // Not even 青木 and 千葉: 千葉 starts the second page, and 土井 (shorter) joins it.
    EXPECT_EQ(pages(weeks, StaffLayout::Together, two - 10), 2);
    EXPECT_EQ(pages(weeks, StaffLayout::Together, staff_block_height(weeks[2]) + 10), 3);
    // A failing new page stops the drawing.
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    EXPECT_FALSE(draw_staff_pages(p, QSizeF(10000, 15000), WeekRoster{}, weeks,
                                  StaffLayout::PagePerMember, [] { return false; }));
}

}  // namespace
}  // namespace hm::draw
