/*
 * Reads, builds and checks the fixed-layout pay strings and the shop-wide band settings.
 * parse_pay_string cuts a string into text fields at fixed offsets, and build_pay_string joins
 * them back behind name_field and the type label. check_band_entry validates the threshold, early
 * band, late band and premium in that order and stops at the first failure. store_pay_rows walks
 * the grid rows and, unless overtime is typed as an amount, derives it through overtime_by_rate
 * and checks it with overtime_valid. plain_number and kept_single match typed numbers to their
 * written form, and decimal_of reads that form back as an exact fraction.
 */
#include "core/pay_info.h"

#include <algorithm>
#include <cmath>

#include "text/number_form.h"

namespace hm {

namespace {

// kFill pads a name field to six characters; kGap is the one-character separator before each rate.
const QString kFill = QStringLiteral("・");
const QString kGap = QStringLiteral("　");

// Positions (from 0) and lengths of the fields of a pay string.
constexpr int kTypeAt = 6, kTypeRead = 3;
// Offsets count from zero, so kBasePayAt 10 is position 11 of the header's layout, and each rate
// starts one gap character after the previous field.
constexpr int kBasePayAt = 10, kBasePaySize = 6;
constexpr int kOvertimeRateAt = 17, kEarlyRateAt = 22, kLateNightRateAt = 27, kRateSize = 4;

struct TypeLabels {
    const char16_t* grid;
    const char16_t* string;
};
// Indexed by PayType code, so the order must stay hourly, fixed, separate, daily.
constexpr TypeLabels kTypeLabels[kPayTypes] = {
    {u"　時給", u"時給　　"},
    {u"固定給", u"固定給　"},
    {u"別勘定", u"別勘定　"},
    {u"　日給", u"日給　　"},
};

// Defaults that forced mode puts in place of invalid values.
const QString kDefaultHourlyBase = QStringLiteral("000600");
const QString kDefaultDailyBase = QStringLiteral("006000");
const QString kDefaultFixedBase = QStringLiteral("150000");
const QString kZeroBase = QStringLiteral("000000");
const QString kDefaultOvertime = QStringLiteral("0750");
const QString kDefaultBandRate = QStringLiteral("0600");
const QString kZeroRate = QStringLiteral("0000");

const QString kItemBasePay = QStringLiteral("基本給");
const QString kItemOvertimeRate = QStringLiteral("時間外");
const QString kItemEarlyRate = QStringLiteral("早朝");
const QString kItemLateNightRate = QStringLiteral("深夜");
const QString kRangeHourly = QStringLiteral("(10～5000円が有効です。)");
const QString kRangeDaily = QStringLiteral("(10～50000円が有効です。)");
const QString kRangeFixed = QStringLiteral("(10～500000円が有効です。)");
const QString kRangeOvertime =
    QStringLiteral("(10～9999円が有効です。また、基本給より低くは設定出来ません。)");

// Zero-padded to `width`: digits(750, 4) gives "0750". A wider value keeps all its digits.
QString digits(long long v, int width) { return QString("%1").arg(v, width, 10, QChar('0')); }

// The integer part of a typed number, held well inside the range of a long long.
long long integer_part(const QString& typed) {
    // Truncates toward zero, so "12.9" gives 12 and "-3.5" gives -3.
    const double v = std::trunc(text::typed_number(typed));
    // NaN or infinity gives 0, and no range check accepts 0 because every range starts at 10.
    if (!std::isfinite(v)) return 0;
    // The clamp keeps the conversion to long long defined for any finite value.
    return (long long)std::clamp(v, -1e15, 1e15);
}

// Both ends are inclusive.
bool within(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

// A decimal number as num / den with den a power of ten.
struct Decimal {
    long long num = 0;
    long long den = 1;
    bool ok = false;
};

// The decimal form in which a single-precision setting is shown and written.
Decimal decimal_of(float value) {
    // Works from the written text, so the fraction matches what the file holds: 1.25f gives
    // "1.25", num 125, den 100.
    const QString t = plain_number(value);
    Decimal d;
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && t[i] == '-') {
        negative = true;
        ++i;
    }
    bool point = false;
    int count = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // Only the first point is taken; a second one reaches the digit check and makes the result
        // not ok.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        // With at most 15 digits, num and den both stay at or below 10^15.
        if (!c.isDigit() || ++count > 15) return {};  // an exponent form: far out of range
        d.num = d.num * 10 + c.digitValue();
        if (point) d.den *= 10;
    }
    if (negative) d.num = -d.num;
    // A text with no digits, such as "-", is not ok.
    d.ok = count > 0;
    return d;
}

// floor(n / d) for d > 0.
long long floor_div(long long n, long long d) {
    // C++ division truncates toward zero, so a negative n with a remainder needs one less: -7 / 2
    // gives -3, floor -4.
    long long q = n / d;
    if ((n % d != 0) && (n < 0)) --q;
    return q;
}

}  // namespace

QString pay_type_grid_label(int type) {
    // Any code outside 0..3, kNoType included, gives an empty label.
    if (type < 0 || type >= kPayTypes) return {};
    return QString::fromUtf16(kTypeLabels[type].grid);
}

QString pay_type_string_label(int type) {
    if (type < 0 || type >= kPayTypes) return {};
    return QString::fromUtf16(kTypeLabels[type].string);
}

QString name_field(const QString& name) {
    // Pads with six fills and cuts to six: a two-character name gains four "・", and a name of four
    // or more characters keeps four plus "・・".
    return (name.left(4) + kFill.repeated(kNameFieldSize)).left(kNameFieldSize);
}

int pay_type_of(const QString& pay) {
    const QString label = pay.mid(kTypeAt, kTypeRead);
    for (int t = 0; t < kPayTypes; ++t) {
        // The size check matters because a label cut short by the end of the string would still be
        // a prefix; for example, a single "時" would match the hourly label.
        if (label.size() == kTypeRead && pay_type_string_label(t).startsWith(label)) return t;
    }
    return kHourly;
}

PayFields parse_pay_string(const QString& pay) {
    PayFields f;
    f.type = pay_type_of(pay);
    // Fields past the end of a short string come out empty or shortened; a six-character name-only
    // string gives four empty texts.
    f.base_pay = pay.mid(kBasePayAt, kBasePaySize);
    f.overtime_rate = pay.mid(kOvertimeRateAt, kRateSize);
    f.early_rate = pay.mid(kEarlyRateAt, kRateSize);
    f.late_night_rate = pay.mid(kLateNightRateAt, kRateSize);
    return f;
}

QString build_pay_string(const QString& name, const PayFields& f) {
    // The result is 6+4+6+1+4+1+4+1+4 = 31 characters when each field has its documented width.
    return name_field(name) + pay_type_string_label(f.type) + f.base_pay + kGap + f.overtime_rate +
           kGap + f.early_rate + kGap + f.late_night_rate;
}

QString renamed_pay_string(const QString& pay, const QString& new_name) {
    // Everything after the name field is kept, so a name-only string becomes just the new name
    // field.
    return name_field(new_name) + pay.mid(kNameFieldSize);
}

PayAmounts pay_amounts(const QString& pay) {
    const PayFields f = parse_pay_string(pay);
    return {f.type, text::leading_number(f.base_pay), text::leading_number(f.overtime_rate),
            text::leading_number(f.early_rate), text::leading_number(f.late_night_rate)};
}

PayTables parse_pay_tables(const MemberRegistry& members) {
    PayTables t{};
    // The clamp keeps the loop inside the arrays whatever count holds; entries past it keep the
    // PayFields defaults.
    const int n = std::clamp(members.count, 0, kMaxMembers);
    for (int e = 0; e < n; ++e) t[e] = parse_pay_string(members.pay_strings[e]);
    return t;
}

// With 'g' and seven significant digits, 1.25f gives "1.25" and 8.0f gives "8"; very large or very
// small values come out in exponent form, which decimal_of rejects.
QString plain_number(float value) { return QString::number(double(value), 'g', 7); }

float kept_single(double value) {
    // Non-finite values and values beyond the float range give 0 rather than an infinite float.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e38) return 0.0f;
    // Rounds through float and the seven-digit text: typed 1.23456789 becomes float 1.2345679,
    // written "1.234568", and keeps float(1.234568).
    return float(plain_number(float(value)).toDouble());
}

// ---- Time bands and overtime settings ----

namespace {

// Whole hours and quarter of a band time.
struct HourQuarter {
    int hour;
    int quarter;
};
HourQuarter split(float v) {
    const double h = std::floor(double(v));
    return {int(h), int((double(v) - h) * 4.0)};
}

// An index outside the list gives no selection rather than a wrong row.
int list_index(int index, int size) { return (index >= 0 && index < size) ? index : kNoSelection; }

}  // namespace

BandLists band_lists(const Bands& b) {
    BandLists l{};
    // Values no list can show (a damaged file) stay out of every list, also after adding 24.
    const auto safe = [](float v) {
        // Mapping NaN or a huge value to -1000 also keeps the int conversions in split defined.
        return std::isfinite(v) && std::fabs(v) < 1000 ? v : -1000.0f;
    };
    const HourQuarter es = split(safe(b.early_start));
    const HourQuarter ee = split(safe(b.early_end));
    float late_start = safe(b.late_start);
    // The late-start list covers 16..30, so a start after midnight moves to the next day: 2.0
    // becomes 26, which is index 10.
    if (late_start < kLateStartBase) late_start += 24;
    const HourQuarter ls = split(late_start);
    const HourQuarter le = split(safe(b.late_end));
    int le_index = le.hour - kLateEndBase;
    // The late-end list starts at 18; earlier hours wrap, so 6.0 gives 6 - 18 + 24 = 12.
    if (le_index < 0) le_index += 24;
    l[kEarlyStartHour] = list_index(es.hour, kEarlyHours);
    l[kEarlyEndHour] = list_index(ee.hour, kEarlyHours);
    l[kEarlyStartQuarter] = list_index(es.quarter, kQuarters);
    l[kEarlyEndQuarter] = list_index(ee.quarter, kQuarters);
    l[kLateStartHour] = list_index(ls.hour - kLateStartBase, kLateStartHours);
    l[kLateEndHour] = list_index(le_index, kLateEndHours);
    l[kLateStartQuarter] = list_index(ls.quarter, kQuarters);
    l[kLateEndQuarter] = list_index(le.quarter, kQuarters);
    return l;
}

BandCheck check_band_entry(const Bands& bands, const BandEntry& entry) {
    BandCheck c;
    // Works on copies, so the caller's bands and entry stay as they were; the outcome is c.bands
    // and c.shown.
    c.bands = bands;
    c.shown = entry;
    Bands& b = c.bands;
    BandLists& l = c.shown.lists;

    // 1. Overtime threshold.
    const double t = text::typed_number(entry.threshold);
    // Written as a negation so that a NaN from typed_number fails as well.
    if (!(t >= 5 && t <= 8)) {
        c.error = BandError::Threshold;
        b.overtime_threshold = 8.0f;
        c.shown.threshold = QStringLiteral("8");
        return c;
    }
    // Stored through kept_single and shown with plain_number, so typed "7.50" shows as "7.5", the
    // value the file will hold.
    b.overtime_threshold = kept_single(t);
    c.shown.threshold = plain_number(b.overtime_threshold);

    // 2. Early-morning band; start equal to end is an empty band.
    const auto chosen = [&](int from, int to) {
        // Relies on the BandList order: the four early lists are indexes 0..3 and the four late
        // lists are 4..7.
        for (int i = from; i <= to; ++i) {
            if (l[i] == kNoSelection) return false;
        }
        return true;
    };
    if (!chosen(kEarlyStartHour, kEarlyEndQuarter)) {
        c.error = BandError::EarlyMissing;
    } else {
        // Early hour indexes equal the hour, so hour index 3 with quarter index 2 gives 3.5.
        const float st = float(l[kEarlyStartHour]) + float(l[kEarlyStartQuarter]) * 0.25f;
        const float ed = float(l[kEarlyEndHour]) + float(l[kEarlyEndQuarter]) * 0.25f;
        if (st > ed)
            c.error = BandError::EarlyOrder;
        else {
            b.early_start = st;
            b.early_end = ed;
        }
    }
    if (c.error != BandError::None) {
        // What the lists are reset to is also what is kept, so the frame shows the settings.
        l[kEarlyStartHour] = 0;
        l[kEarlyEndHour] = 6;
        l[kEarlyStartQuarter] = 0;
        l[kEarlyEndQuarter] = 0;
        b.early_start = 0.0f;
        b.early_end = 6.0f;
        return c;
    }

    // 3. Late-night band, on a scale running past midnight; kept modulo 24.
    if (!chosen(kLateStartHour, kLateEndQuarter)) {
        c.error = BandError::LateMissing;
    } else {
        // Both times sit on one scale running past midnight: start index 6 gives 22.0 and end
        // index 12 gives 30.0, so 22.0 ≤ 30.0 passes the order check.
        float st = float(l[kLateStartHour] + kLateStartBase) + float(l[kLateStartQuarter]) * 0.25f;
        float ed = float(l[kLateEndHour] + kLateEndBase) + float(l[kLateEndQuarter]) * 0.25f;
        if (st > ed)
            c.error = BandError::LateOrder;
        else {
            if (st >= 24) st -= 24;
            // 30.0 is stored as 6.0 and 24.0 as 0.0.
            if (ed >= 24) ed -= 24;
            b.late_start = st;
            b.late_end = ed;
        }
    }
    if (c.error != BandError::None) {
        // Index 6 on the start list is 22:00 (22 - 16), and index 12 on the end list is 6:00 (6 +
        // 24 - 18).
        l[kLateStartHour] = 6;
        l[kLateEndHour] = 12;
        l[kLateStartQuarter] = 0;
        l[kLateEndQuarter] = 0;
        b.late_start = 22.0f;
        b.late_end = 6.0f;
        return c;
    }

    // 4. Overtime premium.
    const double p = text::typed_number(entry.premium);
    // A NaN fails this test and takes the error branch.
    if (p >= 1 && p <= 3) {
        b.overtime_premium = kept_single(p);
        c.shown.premium = plain_number(b.overtime_premium);
    } else {
        c.error = BandError::Premium;
        b.overtime_premium = 1.25f;
        c.shown.premium = QStringLiteral("1.25");
    }
    return c;
}

QString band_error_message(BandError error) {
    switch (error) {
        case BandError::None: break;
        case BandError::Threshold:
            return QStringLiteral(
                "～以上が時間外の設定が間違っています。５～８時間の範囲で設定して下さい。");
        case BandError::EarlyMissing: return QStringLiteral("早朝時間帯の設定がされていません。");
        case BandError::EarlyOrder:
            return QStringLiteral(
                "早朝時間帯の設定が間違っています。終了時間は開始時間より遅く設定して下さい。");
        case BandError::LateMissing: return QStringLiteral("深夜時間帯の設定がされていません。");
        case BandError::LateOrder:
            return QStringLiteral(
                "深夜時間帯の設定が間違っています。終了時間は開始時間より遅く設定して下さい。");
        case BandError::Premium:
            return QStringLiteral(
                "時間外割増率の設定が間違っています。1.00～3.00倍の範囲で設定して下さい。");
    }
    return {};
}

// ---- Page update ----

long long overtime_by_rate(int type, long long base, const Bands& bands) {
    // An unreadable or negative premium gives -1, which overtime_valid refuses because it is below
    // 10.
    const Decimal r = decimal_of(bands.overtime_premium);
    if (!r.ok || r.num < 0) return -1;
    // floor(base × r + 1/2) = floor((2·base·rn + rd) / (2·rd))
    long long n = 0, d = 0;
    // Daily example: base 6000, threshold 8, premium 1.25 gives n = 1500800 and d = 1600, so 938
    // (937.5 rounded up).
    if (type == kDaily) {
        const Decimal g = decimal_of(bands.overtime_threshold);
        if (!g.ok || g.num <= 0) return -1;
        // floor(base / g × r + 1/2) = floor((2·base·gd·rn + gn·rd) / (2·gn·rd))
        long long a = 0;
        if (__builtin_mul_overflow(2 * base, g.den, &a) || __builtin_mul_overflow(a, r.num, &a) ||
            __builtin_mul_overflow(g.num, r.den, &d) || __builtin_add_overflow(a, d, &n) ||
            __builtin_mul_overflow(d, 2LL, &d)) {
            return -1;
        }
    } else {
        // Hourly example: base 600 with 125/100 gives n = 2·600·125 + 100 = 150100 and d = 200, so
        // 750.
        if (__builtin_mul_overflow(2 * base, r.num, &n) || __builtin_add_overflow(n, r.den, &n)) {
            return -1;
        }
        d = 2 * r.den;
    }
    return floor_div(n, d);
}

bool overtime_valid(int type, long long overtime, long long base, float overtime_threshold) {
    if (!within(overtime, 10, 9999)) return false;
    if (type != kDaily) return overtime >= base;
    const Decimal g = decimal_of(overtime_threshold);
    if (!g.ok || g.num <= 0) return false;
    // overtime >= base / g, exactly
    return overtime * g.num >= base * g.den;
}

std::optional<PassStop> store_pay_rows(const std::vector<PayRowEntry>& rows,
                                       const PassSettings& settings, PayTables& tables) {
    const bool forced = settings.forced;
    for (int i = 0; i < int(rows.size()); ++i) {
        const PayRowEntry& row = rows[i];
        // Rows with kNoType or an unknown code, or with a member outside 0..29, leave their table
        // entry unchanged.
        if (row.type < 0 || row.type >= kPayTypes) continue;
        if (row.member < 0 || row.member >= kMaxMembers) continue;
        const int e = row.member;
        PayFields& t = tables[e];
        // The type is stored before any check, so a row that stops keeps its new type.
        t.type = row.type;
        const auto stop = [&](int column, const QString& item, const QString& range) {
            // `i` is the position in `rows`, which can differ from the member index `e`.
            return PassStop{i, e, column, item, range};
        };

        switch (row.type) {
            case kHourly:
            case kDaily: {
                const bool hourly = row.type == kHourly;
                const long long base = integer_part(row.base_pay);
                if (within(base, 10, hourly ? 5000 : 50000))
                    t.base_pay = digits(base, 6);
                else if (forced)
                    t.base_pay = hourly ? kDefaultHourlyBase : kDefaultDailyBase;
                else
                    return stop(kColBasePay, kItemBasePay, hourly ? kRangeHourly : kRangeDaily);

                // Compared against the stored base, so in forced mode a replaced base (600 or
                // 6000) is what overtime must reach.
                const long long stored_base = (long long)text::leading_number(t.base_pay);
                // In mode 1 the typed amount is used; in any other mode the typed overtime text is
                // ignored and the value is derived from the premium.
                const long long o = settings.overtime_mode == 1
                                        ? integer_part(row.overtime_rate)
                                        : overtime_by_rate(row.type, stored_base, settings.bands);
                if (overtime_valid(row.type, o, stored_base, settings.bands.overtime_threshold)) {
                    t.overtime_rate = digits(o, 4);
                } else if (forced) {
                    t.overtime_rate = kDefaultOvertime;
                } else {
                    return stop(kColOvertimeRate, kItemOvertimeRate, kRangeOvertime);
                }

                // Only hourly rows carry early and late-night rates; daily rows get zeros.
                if (hourly) {
                    const long long early = integer_part(row.early_rate);
                    if (within(early, 10, 5000))
                        t.early_rate = digits(early, 4);
                    else if (forced)
                        t.early_rate = kDefaultBandRate;
                    else
                        return stop(kColEarlyRate, kItemEarlyRate, kRangeHourly);
                    const long long late = integer_part(row.late_night_rate);
                    if (within(late, 10, 5000))
                        t.late_night_rate = digits(late, 4);
                    else if (forced)
                        t.late_night_rate = kDefaultBandRate;
                    else
                        return stop(kColLateNightRate, kItemLateNightRate, kRangeHourly);
                } else {
                    t.early_rate = kZeroRate;
                    t.late_night_rate = kZeroRate;
                }
                break;
            }
            case kFixed: {
                const long long base = integer_part(row.base_pay);
                if (within(base, 10, 500000))
                    t.base_pay = digits(base, 6);
                else if (forced)
                    t.base_pay = kDefaultFixedBase;
                else
                    return stop(kColBasePay, kItemBasePay, kRangeFixed);
                t.overtime_rate = t.early_rate = t.late_night_rate = kZeroRate;
                break;
            }
            // Separate rows store zeros whatever was typed and never stop the pass.
            case kSeparate:
                t.base_pay = kZeroBase;
                t.overtime_rate = t.early_rate = t.late_night_rate = kZeroRate;
                break;
        }
    }
    // Reached when every row was stored, and always in forced mode.
    return std::nullopt;
}

QString pass_stop_message(const QString& name, const PassStop& stop) {
    return name + QStringLiteral("さんの") + stop.item +
           QStringLiteral("の設定があっていません。") + stop.range + QStringLiteral("\n  \n") +
           QStringLiteral("OK=再入力。  ｷｬﾝｾﾙ=無視して進む。(強制的に規定値が入力されます。)");
}

bool pay_information_complete(const MemberRegistry& members) {
    const int n = std::clamp(members.count, 0, kMaxMembers);
    for (int e = 0; e < n; ++e) {
        // Only the length is checked: a member with just a six-character name field makes the
        // result false.
        if (!pay_string_complete(members.pay_strings[e])) return false;
    }
    return true;
}

}  // namespace hm
