#pragma once
// The limits the working-time check (勤務チェック) applies, and their file data/check.dat: a file
// of this program's own that no other program reads. It is written only when the user confirms
// the settings; a missing file means the defaults, a damaged one is left for the user.

#include <QByteArray>
#include <QString>
#include <array>

#include "core/program_folder.h"
#include "text/text_file.h"

namespace hm {

inline const QString kCheckFileName = QStringLiteral("check.dat");

struct CheckSettings {
    // Two break rules: work of more than `hours` needs a break of at least `minutes`.
    // A rule with 0 minutes is not checked.
    int break1_hours = 6;
    int break1_minutes = 45;
    int break2_hours = 8;
    int break2_minutes = 60;
    int rest_hours = 11;  // rest between two days' work; 0 is not checked
    int day_hours = 8;    // most hours in one day
    int week_hours = 40;  // most hours in the week
    int days_off = 1;     // fewest days without work in the week; 0 is not checked

    bool operator==(const CheckSettings&) const = default;
};

// The file holds the eight values in the order above, one per line.
inline constexpr int kCheckValues = 8;

struct CheckRange {
    int lo;
    int hi;
};
// The range of each value, in file order.
inline constexpr std::array<CheckRange, kCheckValues> kCheckRanges = {
    {{1, 24}, {0, 180}, {1, 24}, {0, 180}, {0, 24}, {1, 24}, {1, 168}, {0, 6}}};

std::array<int, kCheckValues> check_values(const CheckSettings& s);
CheckSettings check_settings_of(const std::array<int, kCheckValues>& v);

enum class CheckFileState {
    Ok,
    Missing,     // no file: the defaults, nothing to say
    Damaged,     // short, not numbers or out of range: the defaults, and the user is told
    Unreadable,  // there but not readable: the defaults, and the user is told
};

struct CheckLoad {
    CheckSettings settings;
    CheckFileState state = CheckFileState::Missing;
};

// Reads the bytes of check.dat; anything but eight whole numbers within their ranges is
// Damaged. Values after the eighth are ignored.
CheckLoad read_check_settings(const QByteArray& bytes);
// Reads data/check.dat of the program folder.
CheckLoad load_check_settings(const ProgramFolder& folder);
QString check_file_path(const ProgramFolder& folder);

// The file's bytes: CP932, each value in the print form of numbers followed by CR LF.
QByteArray check_settings_bytes(const CheckSettings& s);
// Rewrites check.dat whole through the safe writer; false when it could not be written, with
// the old file as it was.
bool store_check_settings(const ProgramFolder& folder, const CheckSettings& s);

// What the user is told about a file that was not used; empty for Ok and Missing.
QString check_file_message(CheckFileState state, const QString& path);

}  // namespace hm
