#pragma once
// The staffing target: how many people the manager wants on duty in each clock hour of each
// weekday, kept in a file of its own (data/target.dat) that nothing else reads.
//
// The hours are clock hours of the calendar weekday, not hours of the working day: the target
// is a fact about the shop (the lunch rush at 12:00 on a Monday), so it must keep its meaning
// when the start of the working day is changed. The chart maps each of its quarter hours to
// the clock hour and weekday it falls on.

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/week_roster.h"

namespace hm {

inline constexpr int kTargetHours = 24;
inline constexpr int kTargetMax = 5;  // as the chart's top level, "5人以上"
inline constexpr int kNoTarget = -1;  // an hour without a target
inline const QString kTargetFileName = QStringLiteral("target.dat");

struct StaffTarget {
    // wanted[weekday (0 = Sunday)][clock hour 0..23]: 0..5, or kNoTarget.
    std::array<std::array<int, kTargetHours>, kDays> wanted;

    StaffTarget() {
        for (auto& day : wanted) day.fill(kNoTarget);
    }
    // True when no hour has a target: the chart then looks as it always did.
    bool empty() const;
    bool operator==(const StaffTarget&) const = default;
};

// The file: seven lines, Sunday first, each the 24 hours' values separated by commas, a blank
// field for an hour without a target; CP932 (plain ASCII) with CR LF.
QByteArray target_bytes(const StaffTarget& target);

enum class TargetRead {
    Ok,
    Missing,  // no file: no target, nothing to say
    Mended,   // some lines could not be read: the good ones are kept, the file is left alone
    Damaged,  // there but not readable as a target at all: no target, and the file is left alone
};

// A line of the file that could not be read: its number from 1, and its text (shortened);
// a line that is not there at all (a short file) has no text.
struct BadTargetLine {
    int number = 0;
    std::optional<QString> text;
    bool operator==(const BadTargetLine&) const = default;
};

struct LoadedTarget {
    TargetRead status = TargetRead::Missing;
    StaffTarget target;              // the weekdays of the good lines; empty when Damaged
    std::vector<BadTargetLine> bad;  // for Mended, in file order
};

// Reads the bytes of a target file line by line. Blanks around values, LF line ends and a last
// line without its line end are accepted. A weekday's line with the wrong number of fields or
// a value outside 0..5 is bad, and so is a missing weekday line or a line past the seventh that
// is not blank: the good lines are kept (Mended). A file without one good line is Damaged.
LoadedTarget parse_target(const QByteArray& bytes);

// Reads data/target.dat of the data folder; a file that cannot be read (no permission, not a
// regular file, far too large) counts as Damaged.
LoadedTarget load_target(const QString& path);

// Writes the file through the safe writer; false when it could not be written, with the old
// file as it was.
bool store_target(const QString& path, const StaffTarget& target);

}  // namespace hm
