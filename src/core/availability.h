#pragma once
// The staff's availability (希望シフト): for each member, the clock-time windows in which they
// can work on each weekday, and the least and most hours and the most days they want in the
// week. Kept in data/kibou.dat, a file of this program only: Shift_JIS with CR LF, one line per
// member, "name,日,月,火,水,木,金,土,least hours,most hours,most days", read with the item rules
// of the other files (commas, double quotes). An empty weekday field means not available; a
// field holds one or two windows "09:00-17:00" or "18:00-23:00/06:00-09:00"; an end up to 30:00
// is the next morning. Members without a line are not planned; a member with two lines makes the
// file Damaged.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/week_roster.h"

namespace hm {

inline const QString kAvailabilityFileName = QStringLiteral("kibou.dat");
inline constexpr int kLatestClockMinute = 30 * 60;  // 30:00, six in the next morning
inline constexpr double kWeekHours = 168;

// A window of clock time on a weekday, in minutes from its midnight; `to` may pass 24:00.
struct TimeWindow {
    int from = 0;
    int to = 0;
    bool operator==(const TimeWindow&) const = default;
};

struct MemberAvailability {
    QString name;
    std::array<std::vector<TimeWindow>, kDays> days;  // Sunday first; empty: not available
    double least_hours = 0;
    double most_hours = 0;  // 0..168
    int most_days = kDays;
    bool operator==(const MemberAvailability&) const = default;
};

using Availability = std::vector<MemberAvailability>;

// A cell as typed: "" (not available), "9:00-17:00", "18:00-23:00/06:00-09:00". Nothing for a
// cell that is none of these (the caller names it in its message).
std::optional<std::vector<TimeWindow>> parse_windows(const QString& cell);
QString windows_text(const std::vector<TimeWindow>& windows);

// The least or most hours as typed: 0..168, a blank taking `empty_value` (0 for the least, 168
// for the most); and the most days, 0..7, a blank taking 7.
std::optional<double> parse_wish_hours(const QString& text, double empty_value);
std::optional<int> parse_wish_days(const QString& text);

// A member's fields after the name, as the file holds them: the seven weekdays, the least and
// most hours and the most days.
QStringList availability_fields(const MemberAvailability& m);

struct AvailabilityRead {
    enum class Status { Ok, Missing, Damaged };
    Status status = Status::Missing;
    Availability members;
    int line = 0;     // for Damaged: the line that is wrong (0: the file could not be read)
    QString problem;  // and what is wrong with it
};

AvailabilityRead parse_availability(const QByteArray& bytes);
QByteArray availability_bytes(const Availability& members);

// The CSV of the same table for a spreadsheet: a heading line, then the same lines. A CSV whose
// first line is not the heading (its first item 名前) is Damaged at line 1.
inline const QString kAvailabilityCsvHeading =
    QStringLiteral("名前,日,月,火,水,木,金,土,最少時間,最多時間,最多日数");
AvailabilityRead parse_availability_csv(const QByteArray& bytes);
QByteArray availability_csv_bytes(const Availability& members);

AvailabilityRead load_availability(const QString& path);
bool store_availability(const QString& path, const Availability& members);

namespace msg {
// %1: the file, %2: the line number, %3: what is wrong.
inline const QString kAvailabilityDamaged = QStringLiteral(
    "希望シフトのファイル「%1」の %2 行目が読めません（%3）。ファイルはそのまま残します。");
inline const QString kAvailabilityUnreadable =
    QStringLiteral("希望シフトのファイル「%1」が読み込めません。ファイルはそのまま残します。");
}  // namespace msg

// The message for a Damaged read of the file at `path`.
QString availability_message(const QString& path, const AvailabilityRead& read);

}  // namespace hm
