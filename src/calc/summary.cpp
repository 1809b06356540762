/*
 * Builds the weekly summaries as fixed-width text. summarize runs compute_week once and folds its
 * per-line totals into day sums, member sums, the week's sums, the hours that no registered member
 * took and the wage forecasts. summary_table and summary_details lay those sums out, by weekday or
 * by member, through Line, a character buffer with fixed-width fields for numbers, hours, clock
 * times, dates and names. summary_update does both steps for one refresh. Amount fields are capped
 * at kMaxSmall or kMaxLarge, and week-to-month conversions use the exact ratio 30/7.
 */
#include "calc/summary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace hm::calc {

namespace {

// Caps of the amount fields; an amount is lowered to its cap with capped before it is shown or
// kept in a member's sums.
constexpr long long kMaxSmall = 99999;   // fields marked ≤99999
constexpr long long kMaxLarge = 999999;  // fields marked ≤999999
// A month counts as 30 days: a week is 7/30 of it. Kept as the fraction, so that whole yen
// and minutes never depend on binary rounding.
constexpr long long kMonthDays = 30, kWeekDays = 7;
constexpr QChar kRule(0x2015);  // "―"
// kPow10 has one entry for each width up to kMaxWidth, so kPow10[width] is always in range once
// the width is clamped.
constexpr int kMinWidth = 1, kMaxWidth = 7;
constexpr long long kPow10[kMaxWidth + 1] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// Indexed by the quarter of an hour; clock() copies only the two digit characters of an entry.
const char16_t kQuarterText[4][4] = {u":00", u":15", u":30", u":45"};
const char16_t* const kWeekdayLabel[kDays] = {u"日曜日・・", u"月曜日・・", u"火曜日・・",
                                              u"水曜日・・", u"木曜日・・", u"金曜日・・",
                                              u"土曜日・・"};

const char16_t kWeekdayLetter[kDays] = {u'日', u'月', u'火', u'水', u'木', u'金', u'土'};

// Compares UTF-16 units exactly, with no locale or normalisation; sizes are compared first, so the
// loop reads only valid indices.
bool same_text(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        if (a.utf16()[i] != b.utf16()[i]) return false;
    }
    return true;
}

// The whole yen shown for an amount, lowered to its field's cap.
double yen(const Exact& v, long long cap) { return double(capped(v, cap).whole()); }

// The eight characters MM/DD(w) of each weekday, worked out once per list.
struct WeekDates {
    // MM/DD(w) for each weekday. Month and day are clamped to 0..99 so each always takes two
    // digits; a date without a month or day gives 00/00.
    std::array<std::array<char16_t, 8>, kDays> text{};
    explicit WeekDates(const WeekRoster& roster) {
        for (int y = 0; y < kDays; ++y) {
            const QDate d = roster.day(y);
            const int month = std::clamp(d.month(), 0, 99), day = std::clamp(d.day(), 0, 99);
            text[y] = {char16_t(u'0' + month / 10),
                       char16_t(u'0' + month % 10),
                       u'/',
                       char16_t(u'0' + day / 10),
                       char16_t(u'0' + day % 10),
                       u'(',
                       kWeekdayLetter[y],
                       u')'};
        }
    }
};

// The summary lines are many and short: each is built in a buffer on the stack and becomes a
// string once.
class Line {
public:
    Line& operator<<(QStringView t) {
        put(t.utf16(), t.size());
        return *this;
    }
    // Literals and dates have a size known when compiling: their copies need no call.
    template <std::size_t N>
    Line& operator<<(const char16_t (&t)[N]) {
        // N − 1 leaves out the literal's terminating null.
        return fixed<N - 1>(t);
    }
    Line& operator<<(char16_t c) { return fixed<1>(&c); }
    // A number in a field of `width` digits. The lines are cut by character position, so a field
    // never grows: a value too large for it shows as all nines (the note under the summary table
    // says so), and a negative one keeps its sign in front of width - 1 digits.
    Line& num(double value, int width) {
        // A width outside 1..kMaxWidth is clamped, and a value that is not finite shows as zeros.
        width = std::clamp(width, kMinWidth, kMaxWidth);
        if (!std::isfinite(value)) return digits(0, width);
        // Example: num(−123456, 5) gives "-9999" and num(123456, 5) gives "99999". Values between
        // −1 and 0 truncate to 0 and show as "00000".
        if (value <= -1) {
            const int shown = std::max(width - 1, 1);
            const double most = double(kPow10[shown] - 1);
            *this << u'-';
            return digits((unsigned long long)std::min(std::trunc(-value), most), shown);
        }
        const double most = double(kPow10[width] - 1);
        return digits((unsigned long long)std::clamp(std::trunc(value), 0.0, most), width);
    }
    // The same for a sum that is shown whole: zero padded to width digits, every digit kept when
    // it is wider (the forecasts, which no print or export cuts by position).
    Line& whole(double value, int width) {
        width = std::clamp(width, kMinWidth, kMaxWidth);
        // Only a value past the field gets every digit: whole(12345678, 7) gives "12345678";
        // anything smaller goes through num.
        if (std::isfinite(value) && value >= double(kPow10[width])) {
            return *this << QString::number(std::trunc(value), 'f', 0);
        }
        return num(value, width);
    }
    // Hours: `width` digits of whole hours, then the quarter ("0010:15").
    Line& hours(double h, int width) {
        // An overflowing value shows as all nines with :45, for example "9999:45" at width 4.
        // Positive hours drop anything below a quarter: 10.25 gives 41 quarters, shown as
        // "0010:15".
        const int k = std::clamp(width, kMinWidth, kMaxWidth);
        if (h >= double(kPow10[k])) return num(h, k) << kQuarterText[3];  // all nines, :45
        if (h >= 0) {
            const long long quarters = (long long)(h * 4);  // hours are quarter hours
            return num(double(quarters / 4), k) << kQuarterText[quarters % 4];
        }
        // The quarter comes from the fraction's size, so −2.5 at width 4 gives "-002:30".
        const double whole = std::trunc(h);
        const int quarter = std::clamp(int(std::floor(std::fabs(h - whole) * 4)), 0, 3);
        return num(whole, k) << kQuarterText[quarter];
    }
    // A clock time hh:mm.
    Line& clock(float t) {
        // Example: 22.5 gives 90 quarters, shown as "22:30". The tens digit is quarters / 40, that
        // is hours / 10, which holds two digits up to 99. Other times go through hours with width
        // 2.
        if (t >= 0 && t < 100) {  // every time of a working day
            const int quarters = int(t * 4);
            const char16_t* minutes = kQuarterText[quarters % 4];
            // Written in place: a copy from a small array just built stalls the store buffer.
            char16_t* out = room(5);
            out[0] = char16_t(u'0' + quarters / 40);
            out[1] = char16_t(u'0' + quarters / 4 % 10);
            out[2] = u':';
            out[3] = minutes[1];
            out[4] = minutes[2];
            commit(out, 5);
            return *this;
        }
        return hours(double(t), 2);
    }
    Line& date(const WeekDates& dates, int weekday_index) {
        return fixed<8>(dates.text[weekday_index].data());
    }
    // u as exactly `width` digits, zeros in front; u has no more digits than that.
    Line& digits(unsigned long long u, int width) {
        // Writes from the right end. Digits above the 32-bit range are taken off one at a time;
        // the rest are written two per step. Example: digits(7, 3) writes "07" and then the
        // leading 0, giving "007".
        char16_t* out = room(width);
        char16_t* p = out + width;
        while (p > out && u >= 1000000000) {
            *--p = char16_t(u'0' + u % 10);
            u /= 10;
        }
        // The usual amounts fit 32 bits, whose division is much cheaper; two digits a step.
        unsigned small = unsigned(u);
        while (p - out >= 2) {
            const unsigned pair = small % 100;
            small /= 100;
            *--p = char16_t(u'0' + pair % 10);
            *--p = char16_t(u'0' + pair / 10);
        }
        if (p > out) *--p = char16_t(u'0' + small % 10);
        commit(out, width);
        return *this;
    }
    Line& name(const QString& n) {
        // The first six UTF-16 units, padded with ・ to six: "山田" gives "山田・・・・".
        const qsizetype kept = std::min<qsizetype>(n.size(), 6);
        *this << QStringView(n).left(kept);
        for (qsizetype i = kept; i < 6; ++i) *this << u'・';
        return *this;
    }
    QString take() const {
        // Once the line has spilled, spill_ holds all of it and buf_ is no longer read.
        return spilled_ ? spill_ : QString(reinterpret_cast<const QChar*>(buf_), n_);
    }

private:
    // Copies exactly N units with no size check; only callers with a size known at compile time
    // use it.
    template <std::size_t N>
    Line& fixed(const char16_t* t) {
        char16_t* out = room(N);
        std::memcpy(out, t, N * sizeof(char16_t));
        commit(out, N);
        return *this;
    }
    // Where the next `len` characters go: the buffer, or a scratch area once the line has moved
    // to a string.
    char16_t* room(qsizetype len) {
        // While the text fits the buffer, the room is the buffer's free end. Otherwise it is
        // scratch_, which every call reuses, so each room must be committed before the next call.
        if (!spilled_ && n_ + len <= kCapacity) return buf_ + n_;
        scratch_.resize(len);
        return scratch_.data();
    }
    void commit(const char16_t* out, qsizetype len) {
        // Text written in place only moves the length. The first text that did not fit copies the
        // buffer into spill_ once; after that every piece comes through scratch_ and is appended
        // to spill_.
        if (out == buf_ + n_) {
            n_ += len;
            return;
        }
        if (!spilled_) {
            spill_ = QString(reinterpret_cast<const QChar*>(buf_), n_);
            spilled_ = true;
        }
        spill_.append(reinterpret_cast<const QChar*>(out), len);
    }
    void put(const char16_t* p, qsizetype len) {
        char16_t* out = room(len);
        std::copy(p, p + len, out);
        commit(out, len);
    }

    // Every line the summary builds fits the buffer; longer text (a very long name) moves the
    // line to a string.
    static constexpr qsizetype kCapacity = 192;
    // Only the first n_ units are written and read.
    char16_t buf_[kCapacity];
    qsizetype n_ = 0;
    bool spilled_ = false;
    QString spill_;
    std::u16string scratch_;
};

// A row of ― of the given count, placed between the sections.
QString rule(int count) { return QString(count, kRule); }

// The hours and amount columns of the week line, a day line or a member line.
template <class Sums>
void hour_columns(Line& l, const Sums& s, int total_width) {
    // Only the total takes the caller's width; the four parts always take three digits.
    l.hours(s.total_hours, total_width) << u' ';
    l.hours(s.normal_hours, 3) << u' ';
    l.hours(s.overtime_hours, 3) << u' ';
    l.hours(s.early_hours, 3) << u' ';
    l.hours(s.late_night_hours, 3);
}

// Wage, allowance and commission are summed exactly, and only then capped and cut to whole yen.
double day_pay(const DaySums& d) { return yen(d.wage + d.allowance + d.commission, kMaxLarge); }

// One weekday row: date, hours, allowance with commission (capped at 99999), pay (capped at
// 999999) and the head count in two digits.
QString day_line(const DaySums& d, const WeekDates& dates, int y) {
    Line l;
    l.date(dates, y) << u"　";
    hour_columns(l, d, 4);
    l << u' ';
    l.num(yen(d.allowance + d.commission, kMaxSmall), 5) << u' ';
    l.num(day_pay(d), 6) << u" 　";
    l.num(d.head_count, 2);
    return l.take();
}

// Uses whole at width 7, so a forecast keeps every digit instead of turning to nines.
template <std::size_t N>
QString forecast_line(const char16_t (&label)[N], long long amount) {
    Line l;
    l << label << u" ";
    l.whole(double(amount), 7) << u"円";
    return l.take();
}

// A line is listed when any clipped period has length, or when it has an allowance or a commission
// without hours.
bool listed(const LineTotals& t, const std::array<Clipped, kPeriods>& periods) {
    for (const Clipped& p : periods) {
        if (p.length() > 0) return true;
    }
    return t.allowance > 0 || t.commission > 0;
}

std::array<Clipped, kPeriods> clipped_periods(const WeekRoster& r, int y, int n) {
    std::array<Clipped, kPeriods> p;
    // Roster periods are numbered from 1; the array starts at 0.
    for (int k = 1; k <= kPeriods; ++k) p[k - 1] = clip_period(r.start(y, n, k), r.end(y, n, k));
    return p;
}

// Hours, amounts and the four periods in clock time: positions 16 on of a detail line.
void detail_columns(Line& l, const LineTotals& t, const std::array<Clipped, kPeriods>& periods,
                    float day_start) {
    // Periods are shown in clock time: the offset plus day_start, moved back 24 hours from 25 on.
    // With day_start 9, a period 0..16 reads 09:00～01:00, and 0..15 reads 09:00～24:00. A period
    // with both ends 0 stays 00:00～00:00.
    l.hours(t.total_hours, 2) << u' ';
    l.num(yen(t.wage, kMaxLarge), 6) << u' ';
    l.num(yen(t.allowance, kMaxSmall), 5) << u' ';
    l.num(yen(t.commission, kMaxSmall), 5) << u' ';
    l.num(yen(t.wage + t.allowance + t.commission, kMaxLarge), 6);
    for (const Clipped& p : periods) {
        float s = p.s, e = p.e;
        if (s != 0 || e != 0) {
            s += day_start;
            e += day_start;
            if (s >= 25) s -= 24;
            if (e >= 25) e -= 24;
        }
        l << u"　";
        l.clock(s) << u"～";
        l.clock(e);
    }
}

// The first pass only decides whether the two heading lines are needed. The second pass lists each
// named line whose name matched no member, as the weekday label followed by the name.
void unregistered_lines(QStringList& out, const WeekSummary& s, const WeekRoster& roster) {
    bool any = false;
    for (int i = 0; i < kSlots; ++i) {
        if (!roster.line_names[i].isEmpty() && s.totals.lines[i].member_index == kNoMember)
            any = true;
    }
    if (!any) return;
    out << QStringLiteral("下記に示すメンバーの名前が、登録メンバーの名前と一致しません。")
        << QStringLiteral(
               "時間は集計されていますが、給与計算には集計されていませんので、入力し直して下さい"
               "。");
    for (int y = 0; y < kDays; ++y) {
        for (int n = 0; n < kSlotsPerDay; ++n) {
            const int i = slot_index(y, n);
            if (roster.line_names[i].isEmpty() || s.totals.lines[i].member_index != kNoMember)
                continue;
            out << QStringView(kWeekdayLabel[y]).toString() + roster.line_names[i];
        }
    }
}

// Clamped, so a count read out of range never indexes past the member arrays.
int member_count(const MemberRegistry& members) {
    return std::clamp(members.count, 0, kMaxMembers);
}

// Shared by DaySums and MemberSums, which both have these five hour fields.
template <class Sums>
void add_hours(Sums& s, const LineTotals& t) {
    s.total_hours += t.total_hours;
    s.normal_hours += t.normal_hours;
    s.overtime_hours += t.overtime_hours;
    s.early_hours += t.early_hours;
    s.late_night_hours += t.late_night_hours;
}

}  // namespace

// Public wrappers: each builds one Line and returns its text.
QString fit_digits(double value, int width) {
    Line l;
    l.num(value, width);
    return l.take();
}

QString hours_text(double hours, int width) {
    Line l;
    l.hours(hours, width);
    return l.take();
}

QString date8(const WeekRoster& roster, int weekday_index) {
    Line l;
    l.date(WeekDates(roster), weekday_index);
    return l.take();
}

QString name6(const QString& name) {
    Line l;
    l.name(name);
    return l.take();
}

QString summary_title(SummaryMode mode) {
    return mode == SummaryMode::Weekday ? QStringLiteral("曜日毎集計表")
                                        : QStringLiteral("個人毎集計表");
}

QString table_heading(SummaryMode mode) {
    return mode == SummaryMode::Weekday
               ? QStringLiteral(
                     " 日付   　　　合計時間   通常     時外    早朝    深夜　手当等 "
                     "合計賃金 人数")
               : QStringLiteral(
                     " ﾒﾝﾊﾞｰ名　　　合計時間   通常     時外    早朝    深夜　手当等 "
                     "合計賃金 日数");
}

QString details_heading(SummaryMode mode) {
    return mode == SummaryMode::Weekday
               ? QStringLiteral(
                     " 日付  　  ﾒﾝﾊﾞｰ名　合計時間 日時給 手当 歩合給 合計額     入力１ "
                     "       入力２        入力３        入力４")
               : QStringLiteral(
                     " ﾒﾝﾊﾞｰ名 　  日付   合計時間 日時給 手当 歩合給 合計額     入力１ "
                     "       入力２        入力３        入力４");
}

QStringList summary_notes() {
    return {
        QStringLiteral("※早朝と深夜の時間帯が重なっている場合は、深夜の　 時給で加算されます。"),
        QStringLiteral("※早朝や深夜での時間外も、基本給ｘ割増率の分が加　 算されます。"),
        QStringLiteral("※休憩時間など、時間内での不就業時間は見込んでい　 ません。時間の入力の仕"
                       "方（分けて入力するとか）で　 工夫して下さい。"),
        QStringLiteral("※上記の条件は、実際とは異なるかもしれません。あく　 までも目安として使用"
                       "してください。"),
    };
}

// One pay string per registered member, in registry order.
QStringList member_info_lines(const MemberRegistry& members) {
    QStringList out;
    for (int i = 0; i < member_count(members); ++i) out << members.pay_strings[i];
    return out;
}

WeekSummary summarize(const WeekRoster& roster, const MemberRegistry& members,
                      const Options& options) {
    WeekSummary s;
    // Every figure below comes from these per-line totals; summarize does not read the periods
    // again.
    s.totals = compute_week(roster, members, options);
    const int count = member_count(members);

    for (int y = 0; y < kDays; ++y) {
        DaySums& d = s.days[y];
        // Views of the roster's names, which outlive this loop. A day has at most one new name per
        // line, so kSlotsPerDay entries always suffice.
        std::array<QStringView, kSlotsPerDay> counted{};
        int counted_n = 0;
        std::array<bool, kMaxMembers> worked{};
        for (int n = 0; n < kSlotsPerDay; ++n) {
            const int i = slot_index(y, n);
            const LineTotals& t = s.totals.lines[i];
            add_hours(d, t);
            d.wage += t.wage;
            d.allowance += t.allowance;
            d.commission += t.commission;

            // Head count: every name with hours once.
            const QString& name = roster.line_names[i];
            if (!name.isEmpty() && t.total_hours > 0 &&
                std::none_of(counted.begin(), counted.begin() + counted_n,
                             [&](QStringView c) { return same_text(c, name); })) {
                counted[counted_n++] = name;
            }

            // Only lines whose member index is below the clamped count reach a member's sums;
            // their hours still count toward the day.
            if (t.member_index < count) {
                MemberSums& m = s.members[t.member_index];
                add_hours(m, t);
                m.wage += t.wage;
                m.allowance += t.allowance;
                m.commission += t.commission;
                m.total += t.wage + t.allowance + t.commission;
                // A member with two lines on one day is marked once, so days counts days and not
                // lines.
                if (t.total_hours > 0) worked[t.member_index] = true;
            }
        }
        d.head_count = counted_n;
        for (int m = 0; m < count; ++m) {
            MemberSums& ms = s.members[m];
            // The caps are applied again after each day, so a member's allowance, commission and
            // total stay within their fields between days too; wage is not capped here.
            ms.allowance = capped(ms.allowance, kMaxSmall);
            ms.commission = capped(ms.commission, kMaxSmall);
            ms.total = capped(ms.total, kMaxLarge);
            if (worked[m]) ++ms.days;
        }

        s.week.total_hours += d.total_hours;
        s.week.normal_hours += d.normal_hours;
        s.week.overtime_hours += d.overtime_hours;
        s.week.early_hours += d.early_hours;
        s.week.late_night_hours += d.late_night_hours;
        s.week.wage += d.wage;
        s.week.allowance += d.allowance;
        s.week.commission += d.commission;
        // The week's head count adds the daily counts, so one person on five days counts 5.
        s.week.head_count += d.head_count;
    }

    double assigned = 0;
    for (int m = 0; m < count; ++m) assigned += s.members[m].total_hours;
    // Hours of lines that reached no member's sums, shown as 集計不可.
    s.unassigned = s.week.total_hours - assigned;

    Forecast& f = s.forecast;
    Exact fixed;
    for (int m = 0; m < count; ++m) {
        const PayAmounts& pay = s.totals.pays[m];
        // Only members paid kFixed contribute; their base pay is added exactly before it is cut to
        // whole yen.
        if (pay.type == kFixed) fixed += Exact::of_double(pay.base_pay);
    }
    f.fixed_month = fixed.whole();
    // A week is 7/30 of a month: a fixed pay of 200000 gives 200000 × 7 / 30 = 46666.67, so 46666.
    // The week's hourly wages are capped at 999999 and scaled by 30/7: 70000 gives 300000.
    f.fixed_week = (Exact(f.fixed_month) * Exact::ratio(kWeekDays, kMonthDays)).whole();
    f.week_wages = std::min(s.week.wage.whole(), kMaxLarge);
    f.month_wages = (Exact(f.week_wages) * Exact::ratio(kMonthDays, kWeekDays)).whole();
    return s;
}

QStringList summary_table(SummaryMode mode, const WeekSummary& s, const WeekRoster& roster,
                          const MemberRegistry& members) {
    QStringList out;
    // The reserve matches the weekday layout: seven days, the total, a rule, five forecasts, a
    // rule and five notes make 20 lines.
    if (mode == SummaryMode::Weekday) {
        out.reserve(20);
        const WeekDates dates(roster);
        for (int y = 0; y < kDays; ++y) out << day_line(s.days[y], dates, y);
        const DaySums& w = s.week;
        Line l;
        l << u"時給合計 　";
        hour_columns(l, w, 4);
        l << u' ';
        l.num(yen(w.allowance + w.commission, kMaxSmall), 5) << u' ';
        l.num(day_pay(w), 6) << u"   ";
        // The week's head count has a two-digit field, so person-days over 99 show as 99.
        l.num(w.head_count, 2);
        out << l.take() << rule(32);
        const Forecast& f = s.forecast;
        out << forecast_line(u"固定給分の週換算　　＝ ", f.fixed_week)
            << forecast_line(u"固定給を含む週合計　＝ ", f.fixed_week + f.week_wages)
            << forecast_line(u"時給分の月間予想　　＝ ", f.month_wages)
            << forecast_line(u"固定給分の月間合計　＝ ", f.fixed_month)
            << forecast_line(u"固定給を含む月間予想＝ ", f.fixed_month + f.month_wages) << rule(32)
            << QStringLiteral("・上記予想には、手当分・歩合給分は含んでいません。")
            << QStringLiteral("・登録ﾒﾝﾊﾞｰとｼﾌﾄ勤務表のﾒﾝﾊﾞｰ名が一致しないかｼﾌﾄ勤務表にﾒﾝﾊﾞｰ名")
            << QStringLiteral("　が入力されていない場合は、時間は集計されますが、賃金計算には、")
            << QStringLiteral("　反映されません。（手当・歩合給も反映されません。）")
            << QStringLiteral("・桁数が多く、表示仕切れない場合は、99999という様に表示されます。");
        return out;
    }

    const int count = member_count(members);
    // One row per member, then the 集計不可 row, a rule and three notes.
    out.reserve(count + 5);
    for (int m = 0; m < count; ++m) {
        const MemberSums& ms = s.members[m];
        Line l;
        l.name(members.names[m]);
        hour_columns(l, ms, 4);
        l << u' ';
        l.num(yen(ms.allowance + ms.commission, kMaxSmall), 5) << u"  ";
        // Days is written as plain digits, not in a fixed field.
        l.num(yen(ms.total, kMaxLarge), 6) << u"   " << QString::number(ms.days);
        out << l.take();
    }
    Line l;
    l << u"集計不可・・";
    l.hours(s.unassigned, 4);
    out << l.take() << rule(32)
        << QStringLiteral("集計不可が0000:00でない場合は、登録ﾒﾝﾊﾞｰとｼﾌﾄ勤務表のﾒﾝﾊﾞｰ名が")
        << QStringLiteral("一致しないかｼﾌﾄ勤務表にﾒﾝﾊﾞｰ名が入力されていないことが考えられ")
        << QStringLiteral("ます。その場合、賃金計算には含まれませんので注意願います。");
    return out;
}

QStringList summary_details(SummaryMode mode, const WeekSummary& s, const WeekRoster& roster,
                            const MemberRegistry& members, const Options& options) {
    QStringList out;
    out.reserve(kSlots + 40);
    const float day_start = options.day_start;
    const WeekDates dates(roster);

    // Each weekday lists its lines, then a day total and a rule, even when the day has no lines.
    // The message is added only when no day listed anything.
    if (mode == SummaryMode::Weekday) {
        bool any = false;
        for (int y = 0; y < kDays; ++y) {
            for (int n = 0; n < kSlotsPerDay; ++n) {
                const int i = slot_index(y, n);
                const LineTotals& t = s.totals.lines[i];
                const auto periods = clipped_periods(roster, y, n);
                if (!listed(t, periods)) continue;
                any = true;
                Line l;
                l.date(dates, y) << u' ';
                l.name(roster.line_names[i]);
                detail_columns(l, t, periods, day_start);
                out << l.take();
            }
            const DaySums& d = s.days[y];
            Line l;
            l.date(dates, y) << u" 曜日合計　";
            l.hours(d.total_hours, 4) << u' ';
            l.num(yen(d.wage, kMaxLarge), 6) << u' ';
            l.num(yen(d.allowance, kMaxSmall), 5) << u' ';
            l.num(yen(d.commission, kMaxSmall), 5) << u' ';
            l.num(day_pay(d), 6);
            out << l.take() << rule(57);
        }
        if (!any) out << QStringLiteral("有効なデータがありません。") << rule(46);
    } else {
        for (int m = 0; m < member_count(members); ++m) {
            for (int y = 0; y < kDays; ++y) {
                for (int n = 0; n < kSlotsPerDay; ++n) {
                    const int i = slot_index(y, n);
                    const LineTotals& t = s.totals.lines[i];
                    // A member's block takes only lines whose index points to that member, so
                    // unmatched names appear only in the list at the end.
                    if (t.member_index != m) continue;
                    const auto periods = clipped_periods(roster, y, n);
                    if (!listed(t, periods)) continue;
                    Line l;
                    l.name(roster.line_names[i]);
                    l.date(dates, y) << u' ';
                    detail_columns(l, t, periods, day_start);
                    out << l.take();
                }
            }
            const MemberSums& ms = s.members[m];
            Line total;
            total.name(members.names[m]) << u"個人合計 ";
            total.hours(ms.total_hours, 3) << u' ';
            // These sums were capped in summarize, except the wage; num then limits every field to
            // its digits.
            total.num(double(ms.wage.whole()), 6) << u' ';
            total.num(double(ms.allowance.whole()), 5) << u' ';
            total.num(double(ms.commission.whole()), 5) << u' ';
            total.num(double(ms.total.whole()), 6);
            out << total.take();

            const Exact month_of_week = Exact::ratio(kMonthDays, kWeekDays);
            // Hours are scaled by 30/7, and the minutes are rounded half up, with 60 carried into
            // the hour. 10 hours gives 42.857, that is 42 hours and 51.43 minutes, shown as
            // "042:51".
            const Exact h = Exact::of_double(ms.total_hours) * month_of_week;
            long long whole = h.whole();
            long long minutes = ((h - Exact(whole)) * 60 + Exact::ratio(1, 2)).whole();
            if (minutes >= 60) {
                whole += 1;
                minutes = 0;
            }
            Line month;
            month << u"★★★個人別月間予想 ";
            month.num(double(whole), 3) << u':';
            month.num(double(minutes), 2) << u' ';
            month.num(double((ms.wage * month_of_week).whole()), 6);
            out << month.take() << rule(54);
        }
    }
    // Added in both modes, after the details.
    unregistered_lines(out, s, roster);
    return out;
}

SummaryLines summary_update(SummaryMode mode, bool with_details, const WeekRoster& roster,
                            const MemberRegistry& members, const Options& options) {
    // The summary is computed once and shared by the table and the details; the details are built
    // only when asked for.
    const WeekSummary s = summarize(roster, members, options);
    SummaryLines lines;
    lines.zero_div = s.totals.zero_div;
    lines.table = summary_table(mode, s, roster, members);
    if (with_details) lines.details = summary_details(mode, s, roster, members, options);
    return lines;
}

void write_from_top(QStringList& shown, const QStringList& fresh) {
    // Overwrites the first fresh.size() entries and appends the rest. Entries of shown past the
    // end of fresh stay as they were: five shown and three fresh leave the last two unchanged.
    for (qsizetype i = 0; i < fresh.size(); ++i) {
        if (i < shown.size()) {
            shown[i] = fresh[i];
        } else {
            shown << fresh[i];
        }
    }
}

}  // namespace hm::calc
