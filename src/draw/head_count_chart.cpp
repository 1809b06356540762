/*
 * Draws head counts against a staffing target, both on screen as one weekday's panel and on a
 * printed page in twips as seven day bands with grid, count lines, dates, hour numbers and scale
 * marks. Runs of equal target steps become step segments and runs of short steps become shaded
 * boxes; the same two helpers build both, given different origins and levels. Shading is always
 * painted first. On screen the dashed target line then goes over the count line, while on the page
 * the grid and count lines are drawn over the target lines.
 */
#include "draw/head_count_chart.h"

#include <algorithm>
#include <cmath>

#include "text/number_form.h"

namespace hm::draw {

namespace {

// Printed page, in twips of the printable area.
constexpr int kBandStep = 1600;
constexpr int kBandTop = 300;
constexpr int kScaleLeft = 1400;
constexpr int kScaleRight = 10144;
constexpr int kSeparatorLeft = 100;
constexpr int kSeparatorRight = 11144;
constexpr int kSeparatorY = 1680;
constexpr int kHourLineX = 1500;
constexpr int kHourStep = 356;
constexpr int kHourLineTop = 150;
constexpr int kHourLineBottom = 11400;
constexpr int kPrintLineX = 1545;
constexpr int kStepWidth = 89;
constexpr int kScreenLineX = 45;
constexpr QPoint kTitleAt{200, 12000};
constexpr QPoint kBlankAt{100, 12000};
constexpr int kRangeX = 1800;
constexpr int kDateY = 700;
constexpr int kDateX[] = {100, 10500};
constexpr int kHourNumberX = 1450;
constexpr int kHourNumberY = 100;
constexpr int kScaleMarkY = 240;
constexpr int kScaleMarkX[] = {1200, 10154};
constexpr int kTopMarkX[] = {1030, 10154};
constexpr double kHalfStep = kStepWidth / 2.0;
constexpr int kScreenTargetWidth = 4;  // device pixels, twice the count line
constexpr int kPrintTargetWidth = 16;  // printer pixels, twice the count line
// Printer line widths are printer pixels of a 600 dpi page.
constexpr double kTwipsPerPrinterPixel = 1440.0 / 600.0;

// Widths are given in printer pixels and turned into twips, so width 8 is 19.2 twips; flat caps
// end the line exactly at its points.
void line(QPainter& p, double width, const QColor& colour, QPointF a, QPointF b) {
    QPen pen(colour, width * kTwipsPerPrinterPixel);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(a, b);
}

void text(QPainter& p, QPoint at, const QString& t, const QString& family, double pt) {
    QFont f(family);
    f.setPixelSize(int(std::lround(pt * 20)));  // twips: one point is twenty
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(at, QSizeF(20000, 2000)), Qt::AlignLeft | Qt::AlignTop, t);
}

// The target's step line for a line whose step g has its point at x0 + 89 g, the levels
// measured down from `top`.
QList<QLineF> step_segments(const calc::TargetSteps& target, double x0, double top,
                            const std::array<int, 6>& levels) {
    QList<QLineF> out;
    int g = 0;
    // Each run of equal target values gives one horizontal line from half a step before its first
    // point to half a step after its last. When the next run follows at once, a vertical riser
    // joins them at that edge; kNoTarget steps leave a gap. Target 2,2,3 from x0 45 gives level 2
    // from 0.5 to 178.5, a riser at 178.5, then level 3 on to 267.5.
    while (g < calc::kSteps) {
        if (target[g] == kNoTarget) {
            ++g;
            continue;
        }
        int end = g + 1;
        while (end < calc::kSteps && target[end] == target[g]) ++end;
        const double y = top + levels[target[g]];
        const double right = x0 + kStepWidth * (end - 1) + kHalfStep;
        out << QLineF(x0 + kStepWidth * g - kHalfStep, y, right, y);
        if (end < calc::kSteps && target[end] != kNoTarget) {
            out << QLineF(right, y, right, top + levels[target[end]]);
        }
        g = end;
    }
    return out;
}

QList<QRectF> short_rects(const std::array<int, calc::kSteps>& day, const calc::TargetSteps& target,
                          double x0, double top, double height) {
    const std::array<bool, calc::kSteps> short_of = calc::short_steps(day, target);
    QList<QRectF> out;
    int g = 0;
    // Each run of short steps becomes one box of the full height, starting half a step before its
    // first point: steps 3..5 from x0 1545 span x 1767.5 to 2034.5.
    while (g < calc::kSteps) {
        if (!short_of[g]) {
            ++g;
            continue;
        }
        int end = g + 1;
        while (end < calc::kSteps && short_of[end]) ++end;
        out << QRectF(x0 + kStepWidth * g - kHalfStep, top, kStepWidth * (end - g), height);
        g = end;
    }
    return out;
}

}  // namespace

QList<QLineF> target_line_segments(const calc::TargetSteps& target) {
    return step_segments(target, kScreenLineX, 0, kScreenLevel);
}

QList<QRectF> short_step_rects(const std::array<int, calc::kSteps>& day,
                               const calc::TargetSteps& target) {
    return short_rects(day, target, kScreenLineX, 0, kChartPanel.height());
}

void draw_count_panel(QPainter& p, const std::array<int, calc::kSteps>& day,
                      const calc::TargetSteps& target) {
    // The shading is painted under the count line; with no target, neither shading nor a target
    // line is drawn.
    const bool with_target = !calc::no_target(target);
    if (with_target) {
        for (const QRectF& r : short_step_rects(day, target)) p.fillRect(r, kShortShade);
    }
    draw_count_line(p, day);
    if (!with_target) return;
    QPen pen(kTargetLine, kScreenTargetWidth);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({3, 2});  // in pen widths: the count line shows in the gaps
    p.setPen(pen);
    // The top level lies so near the panel's edge that half the pen would fall outside it.
    const double scale = std::abs(p.transform().m22());
    // Half of the 4-pixel pen, turned into panel units by the vertical scale: at scale 0.5 the
    // inset is 4, which keeps the whole pen inside the panel.
    const double inset = scale > 0 ? kScreenTargetWidth / 2.0 / scale : 0;
    const auto inside = [inset](double y) {
        return std::clamp(y, inset, double(kChartPanel.height()) - inset);
    };
    for (const QLineF& l : target_line_segments(target)) {
        p.drawLine(QLineF(l.x1(), inside(l.y1()), l.x2(), inside(l.y2())));
    }
}

std::array<QPointF, calc::kSteps> count_line_points(const std::array<int, calc::kSteps>& day) {
    std::array<QPointF, calc::kSteps> points;
    for (int g = 0; g < calc::kSteps; ++g) {
        points[g] = QPointF(kScreenLineX + kStepWidth * g, kScreenLevel[day[g]]);
    }
    return points;
}

void draw_count_line(QPainter& p, const std::array<int, calc::kSteps>& day) {
    QPen pen(kChartLine, 2);
    pen.setCosmetic(true);
    p.setPen(pen);
    const auto points = count_line_points(day);
    for (int g = 0; g + 1 < calc::kSteps; ++g) p.drawLine(points[g], points[g + 1]);
}

void draw_count_page(QPainter& p, const calc::HeadCounts& counts, const QDate& sun_day,
                     float day_start, const StaffTarget& target) {
    if (!target.empty()) {
        for (int i = 0; i < kDays; ++i) {
            const calc::TargetSteps steps = calc::target_steps(target, i, day_start);
            // Bands are 1600 twips apart starting from 300, so Wednesday (3) starts at 5100.
            const int top = kBandStep * i + kBandTop;
            for (const QRectF& r :
                 short_rects(counts[i], steps, kPrintLineX, top, kPrintLevel[0])) {
                p.fillRect(r, kShortShade);
            }
            QPen pen(kTargetLine, kPrintTargetWidth * kTwipsPerPrinterPixel);
            pen.setCapStyle(Qt::SquareCap);
            p.setPen(pen);
            for (const QLineF& l : step_segments(steps, kPrintLineX, top, kPrintLevel)) {
                p.drawLine(l);
            }
        }
    }
    // The plain page is drawn afterwards, so its grid and count lines lie over the shading and
    // target lines.
    draw_count_page(p, counts, sun_day, day_start);
}

QString count_page_date(const QDate& sun_day, int weekday_index) {
    return month_day(sun_day.addDays(weekday_index)) + weekday_bracketed(weekday_index);
}

void draw_count_page(QPainter& p, const calc::HeadCounts& counts, const QDate& sun_day,
                     float day_start) {
    for (int i = 0; i < kDays; ++i) {
        const int top = kBandStep * i + kBandTop;
        for (int level : kPrintLevel) {
            line(p, 1, Qt::black, QPointF(kScaleLeft, top + level),
                 QPointF(kScaleRight, top + level));
        }
        const int sep = kBandStep * i + kSeparatorY;
        // The 6-pixel separator sits 1680 twips into each band step, between band i's levels and
        // band i+1's top, which lies 1900 twips into the same step.
        line(p, 6, Qt::black, QPointF(kSeparatorLeft, sep), QPointF(kSeparatorRight, sep));
    }
    for (int h = 0; h <= 24; ++h) {
        const int x = kHourLineX + kHourStep * h;
        line(p, 1, Qt::black, QPointF(x, kHourLineTop), QPointF(x, kHourLineBottom));
    }
    for (int i = 0; i < kDays; ++i) {
        const int top = kBandStep * i + kBandTop;
        for (int b = 0; b + 1 < calc::kSteps; ++b) {
            // Step points are 89 twips apart, four to each 356-twip hour, starting 45 twips past
            // the first hour line.
            line(p, 8, kChartLine,
                 QPointF(kPrintLineX + kStepWidth * b, top + kPrintLevel[counts[i][b]]),
                 QPointF(kPrintLineX + kStepWidth * (b + 1), top + kPrintLevel[counts[i][b + 1]]));
        }
    }

    const QString mincho = QStringLiteral("ＭＳ 明朝");
    text(p, kBlankAt, QStringLiteral(" "), mincho, 9);
    text(p, kTitleAt, QStringLiteral("人数割り当て表"), QStringLiteral("ＭＳ ゴシック"), 11);
    for (int i = 0; i < kDays; ++i) {
        const QString date = count_page_date(sun_day, i);
        for (int x : kDateX) text(p, QPoint(x, kBandStep * i + kDateY), date, mincho, 9);
    }
    text(p, QPoint(kRangeX, kTitleAt.y()),
         count_page_date(sun_day, 0) + QStringLiteral("～") + count_page_date(sun_day, 6), mincho,
         9);
    // Eight rows of hour numbers: above each band and one more under Saturday's.
    for (int c = 0; c <= kDays; ++c) {
        for (int i = 0; i <= 24; ++i) {
            // Column i shows the clock hour: day_start is added, the sum rounded and wrapped past
            // 24. With day_start 5, column 19 reads 24 and column 20 reads 1.
            const int n = int(std::lround(double(i) + double(day_start)));
            text(p, QPoint(kHourNumberX + kHourStep * i, kBandStep * c + kHourNumberY),
                 text::print_form(n <= 24 ? n : n - 24), mincho, 8);
        }
    }
    for (int i = 0; i < kDays; ++i) {
        for (int d = 0; d <= 5; ++d) {
            // d 0 labels the top level 5 as 5以上 starting from x 1030, and d 5 labels level 0. Each
            // label begins 60 twips above its scale line (240 against the band top of 300).
            const int y = kBandStep * i + kScaleMarkY + kPrintLevel[5 - d];
            const QString mark = d == 0 ? QStringLiteral("5以上") : text::print_form(5 - d);
            const int* xs = d == 0 ? kTopMarkX : kScaleMarkX;
            text(p, QPoint(xs[0], y), mark, mincho, 9);
            text(p, QPoint(xs[1], y), mark, mincho, 9);
        }
    }
}

}  // namespace hm::draw
