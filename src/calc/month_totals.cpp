/*
 * Builds a month's member totals from the loaded weeks that overlap it. month_totals walks the
 * month day by day and takes each day from the newest week that holds it. Older weeks holding the
 * same day are compared line by line and noted when they differ, and days no week holds become
 * gaps. Each chosen week is computed once by compute_week. Its lines for the day are added by
 * member name and to the grand total, and the formatting functions turn the result into text
 * lines, notes, warnings and a cp932 CSV.
 */
#include "calc/month_totals.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>

#include "calc/wages.h"
#include "text/text_codec.h"

namespace hm::calc {

namespace {

constexpr QChar kPad(0x30FB);  // "・"
constexpr int kNameWidth = 6;

// An out-of-range count is clamped to 0..kMaxMembers before it bounds any loop over names.
int member_count(const MemberRegistry& members) {
    return std::clamp(members.count, 0, kMaxMembers);
}

// Weekday of `day` in a week starting on `sun_day`, or nothing when the week does not hold it.
std::optional<int> weekday_in(const QDate& sun_day, const QDate& day) {
    if (!sun_day.isValid() || !day.isValid()) return std::nullopt;
    // Days counted from the Sunday: a Sunday of the 5th and a day of the 8th give 3, while the
    // 12th gives 7 and falls outside the week.
    const qint64 y = sun_day.daysTo(day);
    if (y < 0 || y >= kDays) return std::nullopt;
    return int(y);
}

// 04/12(日)
QString day_text(const QDate& d) {
    // Qt numbers Monday 1 to Sunday 7, and % 7 turns Sunday into 0, the weekday index used by the
    // rosters.
    return QStringLiteral("%1/%2(%3)")
        .arg(d.month(), 2, 10, QChar('0'))
        .arg(d.day(), 2, 10, QChar('0'))
        .arg(weekday_letter(d.dayOfWeek() % 7));
}

// Runs of consecutive days as "04/01(水)～04/04(土)" or a single "04/30(木)".
QStringList day_runs(const std::vector<QDate>& days) {
    QStringList out;
    // Expects ascending days. j advances while the next day follows directly, so the 1st, 2nd and
    // 4th give the run 1st～2nd and then the 4th alone.
    for (size_t i = 0; i < days.size();) {
        size_t j = i;
        while (j + 1 < days.size() && days[j].daysTo(days[j + 1]) == 1) ++j;
        out << (i == j ? day_text(days[i]) : day_text(days[i]) + u'～' + day_text(days[j]));
        i = j + 1;
    }
    return out;
}

QString quoted(const QString& source) { return u'「' + source + u'」'; }

// Whole yen of an exact amount: its integer part, as the summaries show amounts.
long long yen(const Exact& v) { return v.whole(); }

// A whole number zero padded to `width` digits; a wider one keeps every digit, a negative one
// its sign in front.
QString padded(long long v, int width) {
    // The sign takes one place of the width: padded(-5, 3) gives "-05".
    if (v < 0) return u'-' + QString::number(-v).rightJustified(std::max(width - 1, 1), u'0');
    return QString::number(v).rightJustified(width, u'0');
}

// Hours as whole hours padded to `width`, then ":00", ":15", ":30" or ":45".
QString hours_field(double h, int width) {
    // Rounded to quarters first: 7.75 h is 31 quarters, which shows as "0007:45" at width 4.
    const long long quarters = std::llround(h * 4);  // sums of quarter hours are exact
    const long long q = quarters < 0 ? -quarters : quarters;
    const QString minutes = QString::number(q % 4 * 15).rightJustified(2, u'0');
    return (quarters < 0 ? QStringLiteral("-") : QString()) + padded(q / 4, width) + u':' + minutes;
}

// Hours as decimal hours with two places (7.75), for the payroll program.
QString decimal_hours(double h) {
    const long long quarters = std::llround(h * 4);
    // Working from quarters, so 7.75 h becomes 31 · 25 = 775 hundredths, "7.75", and the decimals
    // are always 00, 25, 50 or 75.
    const long long hundredths = quarters * 25;
    const long long a = hundredths < 0 ? -hundredths : hundredths;
    return (hundredths < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + u'.' +
           QString::number(a % 100).rightJustified(2, u'0');
}

// A name followed by "・" up to six characters; a longer name is kept whole.
QString name_field(const QString& name) {
    return name.size() >= kNameWidth ? name : name + QString(kNameWidth - name.size(), kPad);
}

QString csv_field(const QString& value) {
    // Left bare unless it holds a quote, comma or line break; inner quotes are doubled.
    if (!value.contains(QRegularExpression(QStringLiteral("[\",\r\n]")))) return value;
    return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Adds every hour and amount field; the caller counts days separately.
void add_line(MonthMember& m, const LineTotals& t) {
    m.total_hours += t.total_hours;
    m.normal_hours += t.normal_hours;
    m.overtime_hours += t.overtime_hours;
    m.early_hours += t.early_hours;
    m.late_night_hours += t.late_night_hours;
    m.wage += t.wage;
    m.allowance += t.allowance;
    m.commission += t.commission;
}

QString member_line(const MonthMember& m) {
    return name_field(m.name) + u' ' + hours_field(m.total_hours, 4) + u' ' +
           hours_field(m.normal_hours, 4) + u' ' + hours_field(m.overtime_hours, 4) + u' ' +
           hours_field(m.early_hours, 4) + u' ' + hours_field(m.late_night_hours, 4) + u' ' +
           padded(yen(m.wage), 7) + u' ' + padded(yen(m.allowance), 6) + u' ' +
           padded(yen(m.commission), 6) + u' ' + padded(yen(m.total()), 7) + u' ' +
           padded(m.days, 2);
}

}  // namespace

bool week_touches_month(const QDate& sun_day, int year, int month) {
    const QDate first(year, month, 1);
    if (!sun_day.isValid() || !first.isValid()) return false;
    const QDate last = first.addDays(first.daysInMonth() - 1);
    // True when the seven days from the Sunday share at least one day with the month.
    return sun_day <= last && sun_day.addDays(kDays - 1) >= first;
}

// Compares one day of two rosters that may start on different Sundays, slot by slot. Names,
// allowances, sales and every period's start and end must be equal, and the result is false when
// either roster lacks the day.
bool same_day_lines(const WeekRoster& a, const WeekRoster& b, const QDate& day) {
    const std::optional<int> ya = weekday_in(a.sun_day, day), yb = weekday_in(b.sun_day, day);
    if (!ya || !yb) return false;
    for (int n = 0; n < kSlotsPerDay; ++n) {
        const int i = slot_index(*ya, n), j = slot_index(*yb, n);
        if (a.line_names[i] != b.line_names[j] || a.line_allowances[i] != b.line_allowances[j] ||
            a.line_sales[i] != b.line_sales[j])
            return false;
        for (int k = 1; k <= kPeriods; ++k) {
            if (a.start(*ya, n, k) != b.start(*yb, n, k) || a.end(*ya, n, k) != b.end(*yb, n, k))
                return false;
        }
    }
    return true;
}

MonthTotals month_totals(int year, int month, const std::vector<MonthWeek>& weeks,
                         std::vector<SkippedWeek> skipped) {
    MonthTotals t;
    t.skipped = std::move(skipped);
    t.first = QDate(year, month, 1);
    // For an invalid month, only skipped is filled and every other part stays empty.
    if (!t.first.isValid()) return t;
    t.last = t.first.addDays(t.first.daysInMonth() - 1);

    // Newest first; on equal newness the later week of the list counts as newer.
    std::vector<size_t> by_newness(weeks.size());
    for (size_t i = 0; i < weeks.size(); ++i) by_newness[i] = i;
    // The index tie-break makes the order total, so of two equally new weeks the later one in the
    // list comes first.
    std::stable_sort(by_newness.begin(), by_newness.end(), [&](size_t a, size_t b) {
        if (weeks[a].newness != weeks[b].newness) return weeks[a].newness > weeks[b].newness;
        return a > b;
    });

    // Each week is computed once, with its own members and options.
    std::map<size_t, WeekTotals> computed;
    // Computed on first use, so weeks never chosen for a day are never computed. References into
    // the std::map stay valid across later insertions.
    const auto totals_of = [&](size_t w) -> const WeekTotals& {
        auto it = computed.find(w);
        if (it == computed.end()) {
            it = computed
                     .emplace(w, compute_week(weeks[w].roster, weeks[w].members, weeks[w].options))
                     .first;
        }
        return it->second;
    };

    std::map<QString, MonthMember> by_name;
    std::vector<bool> week_used(weeks.size(), false);
    for (QDate d = t.first; d <= t.last; d = d.addDays(1)) {
        std::vector<size_t> covering;
        for (size_t w : by_newness) {
            if (weekday_in(weeks[w].roster.sun_day, d)) covering.push_back(w);
        }
        if (covering.empty()) {
            t.gaps.push_back(d);
            continue;
        }
        // covering follows by_newness, so front() is the newest week holding the day.
        const size_t w = covering.front();
        const MonthWeek& week = weeks[w];
        MonthOverlap overlap{d, week.source, {}};
        // The other covering weeks are only compared on this day; a differing one is named in the
        // overlap, but its figures are not added.
        for (size_t i = 1; i < covering.size(); ++i) {
            if (!same_day_lines(week.roster, weeks[covering[i]].roster, d))
                overlap.differing << weeks[covering[i]].source;
        }
        if (!overlap.differing.isEmpty()) t.overlaps.push_back(overlap);
        // Each week enters used once, in the order its first chosen day is reached.
        if (!week_used[w]) {
            week_used[w] = true;
            t.used.push_back({week.source, {}});
        }
        for (MonthUse& u : t.used) {
            if (u.source == week.source) u.days.push_back(d);
        }

        const WeekTotals& wt = totals_of(w);
        t.zero_div = t.zero_div || wt.zero_div;
        const int y = *weekday_in(week.roster.sun_day, d);
        const int count = member_count(week.members);
        // A map keyed by name, so a member with several lines on the day gains one day, and lines
        // without hours add amounts but no day.
        std::map<QString, bool> worked;
        bool anyone = false;
        for (int n = 0; n < kSlotsPerDay; ++n) {
            const LineTotals& line = wt.lines[slot_index(y, n)];
            // A line whose member index is past the registry adds only its hours, to unassigned;
            // its amounts reach no total.
            if (line.member_index >= count) {
                t.unassigned += line.total_hours;
                continue;
            }
            const QString& name = week.members.names[line.member_index];
            // Members are merged by name, so the same name in different weeks' registries is one
            // member.
            MonthMember& m = by_name[name];
            m.name = name;
            add_line(m, line);
            add_line(t.all, line);
            if (line.total_hours > 0) {
                worked[name] = true;
                anyone = true;
            }
        }
        for (const auto& [name, _] : worked) ++by_name[name].days;
        if (anyone) ++t.all.days;
    }

    // The newest week's registry order first, then the older weeks'.
    for (size_t w : by_newness) {
        if (!week_used[w]) continue;
        const MemberRegistry& r = weeks[w].members;
        for (int i = 0; i < member_count(r); ++i) {
            const auto it = by_name.find(r.names[i]);
            if (it == by_name.end()) continue;
            t.members.push_back(it->second);
            // Erasing each listed name means a name found in several used registries appears once,
            // at its first place.
            by_name.erase(it);
        }
    }
    t.all.name = QStringLiteral("合計");
    return t;
}

QString month_title(const MonthTotals& t) {
    if (!t.first.isValid()) return kMonthCaption;
    return QStringLiteral("%1年%2月 %3　%4～%5")
        .arg(t.first.year())
        .arg(t.first.month(), 2, 10, QChar('0'))
        .arg(kMonthCaption, day_text(t.first), day_text(t.last));
}

QStringList month_columns() {
    return {QStringLiteral("メンバー名"), QStringLiteral("合計時間"), QStringLiteral("通常"),
            QStringLiteral("時外"),       QStringLiteral("早朝"),     QStringLiteral("深夜"),
            QStringLiteral("賃金"),       QStringLiteral("手当"),     QStringLiteral("歩合給"),
            QStringLiteral("合計額"),     QStringLiteral("日数")};
}

QStringList month_cells(const MonthMember& m) {
    return {m.name,
            hours_field(m.total_hours, 1),
            hours_field(m.normal_hours, 1),
            hours_field(m.overtime_hours, 1),
            hours_field(m.early_hours, 1),
            hours_field(m.late_night_hours, 1),
            QString::number(yen(m.wage)),
            QString::number(yen(m.allowance)),
            QString::number(yen(m.commission)),
            QString::number(yen(m.total())),
            QString::number(m.days)};
}

QStringList month_warnings(const MonthTotals& t) {
    // Gaps come first as runs, then overlaps, then skipped files. month_notes depends on this
    // order to slice the list into sections.
    QStringList out;
    for (const QString& run : day_runs(t.gaps))
        out << run + QStringLiteral("：どの週のデータもありません。");
    for (const MonthOverlap& o : t.overlaps) {
        QStringList all{quoted(o.used)};
        for (const QString& s : o.differing) all << quoted(s);
        out << day_text(o.day) + u'：' + all.join(u'と') +
                   QStringLiteral("で内容が異なります。一番新しい%1を集計しました。")
                       .arg(quoted(o.used));
    }
    for (const SkippedWeek& s : t.skipped) out << quoted(s.source) + u'：' + s.reason;
    return out;
}

QStringList month_notes(const MonthTotals& t) {
    const QString indent = QStringLiteral("　");
    const QString none = indent + QStringLiteral("なし");
    const QStringList warnings = month_warnings(t);
    // Counts runs, not days, because month_warnings writes one line per run.
    const qsizetype gaps = day_runs(t.gaps).size();
    const qsizetype overlaps = qsizetype(t.overlaps.size());
    QStringList out;
    out << QStringLiteral("■集計した週");
    if (t.used.empty()) out << none;
    for (const MonthUse& u : t.used)
        out << indent + quoted(u.source) + u'：' + day_runs(u.days).join(u'、');
    out << QStringLiteral("■データのない日");
    if (gaps == 0) out << none;
    for (qsizetype i = 0; i < gaps; ++i) out << indent + warnings[i];
    out << QStringLiteral("■内容の異なる重なり");
    if (overlaps == 0) out << none;
    for (qsizetype i = gaps; i < gaps + overlaps; ++i) out << indent + warnings[i];
    if (!t.skipped.empty()) {
        out << QStringLiteral("■読み込めなかったファイル");
        // Everything after the gaps and overlaps is a skipped-file line.
        for (qsizetype i = gaps + overlaps; i < warnings.size(); ++i) out << indent + warnings[i];
    }
    return out;
}

QStringList month_lines(const MonthTotals& t) {
    QStringList out;
    out << month_title(t)
        << QStringLiteral(
               "ﾒﾝﾊﾞｰ名     合計時間    通常    時外    早朝    深夜    賃金   "
               "手当 歩合給  合計額 日数");
    for (const MonthMember& m : t.members) out << member_line(m);
    // The grand total follows the members, then the unassigned hours, a rule of 60 dashes and the
    // notes.
    out << member_line(t.all) << QStringLiteral("集計不可・・ ") + hours_field(t.unassigned, 4)
        << QString(60, u'―') << month_notes(t);
    return out;
}

QByteArray month_csv(const MonthTotals& t) {
    const QStringList heading = {
        QStringLiteral("年月"),   QStringLiteral("メンバー名"), QStringLiteral("合計時間"),
        QStringLiteral("通常"),   QStringLiteral("時外"),       QStringLiteral("早朝"),
        QStringLiteral("深夜"),   QStringLiteral("賃金"),       QStringLiteral("手当"),
        QStringLiteral("歩合給"), QStringLiteral("合計額"),     QStringLiteral("日数")};
    // The heading and every row are encoded to cp932 and ended with CRLF.
    QByteArray out = text::encode_cp932(heading.join(u',')) + "\r\n";
    const QString month = t.first.isValid() ? t.first.toString(QStringLiteral("yyyy/MM")) : "";
    // Only member rows are written; the grand total row is not in the CSV.
    for (const MonthMember& m : t.members) {
        const QStringList fields = {month,
                                    csv_field(m.name),
                                    decimal_hours(m.total_hours),
                                    decimal_hours(m.normal_hours),
                                    decimal_hours(m.overtime_hours),
                                    decimal_hours(m.early_hours),
                                    decimal_hours(m.late_night_hours),
                                    QString::number(yen(m.wage)),
                                    QString::number(yen(m.allowance)),
                                    QString::number(yen(m.commission)),
                                    QString::number(yen(m.total())),
                                    QString::number(m.days)};
        out += text::encode_cp932(fields.join(u',')) + "\r\n";
    }
    return out;
}

QString month_csv_name(const MonthTotals& t) {
    // The month as yyyy-MM, or 0000-00 when the month is invalid.
    return QStringLiteral("%1_%2.csv")
        .arg(kMonthCaption, t.first.isValid() ? t.first.toString(QStringLiteral("yyyy-MM"))
                                              : QStringLiteral("0000-00"));
}

}  // namespace hm::calc
