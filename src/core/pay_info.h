#pragma once
// Pay strings and the checks of the pay settings.
//
// A pay string is one fixed-layout line per member, 31 characters, every character counting
// one position whether full-width or not:
//   1-6 name field, 7-10 pay type label, 11-16 base rate (six digits), 17 "　",
//   18-21 overtime rate, 22 "　", 23-26 early-morning rate, 27 "　", 28-31 late-night rate.
// A member registered but never given pay information has the name field only.

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/member_registry.h"

namespace hm {

inline constexpr int kPayStringSize = 31;
inline constexpr int kNameFieldSize = 6;
// A pay string shorter than this lacks its pay type or rates.
inline constexpr int kCompletePaySize = 15;

// Pay type codes; the index of a type in the grid's drop-down list.
enum PayType : int { kHourly = 0, kFixed = 1, kSeparate = 2, kDaily = 3 };
inline constexpr int kPayTypes = 4;
inline constexpr int kNoType = -1;  // a grid row whose type list has no selection

QString pay_type_grid_label(int type);  // "　時給", "固定給", "別勘定", "　日給"
QString pay_type_string_label(int type);  // "時給　　", "固定給　", "別勘定　", "日給　　"

// The first four characters of a name followed by "・" up to six characters.
QString name_field(const QString& name);

// The fields of a pay string as text; missing positions give empty texts.
struct PayFields {
    int type = kHourly;
    QString base_pay;       // six digits
    QString overtime_rate;  // four digits each
    QString early_rate;
    QString late_night_rate;
    bool operator==(const PayFields&) const = default;
};

// Type from positions 7-9 ("時給　", "固定給", "別勘定", "日給　"); anything else, a short
// string included, counts as hourly.
int pay_type_of(const QString& pay);
PayFields parse_pay_string(const QString& pay);
QString build_pay_string(const QString& name, const PayFields& fields);
// The same pay information under another name.
QString renamed_pay_string(const QString& pay, const QString& new_name);
inline bool pay_string_complete(const QString& pay) { return pay.size() >= kCompletePaySize; }

// The amounts of a pay string as numbers, for the wage computation.
struct PayAmounts {
    int type = kHourly;
    double base_pay = 0, overtime_rate = 0, early_rate = 0, late_night_rate = 0;
};
PayAmounts pay_amounts(const QString& pay);

// The parsed fields of every member, by member index (the dialog's working tables). Entries
// past the registered members are reset (hourly, empty texts).
using PayTables = std::array<PayFields, kMaxMembers>;
PayTables parse_pay_tables(const MemberRegistry& members);

// A single-precision value as a plain number with at most seven significant digits: the form a
// text box shows it in and the working files keep it in ("1.25", "7.5", "8").
QString plain_number(float value);
// The value a typed number keeps once shown and written that way.
float kept_single(double value);

// ---- Time bands and overtime settings ----

// The eight band lists, in this order: early start hour, early end hour, early start quarter,
// early end quarter, late start hour, late end hour, late start quarter, late end quarter.
enum BandList : int {
    kEarlyStartHour = 0,
    kEarlyEndHour,
    kEarlyStartQuarter,
    kEarlyEndQuarter,
    kLateStartHour,
    kLateEndHour,
    kLateStartQuarter,
    kLateEndQuarter,
};
inline constexpr int kBandLists = 8;
inline constexpr int kNoSelection = -1;
using BandLists = std::array<int, kBandLists>;
inline constexpr int kEarlyHours = 13;      // 0..12
inline constexpr int kLateStartHours = 15;  // 16..30 (16:00 to 06:00 next morning)
inline constexpr int kLateEndHours = 17;    // 18..34 (18:00 to 10:00 next morning)
inline constexpr int kQuarters = 4;
inline constexpr int kLateStartBase = 16;
inline constexpr int kLateEndBase = 18;

// List indexes showing stored bands; a value no list can show gives no selection.
BandLists band_lists(const Bands& bands);

// What the band frame holds: the typed threshold and premium, and the eight lists.
struct BandEntry {
    QString threshold;
    QString premium;
    BandLists lists{};
    bool operator==(const BandEntry&) const = default;
};

// Result of the band and overtime check: the first check that failed.
enum class BandError {
    None = 0,
    Threshold,     // overtime threshold outside 5..8 hours
    EarlyMissing,  // an early-morning list without a selection
    EarlyOrder,    // early-morning start after its end
    LateMissing,   // a late-night list without a selection
    LateOrder,     // late-night start after its end
    Premium,       // overtime premium outside 1.00..3.00
};

struct BandCheck {
    BandError error = BandError::None;
    Bands bands;      // the settings with what the check stored
    BandEntry shown;  // what the frame shows afterwards
};

// The band and overtime check. Checks in order the threshold (5..8 hours), the early band, the
// late-night band and the premium (1.00..3.00); the first failure ends the check after storing
// and showing its default. Values checked before it stay stored.
BandCheck check_band_entry(const Bands& bands, const BandEntry& entry);
// The message of a failed check; empty for BandError::None.
QString band_error_message(BandError error);

// ---- Page update ----

// One grid row as typed.
struct PayRowEntry {
    int member = 0;      // member index
    int type = kNoType;  // the row's pay type list
    QString base_pay;    // the four rates as typed
    QString overtime_rate;
    QString early_rate;
    QString late_night_rate;
};

struct PassSettings {
    int overtime_mode = 0;  // 1: overtime typed as an amount; otherwise derived from the premium
    Bands bands;
    bool forced = false;  // invalid values replaced by their defaults instead of stopping
};

// The four rates of a pay row, in grid order.
enum PayColumn : int { kColBasePay = 0, kColOvertimeRate, kColEarlyRate, kColLateNightRate };

// Where a pass stopped: the row, its member, the offending column, the item and range texts.
struct PassStop {
    int row = 0;
    int member = 0;
    int column = kColBasePay;
    QString item;
    QString range;
    bool operator==(const PassStop&) const = default;
};

// Checks and stores the rows in order into `tables`. Without forced mode the first invalid
// value stops the pass; the rows before it, and the columns of its own row before the
// offending one, keep what was stored. Rows without a type are skipped.
std::optional<PassStop> store_pay_rows(const std::vector<PayRowEntry>& rows,
                                       const PassSettings& settings, PayTables& tables);

// Overtime derived from the premium: base × premium (hourly) or base ÷ threshold × premium
// (daily), rounded half up, with the premium and the threshold taken exactly as their decimal
// form (1.25 is 1.25, not the nearest binary fraction). -1 when it cannot be computed.
long long overtime_by_rate(int type, long long base, const Bands& bands);
// An overtime rate is 10..9999 and not below the base per hour.
bool overtime_valid(int type, long long overtime, long long base, float overtime_threshold);

// Texts shown when a pass stops, for member `name`.
QString pass_stop_message(const QString& name, const PassStop& stop);
inline const QString kForcedDefaultsMessage = QStringLiteral(
    "入力エラーの値は、強制的に、固定給の場合は150000円、時給の場合は600円、\n  \n"
    "日給の場合は6000円、時間外は750円に設定しました。");

// ---- Closing ----

// True when every registered member has a pay type and rates.
bool pay_information_complete(const MemberRegistry& members);
inline const QString kIncompleteQuestion = QStringLiteral(
    "情報に入力漏れ、入力ミスがあります。入力し直すか、「更新」をクリックして確認して下さい。\n"
    "「次のﾒﾝﾊﾞｰ」、「前のﾒﾝﾊﾞｰ」もクリックして確認してみて下さい。\n"
    "それでも終了しますか？");
inline const QString kIncompleteWarning =
    QStringLiteral("情報にミスがあるため、集計データは、一部、保証されません。注意して下さい。");

}  // namespace hm
