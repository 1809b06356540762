/*
 * Reads and applies a saved week file. check_week decodes the file, splits it into items, and
 * checks both member counts and the exact item count. It converts the text items to storable forms
 * and returns them with a line naming the week. apply_week then writes the items into a session in
 * file order. open_week applies and stores the week as one undoable step, putting the in-memory
 * members, roster and options back if storing fails.
 */
#include "io/saved_week.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/member_ops.h"
#include "text/item_reader.h"
#include "text/number_form.h"
#include "text/text_codec.h"

namespace hm::io {

namespace {

// A week file saved again by a UTF-8 editor starts with a byte-order mark; it is read as UTF-8,
// as the working files are.
QString decoded(const QByteArray& bytes) {
    static const QByteArray kBom("\xEF\xBB\xBF");
    // Only the UTF-8 byte-order mark selects UTF-8; any other bytes are read as CP932.
    if (bytes.startsWith(kBom)) return QString::fromUtf8(bytes.mid(kBom.size()));
    return text::decode_cp932(bytes);
}

double number(const QString& item) { return text::leading_number(item); }

// A whole number as a 16-bit field holds it: rounded, kept at the edge of the range.
int whole(const QString& item) {
    // Rounded in the current rounding mode, then clamped: "40000" gives 32767 and "-40000" gives
    // -32768.
    const double r = std::nearbyint(number(item));
    return int(std::clamp(r, double(std::numeric_limits<std::int16_t>::min()),
                          double(std::numeric_limits<std::int16_t>::max())));
}

float single(const QString& item) {
    const double lim = std::numeric_limits<float>::max();
    // Clamping keeps an oversized number finite: it becomes the largest float instead of infinity.
    return float(std::clamp(number(item), -lim, lim));
}

WeekCheck refused(const QString& text) { return WeekCheck{false, text, {}}; }

// The items of a file with `n` members that opening stores as texts: the member names, the
// pay strings, the slot names and the six option texts, as [first, last) ranges.
std::array<std::pair<int, int>, 4> text_items(int n) {
    // With n = 3: names are items 1–3, pay strings 11–13, slot names start at 17, and option texts
    // are 1036–1041.
    return {{{1, n + 1},
             {n + 8, 2 * n + 8},
             {2 * n + 11, 2 * n + 11 + kSlots},
             {2 * n + 1030, 2 * n + 1036}}};
}

}  // namespace

WeekCheck check_week(const QByteArray& bytes) {
    text::ItemReader in(decoded(bytes));
    QStringList items;
    // Items past the cap are never read: such a file is refused by its count anyway.
    while (!in.at_end() && items.size() < kItemCap) items << in.read_item();
    const int count = int(items.size());
    // A coarse range check first, so that items[0] exists before it is read.
    if (count < kMinItems || count > kMaxWeekItems) return refused(msg::kBadItemCount);

    const int c = whole(items[0]);
    if (c < 1 || c > kMaxMembers) return refused(msg::kBadMemberCount);
    // Item c+7 follows the c names and six band values; it must repeat the first count.
    const int d = whole(items[c + 7]);
    if (d < 0 || d > kMaxMembers || d != c) return refused(msg::kBadMemberCount);
    // The count must be exact: three members need 1268 + 3 + 3 = 1274 items.
    if (count != 1268 + c + d) return refused(msg::kBadItemCount);

    for (const auto& [first, last] : text_items(c)) {
        for (int i = first; i < last; ++i) {
            // Items are replaced in place by their CP932 forms, so the accepted items are the ones
            // apply_week stores; one unstorable character refuses the whole file.
            items[i] = text::to_cp932_forms(items[i]);
            if (const std::optional<QString> ch = unstorable_character(items[i])) {
                return refused(msg::kUnstorableInWeek.arg(*ch));
            }
        }
    }

    // Items 2c+8 to 2c+10 are the stored year, month and day, shown trimmed.
    const QString text = msg::kWeekOf.arg(items[2 * c + 8].trimmed(), items[2 * c + 9].trimmed(),
                                          items[2 * c + 10].trimmed());
    return WeekCheck{true, text, items};
}

WeekCheck unreadable_week() { return refused(msg::kUnreadableWeek); }

WeekCheck check_week_file(const QByteArray& path, text::ReadStatus* status) {
    const text::ReadResult read = text::read_native(path);
    // The read status is passed out even on failure, for callers that tell errors apart.
    if (status) *status = read.status;
    if (read.status == text::ReadStatus::Ok) return check_week(read.bytes);
    // A file over the size cap is refused as a bad item count, like a file with too many items;
    // other read failures count as unreadable.
    return read.over_cap ? refused(msg::kBadItemCount) : unreadable_week();
}

// The indexes below rely on the counts check_week has already verified, so only accepted checks
// may be passed in.
void apply_week(const WeekCheck& accepted, Session& s) {
    const QStringList& items = accepted.items;
    const int n = whole(items[0]);
    // Reads the file's items in order from the first member name on.
    qsizetype at = 1;
    // Each call returns the current item and advances, so the calls below must follow the file's
    // layout in order.
    const auto next = [&]() -> const QString& { return items[at++]; };

    MemberRegistry& m = s.members;
    m.count = n;
    for (int i = 0; i < n; ++i) m.names[i] = next();
    Bands& b = m.bands;
    for (float* v : {&b.overtime_threshold, &b.overtime_premium, &b.early_start, &b.early_end,
                     &b.late_start, &b.late_end}) {
        *v = single(next());
    }
    check_bands(b);
    next();  // the second member count, equal to the first
    for (int i = 0; i < n; ++i) m.pay_strings[i] = next();

    WeekRoster& r = s.roster;
    const int year = whole(next());
    const int month = whole(next());
    const int day = whole(next());
    const QDate date = rolled_date(year, month, day);
    // When the stored numbers give no valid date, the default Sunday is used instead.
    r.sun_day = date.isValid() ? date : default_sun_day();
    for (QString& name : r.line_names) name = next();
    std::array<float, kTimes> times{};
    for (float& t : times) t = single(next());
    repair_times(times);
    r.period_times = times;

    Options& o = s.options;
    o.day_start = single(next());
    for (std::int16_t* v : {&o.print_mode, &o.time_unit, &o.overtime_mode, &o.yen_rounding}) {
        *v = std::int16_t(whole(next()));
    }
    for (std::int16_t& v : o.formula_ops) v = std::int16_t(whole(next()));
    for (int i = 0; i < 6; ++i) {
        o.formula_texts[i] = next().trimmed();
        // The value is the trimmed text's leading number, so both stay consistent.
        o.formula_values[i] = number(o.formula_texts[i]);
    }
    o.lower_limit = number(next());
    o.upper_limit = number(next());
    at += 6;  // reserved

    for (float& v : r.line_allowances) v = single(next());
    for (float& v : r.line_sales) v = single(next());
}

const std::vector<DataFile>& week_files() {
    static const std::vector<DataFile> files = {DataFile::Mem,     DataFile::Jyoho, DataFile::Day,
                                                DataFile::Yobimem, DataFile::Time,  DataFile::Opt,
                                                DataFile::Teabua};
    return files;
}

std::optional<DataFile> open_week(const WeekCheck& accepted, Session& s) {
    // Copies taken before applying let a failed store restore the in-memory values; the old roster
    // also goes into the history step.
    const MemberRegistry members = s.members;
    const WeekRoster roster = s.roster;
    const Options options = s.options;
    // The snapshot is taken before applying, so undo returns to the state before opening.
    WholeState before = take_whole_state(s, week_files());
    apply_week(accepted, s);
    const std::optional<DataFile> failed = store_all(s, week_files());
    if (failed) {
        s.members = members;
        s.roster = roster;
        s.options = options;
    } else {
        // A step is recorded only when every file was stored.
        s.history.record_whole(step_name::kOpenWeek, roster, std::move(before), s, week_files());
    }
    return failed;
}

QString proposed_name(const QDate& sun_day) {
    return QStringLiteral("%1-%2-%3.dat")
        .arg(sun_day.year())
        .arg(sun_day.month(), 2, 10, QChar('0'))
        .arg(sun_day.day(), 2, 10, QChar('0'));
}

QString backup_name(const QString& name) {
    // Everything after the first dot is replaced: "2009-04-12.dat" gives "2009-04-12.bak" and
    // "a.b.dat" gives "a.bak"; a name without a dot gets ".bak" added.
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0) return name + QStringLiteral(".bak");
    const QString backup = name.left(dot + 1) + QStringLiteral("bak");
    // A name that is already "x.bak" becomes "x.bak.bak", so the backup never names the file
    // itself.
    return backup == name ? name + QStringLiteral(".bak") : backup;
}

std::optional<QString> unusable_name(const QString& name) {
    if (name.trimmed().isEmpty()) return msg::kNoName;
    if (name.contains(u'/') || name.contains(u'\\')) return msg::kNameWithFolder;
    // "." and ".." name folders, and a NUL character cannot appear in a POSIX file name.
    if (name == QStringLiteral(".") || name == QStringLiteral("..") || name.contains(QChar(0))) {
        return msg::kNotAFileName.arg(name);
    }
    // The length is measured in encoded bytes against the usual 255-byte limit, so each Japanese
    // character counts as several bytes in UTF-8.
    if (QFile::encodeName(name).size() > 255) return msg::kNameTooLong;
    return std::nullopt;
}

}  // namespace hm::io
