/*
 * Draws each member's week as a boxed table in twips and lays those blocks onto pages.
 * draw_staff_pages walks the weeks in order, skips members with no shifts, and uses
 * staff_block_height to decide whether the next block fits under the last one or needs new_page.
 * draw_block then draws the title and week range, the member's name, a grey heading row, one row
 * per shift and a total row. draw_block changes the painter's pen and font and leaves them set.
 */
#include "draw/staff_sheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <cmath>

#include "calc/work_rules.h"

namespace hm::draw {

namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kTitle = QStringLiteral("個人別シフト表");

constexpr double kTitleHeight = 480;
constexpr double kNameHeight = 560;
constexpr double kRowHeight = 400;
constexpr double kGap = 600;  // between two members' blocks
// Columns: 日付, 曜日, 勤務, 休憩, 時間; widths in twips.
constexpr double kColumns[] = {1300, 700, 2700, 3700, 1500};

QFont font(double pt, bool bold = false) {
    QFont f(kGothic);
    // Pixel size in drawing units is points times twenty, rounded: 10.5 pt gives 210 and 12 pt
    // gives 240.
    f.setPixelSize(int(std::lround(pt * 20)));  // twips: a point is twenty
    f.setBold(bold);
    return f;
}

QString week_text(const WeekRoster& r) {
    // The dates come from the roster's first and last day, but the bracketed weekdays come from
    // the indices 0 and kDays - 1, not from those dates.
    const QDate a = r.day(0), b = r.day(kDays - 1);
    return QStringLiteral("%1年%2月%3日%4～%5月%6日%7")
        .arg(a.year())
        .arg(a.month())
        .arg(a.day())
        .arg(weekday_bracketed(0))
        .arg(b.month())
        .arg(b.day())
        .arg(weekday_bracketed(kDays - 1));
}

// Each break becomes start～end, joined with 、; a shift without breaks gives an empty cell.
QString breaks_text(const calc::StaffShift& s) {
    QStringList parts;
    for (const auto& [a, b] : s.breaks) {
        parts << calc::clock_of(a) + QStringLiteral("～") + calc::clock_of(b);
    }
    return parts.join(QStringLiteral("、"));
}

// The border takes the full width and kRowHeight. The text is inset 80 units on each side, so it
// is w - 160 wide, and it is centred vertically.
void cell(QPainter& p, double x, double y, double w, const QString& text, bool right = false) {
    p.drawRect(QRectF(x, y, w, kRowHeight));
    p.drawText(QRectF(x + 80, y, w - 160, kRowHeight),
               Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft), text);
}

void draw_block(QPainter& p, double y, const WeekRoster& roster, const calc::StaffWeek& w) {
    p.setPen(QPen(Qt::black, 10));
    p.setFont(font(12, true));
    p.drawText(QRectF(0, y, 4000, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter, kTitle);
    p.setFont(font(10.5));
    // The total of the column widths is 1300 + 700 + 2700 + 3700 + 1500 = 9900. The week range is
    // right-aligned to the table's edge.
    double width = 0;
    for (double c : kColumns) width += c;
    p.drawText(QRectF(0, y, width, kTitleHeight), Qt::AlignRight | Qt::AlignVCenter,
               week_text(roster));
    y += kTitleHeight;
    p.setFont(font(14, true));
    p.drawText(QRectF(0, y, width, kNameHeight), Qt::AlignLeft | Qt::AlignVCenter, w.name);
    y += kNameHeight;

    p.setFont(font(10.5));
    const QStringList heading = {QStringLiteral("日付"), QStringLiteral("曜日"),
                                 QStringLiteral("勤務"), QStringLiteral("休憩"),
                                 QStringLiteral("時間")};
    double x = 0;
    // The grey fill goes first so that the cell borders and heading texts drawn next lie on top of
    // it.
    p.fillRect(QRectF(0, y, width, kRowHeight), QColor(230, 230, 230));
    for (int i = 0; i < 5; ++i) {
        cell(p, x, y, kColumns[i], heading[i]);
        x += kColumns[i];
    }
    y += kRowHeight;
    for (const calc::StaffShift& s : w.shifts) {
        const QDate date = calc::date_of(roster, s.start);
        // Qt numbers Monday 1 through Sunday 7, so % 7 turns Sunday into 0 and leaves Monday to
        // Saturday as 1 to 6.
        const QStringList values = {QStringLiteral("%1/%2").arg(date.month()).arg(date.day()),
                                    weekday_bracketed((date.dayOfWeek()) % 7),
                                    calc::shift_span_text(s), breaks_text(s),
                                    calc::duration_text(s.work_minutes)};
        x = 0;
        for (int i = 0; i < 5; ++i) {
            // Only the hours column (i == 4) is right-aligned.
            cell(p, x, y, kColumns[i], values[i], i == 4);
            x += kColumns[i];
        }
        y += kRowHeight;
    }
    // The total label spans the first four columns, 8400 units, so its figure lines up under the
    // hours column.
    const double left = kColumns[0] + kColumns[1] + kColumns[2] + kColumns[3];
    p.setFont(font(10.5, true));
    // The figure in brackets is the number of shift rows, so two shifts on one date count as two.
    cell(p, 0, y, left, QStringLiteral("合計（%1日）").arg(w.shifts.size()), true);
    cell(p, left, y, kColumns[4], calc::duration_text(w.total_minutes), true);
}

}  // namespace

double staff_block_height(const calc::StaffWeek& week) {
    // Three fixed parts plus kRowHeight for the heading row, each shift and the total row. Three
    // shifts give 480 + 560 + 400 × 5 = 3040.
    return kTitleHeight + kNameHeight + kRowHeight * double(week.shifts.size() + 2);
}

bool draw_staff_pages(QPainter& p, const QSizeF& page, const WeekRoster& roster,
                      const std::vector<calc::StaffWeek>& weeks, StaffLayout layout,
                      const std::function<bool()>& new_page) {
    double y = 0;
    bool first = true;
    for (const calc::StaffWeek& w : weeks) {
        if (w.shifts.empty()) continue;
        const double h = staff_block_height(w);
        // A block at the top of a page counts as fitting even when it is taller than the page, so
        // it is drawn whole and never split.
        const bool fits = y == 0 || y + kGap + h <= page.height();
        // The first drawn block never asks for a page. After it, PagePerMember always breaks, and
        // Together breaks only when the block plus the gap would pass the page's height.
        if (!first && (layout == StaffLayout::PagePerMember || !fits)) {
            // A refused page stops the drawing at once. Blocks already drawn stay, and the caller
            // gets false.
            if (!new_page()) return false;
            y = 0;
        } else if (!first) {
            // The gap only goes between two blocks on the same page, never above the first block
            // of a page.
            y += kGap;
        }
        draw_block(p, y, roster, w);
        y += h;
        first = false;
    }
    return true;
}

}  // namespace hm::draw
