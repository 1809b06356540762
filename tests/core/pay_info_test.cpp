// Pay strings, the band and overtime check, and the page update pass.

#include "core/pay_info.h"

#include <gtest/gtest.h>

#include "text/number_form.h"

namespace hm {

// gtest finds this overload by argument-dependent lookup in hm and uses it to print a PassStop in
// failure messages; item and range are printed back to back with no separator.
void PrintTo(const PassStop& s, std::ostream* os) {
    *os << "row " << s.row << " member " << s.member << " column " << s.column << " "
        << s.item.toStdString() << s.range.toStdString();
}

namespace {

// The range text a stop carries for an hourly base pay or band rate that is out of range, and the
// text the pass message appends after the field name.
const QString kRangeHourly = "(10～5000円が有効です。)";
// The range text a by-amount overtime stop carries, both for a value outside 10 to 9999 and for
// one below the base-derived minimum.
const QString kRangeOvertime = "(10～9999円が有効です。また、基本給より低くは設定出来ません。)";

// Rates left out stay empty strings, which the pass reads as 0, so they only pass where the type
// ignores that column.
PayRowEntry row(int member, int type, QString base_pay, QString overtime_rate = {},
                QString early_rate = {}, QString late_night_rate = {}) {
    return {member, type, base_pay, overtime_rate, early_rate, late_night_rate};
}

// Mode 0 ignores any typed overtime and derives it from the base pay; with these defaults hourly
// 1000 gives 1000 × 1.25 = 1250 and daily 8000 gives 8000 ÷ 8 × 1.25 = 1250.
PassSettings by_rate(float overtime_threshold = 8, float overtime_premium = 1.25f) {
    PassSettings s;
    s.overtime_mode = 0;
    s.bands.overtime_threshold = overtime_threshold;
    s.bands.overtime_premium = overtime_premium;
    return s;
}

// Starts from by_rate so the threshold stays 8, which sets the daily overtime minimum to base ÷ 8
// when the typed amount is checked.
PassSettings by_amount() {
    PassSettings s = by_rate();
    s.overtime_mode = 1;
    return s;
}

// A name longer than the six-character field keeps four characters and two "・"; shorter names are
// padded with "・" to six, then come the type label, a six-digit base and three four-digit rates.
TEST(PayString, LayoutBuildAndParse) {
    const PayFields f{kHourly, "001000", "1250", "1100", "1300"};
    const QString pay = build_pay_string("山田花子太郎", f);
    EXPECT_EQ(pay, "山田花子・・時給　　001000　1250　1100　1300");
    EXPECT_EQ(pay.size(), kPayStringSize);
    EXPECT_EQ(parse_pay_string(pay), f);

    EXPECT_EQ(name_field("佐藤"), "佐藤・・・・");
    EXPECT_EQ(name_field("ﾀﾅｶ"), "ﾀﾅｶ・・・");
    EXPECT_EQ(name_field("甲"), "甲・・・・・");

    // Only the name field is replaced; the type, base pay and rates keep their characters.
    EXPECT_EQ(renamed_pay_string(pay, "ＡＢ"), "ＡＢ・・・・時給　　001000　1250　1100　1300");
    // pay_amounts reads the padded fields as integers, so "200000" gives 200000 and "1300" gives
    // 1300.
    const PayAmounts a = pay_amounts("ﾀﾅｶ・・・固定給　200000　0000　0000　0000");
    EXPECT_EQ(a.type, kFixed);
    EXPECT_EQ(a.base_pay, 200000);
    EXPECT_EQ(pay_amounts(pay).late_night_rate, 1300);
}

TEST(PayString, TypeFromPositionsSevenToNine) {
    const struct {
        QString pay;
        int type;
    } cases[] = {
        {"佐藤１・・・日給　　008000　1250　0000　0000", kDaily},
        {"ﾀﾅｶ・・・固定給　200000　0000　0000　0000", kFixed},
        {"甲・・・・・別勘定　000000　0000　0000　0000", kSeparate},
        {"甲・・・・・時給　　000600　0750　0600　0600", kHourly},
        {"甲・・・・・", kHourly},       // registered, never updated
        {"甲・・・・・日給　", kDaily},  // a short string still has its type
        {"甲・・・・・日給", kHourly},   // too short to hold a type
        {"甲・・・・・月給　　001000　0000　0000　0000", kHourly},  // unknown label
    };
    // A string that stops before the type positions, or holds an unknown label, reads as kHourly;
    // nine characters are enough when the label is there.
    for (const auto& c : cases) EXPECT_EQ(pay_type_of(c.pay), c.type) << c.pay.toStdString();
    // A string holding only the name parses to empty fields, not to zeros.
    const PayFields empty = parse_pay_string("甲・・・・・");
    EXPECT_TRUE(empty.base_pay.isEmpty() && empty.overtime_rate.isEmpty() &&
                empty.late_night_rate.isEmpty());
}

TEST(PayString, TablesAndCompleteness) {
    MemberRegistry m = MemberRegistry::fallback();
    m.count = 2;
    m.pay_strings[0] = "佐藤１・・・日給　　008000　1250　0000　0000";
    m.pay_strings[1] = "甲・・・・・";
    m.pay_strings[2] = "乙・・・・・固定給　150000　0000　0000　0000";  // past the count: stale
    // Only the first count strings are parsed, so the stale third string leaves its table entry
    // empty.
    const PayTables t = parse_pay_tables(m);
    EXPECT_EQ(t[0], (PayFields{kDaily, "008000", "1250", "0000", "0000"}));
    EXPECT_EQ(t[1], PayFields{});
    EXPECT_EQ(t[2], PayFields{});
    // False while a counted member has only a name; the stale string past the count plays no part
    // once member 1 gets a type.
    EXPECT_FALSE(pay_information_complete(m));
    m.pay_strings[1] = "甲・・・・・別勘定　000000　0000　0000　0000";
    EXPECT_TRUE(pay_information_complete(m));
}

TEST(PagePass, WorkedExampleByRate) {
    PayTables t{};
    // By rate a typed overtime rate is ignored.
    const std::vector<PayRowEntry> rows = {row(0, kHourly, "1000", "5", "1100", "1300"),
                                           row(1, kDaily, "８０００", "", "999", "999")};
    // The full-width "８０００" reads as 8000, and a daily row stores its early and late rates as 0000
    // whatever was typed; nullopt means every row was stored.
    EXPECT_EQ(store_pay_rows(rows, by_rate(), t), std::nullopt);
    EXPECT_EQ(t[0], (PayFields{kHourly, "001000", "1250", "1100", "1300"}));
    EXPECT_EQ(t[1], (PayFields{kDaily, "008000", "1250", "0000", "0000"}));
}

TEST(PagePass, InvalidBaseStopsThenForcedModeTakesDefaults) {
    PayTables t{};
    const std::vector<PayRowEntry> rows = {row(3, kHourly, "1000", "", "1100", "1300"),
                                           row(4, kHourly, "4", "", "", "")};
    // The stop names the row's place in the list (1) and the member (4); "4" is below the 10
    // minimum.
    const auto stop = store_pay_rows(rows, by_rate(), t);
    ASSERT_TRUE(stop);
    EXPECT_EQ(*stop, (PassStop{1, 4, kColBasePay, "基本給", kRangeHourly}));
    EXPECT_EQ(t[3].overtime_rate, "1250");  // the row before keeps what was stored
    EXPECT_EQ(t[4].base_pay, "");
    // The member name goes in front, and the range text follows the field name.
    EXPECT_EQ(pass_stop_message("佐藤", *stop),
              "佐藤さんの基本給の設定があっていません。(10～5000円が有効です。)\n  \n"
              "OK=再入力。  ｷｬﾝｾﾙ=無視して進む。(強制的に規定値が入力されます。)");

    PassSettings forced = by_rate();
    forced.forced = true;
    // Forced mode replaces out-of-range values with defaults instead of stopping; member 4 gets
    // base 600, overtime 600 × 1.25 = 750 and band rates 600.
    EXPECT_EQ(store_pay_rows(rows, forced, t), std::nullopt);
    EXPECT_EQ(t[4], (PayFields{kHourly, "000600", "0750", "0600", "0600"}));
    EXPECT_EQ(t[3], (PayFields{kHourly, "001000", "1250", "1100", "1300"}));
}

// In forced mode the daily default base is 6000 and the fixed default is 150000, and a bad
// overtime amount becomes 0750 even where the base (700) is valid.
TEST(PagePass, ForcedDefaultsPerType) {
    PayTables t{};
    PassSettings forced = by_amount();
    forced.forced = true;
    const std::vector<PayRowEntry> rows = {row(0, kDaily, "9", "x"), row(1, kFixed, "500001"),
                                           row(2, kHourly, "700", "600", "9", "5001")};
    EXPECT_EQ(store_pay_rows(rows, forced, t), std::nullopt);
    EXPECT_EQ(t[0], (PayFields{kDaily, "006000", "0750", "0000", "0000"}));
    EXPECT_EQ(t[1], (PayFields{kFixed, "150000", "0000", "0000", "0000"}));
    EXPECT_EQ(t[2], (PayFields{kHourly, "000700", "0750", "0600", "0600"}));
}

// By amount the overtime must be 10 to 9999 and not below the base for hourly, or below base ÷
// threshold for daily, so 50000 needs at least 6250.
TEST(PagePass, OvertimeRangeByAmount) {
    const struct {
        int type;
        QString base, overtime;
        bool ok;
    } cases[] = {
        {kHourly, "1000", "9999", true}, {kHourly, "1000", "10000", false},
        {kHourly, "10", "9", false},     {kHourly, "1000", "900", false},
        {kHourly, "1000", "1000", true}, {kHourly, "10", "10", true},
        {kHourly, "1000", "abc", false}, {kHourly, "1000", "1250.9", true},
        {kDaily, "8000", "999", false},  {kDaily, "8000", "1000", true},  // 8000 ÷ 8
        {kDaily, "50000", "6250", true}, {kDaily, "50000", "6249", false},
    };
    for (const auto& c : cases) {
        PayTables t{};
        const auto stop =
            store_pay_rows({row(0, c.type, c.base, c.overtime, "600", "600")}, by_amount(), t);
        const std::string what = (c.base + "/" + c.overtime).toStdString();
        if (c.ok) {
            EXPECT_EQ(stop, std::nullopt) << what;
            // The stored overtime is the leading number cut to an integer and zero-padded, so
            // "1250.9" is stored as "1250".
            EXPECT_EQ(t[0].overtime_rate,
                      QString::number(int(text::leading_number(c.overtime))).rightJustified(4, '0'))
                << what;
        } else {
            ASSERT_TRUE(stop) << what;
            EXPECT_EQ(*stop, (PassStop{0, 0, kColOvertimeRate, "時間外", kRangeOvertime})) << what;
            // The base column is stored before overtime is checked, so a stop on overtime still
            // leaves the padded base.
            EXPECT_EQ(t[0].base_pay, c.base.rightJustified(6, '0')) << what;  // stored before it
        }
    }
}

// Daily 50000 by rate gives 50000 ÷ 8 × 1.25 = 7812.5, stored as 7813, which still fits four
// digits; fixed ignores its typed rates.
TEST(PagePass, RateAndBaseRanges) {
    const struct {
        PayRowEntry row;
        std::optional<int> stop_column;
    } cases[] = {
        {row(0, kHourly, "5000", "", "10", "5000"), std::nullopt},
        {row(0, kHourly, "5001", "", "10", "10"), kColBasePay},
        {row(0, kDaily, "50000", "", "", ""), std::nullopt},  // overtime 7813, no band rates
        {row(0, kDaily, "50001", "", "", ""), kColBasePay},
        {row(0, kHourly, "1000", "", "9", "10"), kColEarlyRate},
        {row(0, kHourly, "1000", "", "10", "5001"), kColLateNightRate},
        {row(0, kFixed, "500000", "1", "1", "1"), std::nullopt},
        {row(0, kFixed, "9", "", "", ""), kColBasePay},
        {row(0, kSeparate, "", "", "", ""), std::nullopt},
        {row(0, kHourly, "-100", "", "600", "600"), kColBasePay},
        {row(0, kHourly, "", "", "600", "600"), kColBasePay},  // no number reads as 0
    };
    for (const auto& c : cases) {
        PayTables t{};
        const auto stop = store_pay_rows({c.row}, by_rate(), t);
        const std::string what =
            c.row.base_pay.toStdString() + " type " + std::to_string(c.row.type);
        if (c.stop_column) {
            ASSERT_TRUE(stop) << what;
            EXPECT_EQ(stop->column, *c.stop_column) << what;
        } else {
            EXPECT_EQ(stop, std::nullopt) << what;
        }
    }
}

// Separate zeroes every field, the typed base included; fixed keeps its base and zeroes the rates.
TEST(PagePass, SwitchingTypeZeroesWhatDoesNotApply) {
    PayTables t{};
    t[0] = {kHourly, "001000", "1250", "1100", "1300"};
    t[1] = t[0];
    EXPECT_EQ(store_pay_rows({row(0, kSeparate, "1000", "1250", "1100", "1300"),
                              row(1, kFixed, "200000", "1250", "1100", "1300")},
                             by_amount(), t),
              std::nullopt);
    EXPECT_EQ(t[0], (PayFields{kSeparate, "000000", "0000", "0000", "0000"}));
    EXPECT_EQ(t[1], (PayFields{kFixed, "200000", "0000", "0000", "0000"}));
}

TEST(PagePass, StopKeepsTheColumnsBeforeItAndSkipsRowsWithoutType) {
    PayTables t{};
    t[5] = {kHourly, "000999", "0999", "0999", "0999"};
    // A row without a type is skipped and leaves its entry untouched, but it still counts in the
    // row index, so the stop reports row 1.
    const auto stop = store_pay_rows(
        {row(2, kNoType, "x"), row(5, kHourly, "1200", "", "0", "600")}, by_rate(), t);
    ASSERT_TRUE(stop);
    EXPECT_EQ(*stop, (PassStop{1, 5, kColEarlyRate, "早朝", kRangeHourly}));
    // Base and overtime (1200 × 1.25 = 1500) were stored before the early rate of 0 stopped the
    // pass, while the early and late rates keep the 0999 stored earlier.
    EXPECT_EQ(t[5], (PayFields{kHourly, "001200", "1500", "0999", "0999"}));
    EXPECT_EQ(t[2], PayFields{});
}

TEST(OvertimeByRate, DecimalPremiumAndThreshold) {
    Bands b;
    // Daily pay is first divided by the threshold, then multiplied by the premium; 0.5 is added
    // and the result cut to an integer.
    EXPECT_EQ(overtime_by_rate(kHourly, 1000, b), 1250);
    EXPECT_EQ(overtime_by_rate(kDaily, 8000, b), 1250);
    EXPECT_EQ(overtime_by_rate(kHourly, 600, b), 750);    // 750.5 cut after adding .5
    EXPECT_EQ(overtime_by_rate(kHourly, 1001, b), 1251);  // 1251.25
    EXPECT_EQ(overtime_by_rate(kHourly, 1002, b), 1253);  // 1252.5 rounds up
    // 10 × 1.15 is 11.5 exactly and rounds up; the nearest float to 1.15 lies below it.
    b.overtime_premium = 1.15f;
    EXPECT_EQ(overtime_by_rate(kHourly, 10, b), 12);
    b.overtime_premium = 1.3f;
    b.overtime_threshold = 7.5f;
    EXPECT_EQ(overtime_by_rate(kDaily, 7500, b), 1300);
    b.overtime_threshold = 7.3f;  // 7300 ÷ 7.3 is 1000 exactly
    // 7300 ÷ 7.3 gives 1000 here, so 1000 × 1.3 = 1300, the same as with 7500 and a threshold of
    // 7.5.
    EXPECT_EQ(overtime_by_rate(kDaily, 7300, b), 1300);
    // The daily minimum is base ÷ threshold, 1000 here, so 999 fails.
    EXPECT_TRUE(overtime_valid(kDaily, 1000, 7300, 7.3f));
    EXPECT_FALSE(overtime_valid(kDaily, 999, 7300, 7.3f));
}

// Band entries as the frame holds them: threshold, premium, then the eight lists.
BandEntry entry(QString threshold, QString premium, BandLists lists) {
    return {threshold, premium, lists};
}
constexpr BandLists kLists22To6 = {5, 7, 2, 3, 6, 12, 0, 0};  // 05:30～07:45, 22:00～06:00

TEST(GaiSettei, AcceptedValuesAreStoredAndShownPlain) {
    // Full-width digits, surrounding blanks and the trailing "倍" are accepted, and the shown entry
    // is written back as plain numbers.
    const BandCheck c = check_band_entry(Bands{}, entry(" ７．５ ", "1.3倍", kLists22To6));
    EXPECT_EQ(c.error, BandError::None);
    EXPECT_EQ(c.bands, (Bands{7.5f, 1.3f, 5.5f, 7.75f, 22.0f, 6.0f}));
    EXPECT_EQ(c.shown, entry("7.5", "1.3", kLists22To6));

    // An early band that starts where it ends is empty, and accepted.
    const BandCheck empty = check_band_entry(Bands{}, entry("8", "1", {3, 3, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(empty.error, BandError::None);
    EXPECT_EQ(empty.bands, (Bands{8, 1, 3.25f, 3.25f, 16, 18}));
}

// Threshold, early band, late band and premium are checked in that order; the first failure takes
// its default, and any field not yet reached keeps its value from before.
TEST(GaiSettei, EachFailureStoresAndShowsItsDefault) {
    const Bands before{6, 2, 1, 2, 23, 4};
    const BandLists no_early = {kNoSelection, 7, 2, 3, 6, 12, 0, 0};
    const BandLists early_backwards = {9, 7, 0, 0, 6, 12, 0, 0};
    const BandLists no_late = {5, 7, 2, 3, 6, 12, kNoSelection, 0};
    const BandLists late_6_to_18 = {5, 7, 2, 3, 14, 0, 0, 0};  // 06:00～18:00 on the late lists
    const struct {
        BandEntry in;
        BandError err;
        Bands bands;
        BandEntry shown;
    } cases[] = {
        // 4.5 hours: the threshold fails, and the bands are not looked at (their lists have no
        // selection).
        {entry("4.5", "9", BandLists{-1, -1, -1, -1, -1, -1, -1, -1}),
         BandError::Threshold,
         {8, 2, 1, 2, 23, 4},
         entry("8", "9", BandLists{-1, -1, -1, -1, -1, -1, -1, -1})},
        {entry("８．５", "1", kLists22To6),
         BandError::Threshold,
         {8, 2, 1, 2, 23, 4},
         entry("8", "1", kLists22To6)},
        {entry("6", "1", no_early),
         BandError::EarlyMissing,
         {6, 2, 0, 6, 23, 4},
         entry("6", "1", {0, 6, 0, 0, 6, 12, 0, 0})},
        {entry("6", "1", early_backwards),
         BandError::EarlyOrder,
         {6, 2, 0, 6, 23, 4},
         entry("6", "1", {0, 6, 0, 0, 6, 12, 0, 0})},
        {entry("6", "1", no_late),
         BandError::LateMissing,
         {6, 2, 5.5f, 7.75f, 22, 6},
         entry("6", "1", {5, 7, 2, 3, 6, 12, 0, 0})},
        {entry("6", "1", late_6_to_18),
         BandError::LateOrder,
         {6, 2, 5.5f, 7.75f, 22, 6},
         entry("6", "1", {5, 7, 2, 3, 6, 12, 0, 0})},
        {entry("6", "3.01", kLists22To6),
         BandError::Premium,
         {6, 1.25f, 5.5f, 7.75f, 22, 6},
         entry("6", "1.25", kLists22To6)},
        {entry("6", "abc", kLists22To6),
         BandError::Premium,
         {6, 1.25f, 5.5f, 7.75f, 22, 6},
         entry("6", "1.25", kLists22To6)},
        {entry("5", "3", kLists22To6),
         BandError::None,
         {5, 3, 5.5f, 7.75f, 22, 6},
         entry("5", "3", kLists22To6)},
    };
    for (const auto& c : cases) {
        const BandCheck r = check_band_entry(before, c.in);
        const std::string what = (c.in.threshold + "/" + c.in.premium).toStdString() + " err " +
                                 std::to_string(int(c.err));
        EXPECT_EQ(r.error, c.err) << what;
        EXPECT_EQ(r.bands, c.bands) << what;
        EXPECT_EQ(r.shown, c.shown) << what;
        // The message is empty exactly when the check found no error.
        EXPECT_EQ(band_error_message(r.error).isEmpty(), c.err == BandError::None) << what;
    }
}

TEST(GaiSettei, StoredBandsShowInTheListsAndCheckBackUnchanged) {
    const Bands cases[] = {Bands{},
                           {7.5f, 1.3f, 5, 7, 22, 5},
                           {8, 1.25f, 0, 12.75f, 16, 10.75f},
                           {8, 1.25f, 12.75f, 12.75f, 6.75f, 10.75f},
                           {5.25f, 2.5f, 0.25f, 3.5f, 23.75f, 0.25f}};
    for (const Bands& b : cases) {
        const BandLists l = band_lists(b);
        for (int v : l) EXPECT_NE(v, kNoSelection);
        // Writing each field plainly and checking the lists band_lists gave must give back the
        // same Bands without error.
        const BandCheck c = check_band_entry(
            b, entry(plain_number(b.overtime_threshold), plain_number(b.overtime_premium), l));
        EXPECT_EQ(c.error, BandError::None);
        EXPECT_EQ(c.bands, b);
    }
    EXPECT_EQ(band_lists(Bands{}), (BandLists{6, 8, 0, 0, 6, 12, 0, 0}));
    Bands odd;
    // A late start of noon and an early end of 13:00 have no list entry, so both lists show no
    // selection and the check then fails on the early band first.
    odd.late_start = 12;  // no late-night start list holds noon
    odd.early_end = 13;
    const BandLists l = band_lists(odd);
    EXPECT_EQ(l[kLateStartHour], kNoSelection);
    EXPECT_EQ(l[kEarlyEndHour], kNoSelection);
    EXPECT_EQ(check_band_entry(odd, entry("8", "1.25", l)).error, BandError::EarlyMissing);
}

TEST(GaiSettei, KeptValuesSurviveTheirWrittenForm) {
    for (double typed : {1.2345678, 7.123456789, 1.3, 2.999999999}) {
        // kept_single turns the typed double into a float, and its printed form must read back to
        // that same float.
        const float kept = kept_single(typed);
        EXPECT_EQ(float(text::leading_number(text::print_form(kept))), kept) << typed;
    }
}

}  // namespace
}  // namespace hm
