/*
 * Draws the week sheet through Sheet, which multiplies every sheet position by the style's sx and
 * sy and turns line widths into pen widths. Fonts are never scaled. draw_week_sheet draws in a
 * fixed order: each day's row lines and separator, then the 25 hour lines, then the blue and red
 * bars with their row markers. After those come the texts: a blank, the title, day labels on both
 * sides, the week range, names and hour numbers. printer_style and window_style build the
 * SheetStyle. The painter's state is saved and restored around the drawing.
 */
#include "draw/week_sheet.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "draw/day_panel.h"
#include "text/number_form.h"

namespace hm::draw {

namespace {

const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

constexpr int kDayHeight = 2200;
constexpr int kLeft = 100;
constexpr int kRight = 11444;
constexpr int kGridX = 1500;
constexpr int kRowLines[] = {0, 243, 486, 730, 972, 1216, 1459, 1702, 1950};
constexpr int kBlueBars[] = {360, 603, 846, 1089, 1332, 1576, 1819, 2062};
constexpr int kRedBars[] = {475, 718, 961, 1204, 1447, 1691, 1934, 2177};
constexpr int kNameRows[] = {330, 573, 816, 1060, 1302, 1546, 1789, 2032};
// The least room between the title and the week's range below the sheet.
constexpr double kTitleGap = 60;

class Sheet {
public:
    Sheet(QPainter& p, const SheetStyle& s) : p_(p), s_(s) {}

    QPointF at(double x, double y) const { return {x * s_.sx, y * s_.sy}; }

    void line(double x1, double y1, double x2, double y2, double width, const QColor& colour) {
        // On screen the width is in cosmetic pixels. In print it is in 600 dpi pixels, turned into
        // twips by × 2.4, so a bar of 8 becomes 19.2 twips.
        QPen pen(colour, s_.screen ? width : width * 1440.0 / 600.0);
        pen.setCosmetic(s_.screen);
        // Flat caps stop a bar exactly at its start and end times, with no overhang past them.
        pen.setCapStyle(Qt::FlatCap);
        p_.setPen(pen);
        p_.drawLine(at(x1, y1), at(x2, y2));
    }

    void text(double x, double y, const QString& t, const QString& family, double pt) {
        text_at(at(x, y), t, family, pt);
    }

    void text_at(const QPointF& pos, const QString& t, const QString& family, double pt) {
        p_.setFont(font(family, pt));
        p_.setPen(Qt::black);
        p_.drawText(QRectF(pos, QSizeF(20000, 2000)), Qt::AlignLeft | Qt::AlignTop, t);
    }

    // How far a text reaches to the right, in the sheet's drawing units.
    double text_width(const QString& t, const QString& family, double pt) const {
        return QFontMetricsF(font(family, pt), p_.device()).horizontalAdvance(t);
    }

private:
    static QFont font(const QString& family, double pt) {
        QFont f(family);
        // Twips: one point is twenty.
        f.setPixelSize(int(std::lround(pt * 20)));
        return f;
    }

    QPainter& p_;
    const SheetStyle& s_;
};

}  // namespace

SheetStyle printer_style(double s) {
    SheetStyle st;
    st.sx = st.sy = s;
    // Any scale other than 1.0 drops labels and names to 8 pt.
    if (s != 1.0) st.label_pt = st.name_pt = 8;
    // The title and range anchors are full-size positions times s: at 0.9 they become (180, 14130)
    // and (1440, 14130).
    st.title_at = {200 * s, 15700 * s};
    st.range_at = {1600 * s, 15700 * s};
    return st;
}

SheetStyle window_style() {
    SheetStyle st;
    st.sx = 0.78;
    st.sy = 0.715;
    st.screen = true;
    st.row_line = 1;
    st.day_separator = 2;
    st.bar = 2;
    st.marker = 6;
    st.blue_offset = 20;
    st.blank_pt = 9;
    st.title_pt = 9;
    st.label_pt = 8;
    st.name_pt = 8;
    st.hour_pt = 7;
    // These anchors are already scaled. They equal (200 × 0.78, 15800 × 0.715) and (1620 × 0.78,
    // 15800 × 0.715).
    st.title_at = {156, 11297};
    st.range_at = {1263.6, 11297};
    return st;
}

QString sheet_hour_number(int h, float day_start) {
    // int() drops any fraction of day_start. Only 25 and up wrap, so with day_start 6, h 18 prints
    // 24 and h 19 prints 1.
    int v = h + int(day_start);
    if (v >= 25) v -= 24;
    return text::print_form(v);
}

QString day_label(const WeekRoster& roster, int weekday_index) {
    // The weekday comes from the index, not from the date.
    return month_day(roster.day(weekday_index)) + weekday_bracketed(weekday_index);
}

void draw_week_sheet(QPainter& p, const WeekRoster& roster, const Options& options,
                     const SheetStyle& style) {
    Sheet sheet(p, style);
    p.save();

    for (int d = 0; d < kDays; ++d) {
        // Each day takes 2200 sheet units. Its row lines start 300 below the day's top, and its
        // separator lies at 2280.
        const int Y = kDayHeight * d;
        for (int y : kRowLines)
            sheet.line(kLeft, Y + 300 + y, kRight, Y + 300 + y, style.row_line, Qt::black);
        sheet.line(kLeft, Y + 2280, kRight, Y + 2280, style.day_separator, Qt::black);
    }
    // There are 25 hour lines, h 0 to 24. They run from y 150 to 15630, through all seven days at
    // once.
    for (int h = 0; h <= 24; ++h) {
        const int x = kGridX + kUnitsPerHour * h;
        sheet.line(x, 150, x, 15630, style.row_line, Qt::black);
    }

    // The grid's edges are time_x of hours 0 and 24. Clipped bars stop at these edges.
    const int grid_left = kGridX + time_x(0);
    const int grid_right = kGridX + time_x(24);
    for (int d = 0; d < kDays; ++d) {
        const int Y = kDayHeight * d;
        for (int colour : {kBlue, kRed}) {
            const QColor c = colour == kBlue ? kBlueBar : kRedBar;
            for (int r = 0; r < kRows; ++r) {
                // The roster line for this bar is colour × kRows + r within the day.
                const int n = colour * kRows + r;
                const int y =
                    Y + (colour == kBlue ? kBlueBars[r] + style.blue_offset : kRedBars[r]);
                for (int k = 1; k <= kPeriods; ++k) {
                    int xs = kGridX + time_x(roster.start(d, n, k));
                    int xe = kGridX + time_x(roster.end(d, n, k));
                    // Empty or reversed periods are skipped before any clipping.
                    if (!(xs < xe)) continue;
                    if (style.clip_to_grid) {
                        xs = std::max(xs, grid_left);
                        xe = std::min(xe, grid_right);
                    }
                    sheet.line(xs, y, xe, y, style.bar, c);
                }
                // Each row gets an 80-unit marker in its bar colour: blue left of the grid, red at
                // 10064 to 10144.
                if (colour == kBlue)
                    sheet.line(1400, y, 1480, y, style.marker, c);
                else
                    sheet.line(10064, y, 10144, y, style.marker, c);
            }
        }
    }

    // On screen this blank uses the window's fixed y of 11297. In print it uses 15700 × sy.
    sheet.text_at(QPointF(100 * style.sx, (style.screen ? 11297 : 15700 * style.sy)), " ", kMincho,
                  style.blank_pt);
    sheet.text_at(style.title_at, QStringLiteral("シフト勤務表"), kGothic, style.title_pt);
    for (int d = 0; d < kDays; ++d) {
        const int Y = kDayHeight * d;
        sheet.text(100, Y + 100, day_label(roster, d), kMincho, style.label_pt);
        // Each day's label is drawn twice, at the left edge and again at x 10500.
        sheet.text(10500, Y + 100, day_label(roster, d), kMincho, style.label_pt);
    }
    // The title keeps its size on a scaled sheet while its place moves in: the week's range
    // starts after the title's end, with at least the gap the full-size sheet leaves.
    const QString title = QStringLiteral("シフト勤務表");
    // Example: at sx 0.9 the gap is 54. If the title ended at 1580, the range would move from 1440
    // to 1634.
    const double gap = kTitleGap * style.sx;
    QPointF range_at = style.range_at;
    range_at.setX(std::max(
        range_at.x(), style.title_at.x() + sheet.text_width(title, kGothic, style.title_pt) + gap));
    sheet.text_at(range_at, day_label(roster, 0) + QStringLiteral("～") + day_label(roster, 6),
                  kMincho, style.label_pt);
    for (int colour : {kBlue, kRed}) {
        for (int d = 0; d < kDays; ++d) {
            for (int r = 0; r < kRows; ++r) {
                // Names are cut to six characters. slot_index takes the row counted from 1.
                const QString name = roster.line_names[slot_index(d, colour, r + 1)].left(6);
                sheet.text(colour == kBlue ? 120 : 10350, kDayHeight * d + kNameRows[r], name,
                           kGothic, style.name_pt);
            }
        }
    }
    // f runs to 7, giving eight rows of hour numbers: one above each day and one at 15500, under
    // the last day. Each number sits 50 units left of its hour line.
    for (int f = 0; f <= 7; ++f) {
        for (int h = 0; h <= 24; ++h) {
            sheet.text(1450 + kUnitsPerHour * h, 100 + kDayHeight * f,
                       sheet_hour_number(h, options.day_start), kMincho, style.hour_pt);
        }
    }
    // This undoes the pens and fonts that Sheet set, restoring what was saved at the start.
    p.restore();
}

}  // namespace hm::draw
