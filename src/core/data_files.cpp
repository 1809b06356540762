#include "core/data_files.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <limits>

#include "text/item_reader.h"
#include "text/number_form.h"
#include "text/text_codec.h"
#include "text/text_file.h"

namespace hm {

using text::ItemReader;
using text::LineWriter;

namespace {

// A file saved by a UTF-8 editor starts with a byte-order mark; it is read as UTF-8 rather
// than as code-page garbage that would move the week to another year.
ItemReader reader_of(const QByteArray& bytes) {
    static const QByteArray kBom("\xEF\xBB\xBF");
    if (bytes.startsWith(kBom)) return ItemReader(QString::fromUtf8(bytes.mid(kBom.size())));
    return ItemReader(text::decode_cp932(bytes));
}

// 16-bit integers as the files hold them; values beyond the range stay at its edge instead of
// wrapping round.
// Bytes that no text file of the program holds: NUL and the other control characters that are
// neither white space nor the old end-of-file mark, or sequences that are not Shift_JIS (decoded as
// U+FFFD).
bool garbled(const QByteArray& bytes) {
    static const QByteArray kBom("\xEF\xBB\xBF");
    const QString text = bytes.startsWith(kBom) ? QString::fromUtf8(bytes.mid(kBom.size()))
                                                : text::decode_cp932(bytes);
    for (const QChar c : text) {
        if (c == QChar::ReplacementCharacter) return true;
        if (c.category() == QChar::Other_Control && !c.isSpace() && c != QChar(0x1A)) {
            return true;
        }
    }
    return false;
}

// A file of garbage gets the file-error message once, as a short file does, and is then read
// by the usual rules; its own short-file message would only repeat it.
Warn checked(const QByteArray& bytes, const Warn& warn) {
    if (!garbled(bytes)) return warn;
    warn(msg::kShortFile);
    return [warn](const QString& text) {
        if (text != msg::kShortFile) warn(text);
    };
}

// A name never holds a control character, whatever the file held; an option text keeps its
// white space (its number is read after it).
QString name_item(ItemReader& in, bool keep_space = false) {
    QString item = in.read_item();
    item.removeIf([keep_space](QChar c) {
        return c.category() == QChar::Other_Control && !(keep_space && c.isSpace());
    });
    return item;
}

std::int16_t to_int16(double v) {
    if (!(v == v)) return 0;
    const double r = std::nearbyint(v);
    return std::int16_t(std::clamp(r, double(std::numeric_limits<std::int16_t>::min()),
                                   double(std::numeric_limits<std::int16_t>::max())));
}

// A member count as read, kept wide enough that a huge count is not mistaken for a small one.
long long to_count(double v) {
    if (!(v == v)) return 0;
    return (long long)(std::clamp(std::nearbyint(v), -1e9, 1e9));
}

float to_float(double v) {
    const double lim = std::numeric_limits<float>::max();
    return float(std::clamp(v, -lim, lim));
}

}  // namespace

QString file_name(DataFile file) {
    switch (file) {
        case DataFile::Day: return QStringLiteral("day.dat");
        case DataFile::Yobimem: return QStringLiteral("yobimem.dat");
        case DataFile::Time: return QStringLiteral("time.dat");
        case DataFile::Teabua: return QStringLiteral("teabua.dat");
        case DataFile::Mem: return QStringLiteral("mem.dat");
        case DataFile::Jyoho: return QStringLiteral("jyoho.dat");
        case DataFile::Opt: return QStringLiteral("opt.dat");
    }
    return {};
}

void read_day(const FileContents& file, WeekRoster& roster, const Warn& given) {
    if (!file) {
        given(msg::kNoDay);
        roster.sun_day = default_sun_day();
        return;
    }
    const Warn warn = checked(*file, given);
    ItemReader in = reader_of(*file);
    int ymd[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (in.at_end()) {
            // An unreadable week date would put the week in 1899; keep the initial week instead.
            warn(msg::kShortFile);
            roster.sun_day = default_sun_day();
            return;
        }
        ymd[i] = to_int16(in.read_number());
    }
    const QDate date = rolled_date(ymd[0], ymd[1], ymd[2]);
    if (!date.isValid()) {
        warn(msg::kShortFile);
        roster.sun_day = default_sun_day();
        return;
    }
    roster.sun_day = date;
}

void read_yobimem(const FileContents& file, WeekRoster& roster, const Warn& given) {
    roster.line_names.fill(QString());
    if (!file) {
        given(msg::kNoYobimem);
        return;
    }
    const Warn warn = checked(*file, given);
    ItemReader in = reader_of(*file);
    for (QString& name : roster.line_names) {
        if (in.at_end()) {
            warn(msg::kShortFile);
            return;
        }
        name = name_item(in);
    }
}

void read_members(const FileContents& mem, const FileContents& jyoho, MemberRegistry& members,
                  const Warn& given) {
    members = MemberRegistry::fallback();
    if (!mem || !jyoho) {
        given(msg::kNoMembers);
        return;
    }
    const Warn warn = checked(*jyoho, checked(*mem, given));
    ItemReader in = reader_of(*mem);
    if (in.at_end()) {
        warn(msg::kShortFile);
        return;
    }
    // The count is trusted only as far as the 30 entries of the registry reach: names past the
    // 30th are read and dropped, and no count makes the registry empty.
    long long count = to_count(in.read_number());
    if (count <= 0) {
        members.count = 1;
        members.names[0] = kFileErrorName;
        count = 1;
    } else {
        members.count = int(std::min<long long>(count, kMaxMembers));
        for (long long i = 0; i < count; ++i) {
            if (in.at_end()) {
                warn(msg::kShortFile);
                return;
            }
            QString name = name_item(in);
            if (i < kMaxMembers) members.names[i] = std::move(name);
        }
    }

    ItemReader pay_in = reader_of(*jyoho);
    // Each band value is checked as soon as it is read, so a short file keeps checked values.
    Bands& b = members.bands;
    for (int line = 0; line < 6; ++line) {
        if (pay_in.at_end()) {
            // A pair cut off after its first value is checked against the default of the other,
            // as the next start would check it once this state is written.
            check_early_pair(b);
            check_late_pair(b);
            warn(msg::kShortFile);
            return;
        }
        const float v = to_float(pay_in.read_number());
        switch (line) {
            case 0: b.overtime_threshold = checked_overtime_threshold(v); break;
            case 1: b.overtime_premium = checked_overtime_premium(v); break;
            case 2: b.early_start = checked_early(v, 6.0f); break;
            case 3:
                b.early_end = checked_early(v, 8.0f);
                check_early_pair(b);
                break;
            case 4: b.late_start = checked_late_start(v); break;
            case 5:
                b.late_end = checked_late_end(v);
                check_late_pair(b);
                break;
        }
    }
    if (pay_in.at_end()) {
        warn(msg::kShortFile);
        return;
    }
    if (to_count(pay_in.read_number()) == 0) {
        members.pay_strings[0] = kErrorPayString;
        b = Bands{};
        return;
    }
    for (long long i = 0; i < count; ++i) {
        if (pay_in.at_end()) {
            warn(msg::kShortFile);
            return;
        }
        QString pay = name_item(pay_in);
        if (i < kMaxMembers) members.pay_strings[i] = std::move(pay);
    }
}

void repair_times(std::array<float, kTimes>& times) {
    for (int i = 0; i < kStarts; ++i) {
        if (times[i] < kPrevDay || times[i] >= kDayEnd) times[i] = 0.0f;
    }
    for (int i = kStarts; i < kTimes; ++i) {
        if (times[i] < 0.0f || times[i] > kNextDay) times[i] = 0.0f;
    }
    for (int i = 0; i < kStarts; ++i) {
        if (times[i + kStarts] < times[i]) times[i] = times[i + kStarts] = 0.0f;
    }
}

void read_time(const FileContents& file, WeekRoster& roster, const Warn& given) {
    roster.clear_times();
    if (!file) {
        given(msg::kNoTime);
        return;
    }
    const Warn warn = checked(*file, given);
    ItemReader in = reader_of(*file);
    std::array<float, kTimes> times{};
    for (float& t : times) {
        if (in.at_end()) {
            warn(msg::kShortFile);
            return;
        }
        t = to_float(in.read_number());
    }
    repair_times(times);
    roster.period_times = times;
}

bool read_opt(const FileContents& file, Options& options, const Warn& given) {
    options = Options{};
    if (!file) {
        given(msg::kNoOpt);
        return false;
    }
    const Warn warn = checked(*file, given);
    ItemReader in = reader_of(*file);
    if (in.at_end()) {
        warn(msg::kShortFile);
        return false;
    }
    QString lines[19];
    for (QString& line : lines) {
        line = name_item(in, true);
        if (in.at_end()) {
            warn(msg::kShortFile);
            return false;
        }
    }
    const auto number = [&](int line) { return text::leading_number(lines[line - 1]); };
    Options o;
    o.day_start = to_float(number(1));
    o.print_mode = to_int16(number(2));
    o.time_unit = to_int16(number(3));
    o.overtime_mode = to_int16(number(4));
    o.yen_rounding = to_int16(number(5));
    for (int i = 0; i < 6; ++i) o.formula_ops[i] = to_int16(number(6 + i));
    for (int i = 0; i < 6; ++i) {
        // Only the blanks the item reader knows: dropping other white space could leave a text
        // that the number does not match, or one that starts with a double quote and swallows
        // the lines after it once written.
        o.formula_texts[i] = text::trim_blanks(lines[11 + i]);
        o.formula_values[i] = number(12 + i);
    }
    o.lower_limit = number(18);
    o.upper_limit = number(19);
    options = o;
    return true;
}

void read_teabua(const FileContents& file, WeekRoster& roster, const Warn& given) {
    roster.line_allowances.fill(0.0f);
    roster.line_sales.fill(0.0f);
    if (!file) {
        given(msg::kNoTeabua);
        return;
    }
    const Warn warn = checked(*file, given);
    ItemReader in = reader_of(*file);
    std::array<float, kSlots> allowances{}, sales{};
    for (int i = 0; i < kSlots; ++i) {
        if (in.at_end()) {
            warn(msg::kShortFile);
            return;
        }
        allowances[i] = to_float(in.read_number_token());
        sales[i] = to_float(in.read_number_token());
        if (allowances[i] >= 100000) allowances[i] = 99999;
        if (sales[i] >= 1000000) sales[i] = 999999;
    }
    roster.line_allowances = allowances;
    roster.line_sales = sales;
}

QString data_path(const Session& s, DataFile file) { return s.folder.data_file(file_name(file)); }

namespace {

constexpr DataFile kLoadOrder[] = {DataFile::Day,   DataFile::Yobimem, DataFile::Mem,
                                   DataFile::Jyoho, DataFile::Time,    DataFile::Opt,
                                   DataFile::Teabua};

// One working file as start-up reads it. A file that is there but cannot be read takes the
// fallback of a missing one, with a message that says what happened instead.
struct Loaded {
    FileContents contents;
    QString unreadable;  // its path, when it could not be read
};

Loaded read_data(const Session& s, DataFile file) {
    const QString path = data_path(s, file);
    text::ReadResult r = text::read_file(path);
    switch (r.status) {
        case text::ReadStatus::Ok: return {std::move(r.bytes), {}};
        case text::ReadStatus::Missing: return {};
        case text::ReadStatus::Unreadable: return {std::nullopt, path};
    }
    return {};
}

bool is_missing_message(const QString& text) {
    for (const QString* m : {&msg::kNoDay, &msg::kNoYobimem, &msg::kNoMembers, &msg::kNoTime,
                             &msg::kNoOpt, &msg::kNoTeabua}) {
        if (text == *m) return true;
    }
    return false;
}

Warn telling_unreadable(const Warn& warn, const QString& unreadable) {
    if (unreadable.isEmpty()) return warn;
    return [warn, unreadable](const QString& text) {
        warn(is_missing_message(text) ? msg::kUnreadable.arg(QDir::toNativeSeparators(unreadable))
                                      : text);
    };
}

}  // namespace

void load_data_folder(const Session& s, const Warn& warn) {
    if (QDir(s.folder.data()).exists()) return;
    warn(msg::kNoDataFolder);
    if (!QDir().mkpath(s.folder.data())) {
        warn(msg::kDataFolderNotCreated.arg(QDir::toNativeSeparators(s.folder.data())));
    }
}

void load_day(Session& s, const Warn& warn) {
    const Loaded f = read_data(s, DataFile::Day);
    read_day(f.contents, s.roster, telling_unreadable(warn, f.unreadable));
}

void load_yobimem(Session& s, const Warn& warn) {
    const Loaded f = read_data(s, DataFile::Yobimem);
    read_yobimem(f.contents, s.roster, telling_unreadable(warn, f.unreadable));
}

void load_members(Session& s, const Warn& warn) {
    const Loaded mem = read_data(s, DataFile::Mem);
    const Loaded jyoho = read_data(s, DataFile::Jyoho);
    read_members(
        mem.contents, jyoho.contents, s.members,
        telling_unreadable(warn, mem.unreadable.isEmpty() ? jyoho.unreadable : mem.unreadable));
}

void load_time(Session& s, const Warn& warn) {
    const Loaded f = read_data(s, DataFile::Time);
    read_time(f.contents, s.roster, telling_unreadable(warn, f.unreadable));
}

bool load_opt(Session& s, const Warn& warn) {
    const Loaded f = read_data(s, DataFile::Opt);
    return read_opt(f.contents, s.options, telling_unreadable(warn, f.unreadable));
}

void load_teabua(Session& s, const Warn& warn) {
    const Loaded f = read_data(s, DataFile::Teabua);
    read_teabua(f.contents, s.roster, telling_unreadable(warn, f.unreadable));
}

bool load_all(Session& s, const Warn& warn) {
    load_data_folder(s, warn);
    load_day(s, warn);
    load_yobimem(s, warn);
    load_members(s, warn);
    load_time(s, warn);
    const bool opt = load_opt(s, warn);
    load_teabua(s, warn);
    return opt;
}

namespace {

void add_members(LineWriter& w, const MemberRegistry& m) {
    w.add_number(m.count);
    for (int i = 0; i < m.count; ++i) w.add(m.names[i]);
}

void add_bands(LineWriter& w, const Bands& b) {
    for (float v : {b.overtime_threshold, b.overtime_premium, b.early_start, b.early_end,
                    b.late_start, b.late_end}) {
        w.add_number(v);
    }
}

void add_pay_strings(LineWriter& w, const MemberRegistry& m) {
    w.add_number(m.count);
    for (int i = 0; i < m.count; ++i) w.add(m.pay_strings[i]);
}

void add_date(LineWriter& w, const QDate& d) {
    w.add_number(d.year());
    w.add_number(d.month());
    w.add_number(d.day());
}

void add_names(LineWriter& w, const WeekRoster& r) {
    for (const QString& name : r.line_names) w.add(name);
}

void add_times(LineWriter& w, const WeekRoster& r) {
    for (float t : r.period_times) w.add_number(t);
}

void add_options(LineWriter& w, const Options& o) {
    w.add_number(o.day_start);
    for (std::int16_t v : {o.print_mode, o.time_unit, o.overtime_mode, o.yen_rounding})
        w.add_number(int(v));
    for (std::int16_t v : o.formula_ops) w.add_number(int(v));
    for (const QString& a : o.formula_texts) w.add(a);
    w.add_number(o.lower_limit);
    w.add_number(o.upper_limit);
    for (int i = 0; i < 6; ++i) w.add_number(0);  // reserved
}

// A member count on disk is always 1..30, whatever the registry was handed.
MemberRegistry bounded(const MemberRegistry& m) {
    MemberRegistry b = m;
    b.count = std::clamp(m.count, 1, kMaxMembers);
    return b;
}

}  // namespace

QByteArray file_bytes(const Session& s, DataFile file) {
    LineWriter w;
    const MemberRegistry m = bounded(s.members);
    switch (file) {
        case DataFile::Day: add_date(w, s.roster.sun_day); break;
        case DataFile::Yobimem: add_names(w, s.roster); break;
        case DataFile::Time: add_times(w, s.roster); break;
        case DataFile::Teabua:
            for (int i = 0; i < kSlots; ++i) {
                w.add(text::print_form(s.roster.line_allowances[i]) +
                      text::print_form(s.roster.line_sales[i]));
            }
            break;
        case DataFile::Mem: add_members(w, m); break;
        case DataFile::Jyoho:
            add_bands(w, m.bands);
            add_pay_strings(w, m);
            break;
        case DataFile::Opt: add_options(w, s.options); break;
    }
    return w.bytes();
}

QByteArray saved_week_bytes(const Session& s) {
    LineWriter w;
    const MemberRegistry m = bounded(s.members);
    add_members(w, m);
    add_bands(w, m.bands);
    add_pay_strings(w, m);
    add_date(w, s.roster.sun_day);
    add_names(w, s.roster);
    add_times(w, s.roster);
    add_options(w, s.options);
    for (float v : s.roster.line_allowances) w.add_number(v);
    for (float v : s.roster.line_sales) w.add_number(v);
    return w.bytes();
}

bool store(const Session& s, DataFile file) {
    return text::write_whole(data_path(s, file), file_bytes(s, file));
}

std::optional<DataFile> store_all(const Session& s, const std::vector<DataFile>& files) {
    return store_bytes(s, bytes_for(s, files));
}

std::vector<FileBytes> bytes_for(const Session& s, const std::vector<DataFile>& files) {
    std::vector<FileBytes> out;
    for (DataFile f : files) out.push_back({f, file_bytes(s, f)});
    return out;
}

std::optional<DataFile> store_bytes(const Session& s, const std::vector<FileBytes>& files) {
    std::vector<text::FileWrite> writes;
    for (const FileBytes& f : files) writes.push_back({data_path(s, f.file), f.bytes});
    const std::optional<QString> failed = text::write_files(writes);
    if (!failed) return std::nullopt;
    for (const FileBytes& f : files) {
        if (data_path(s, f.file) == *failed) return f.file;
    }
    return files.front().file;
}

std::vector<DataFile> missing_files(const Session& s) {
    std::vector<DataFile> missing;
    if (!QDir(s.folder.data()).exists()) return missing;
    const auto is_missing = [&](DataFile f) {
        return text::probe(data_path(s, f)) == text::ReadStatus::Missing;
    };
    const bool members_missing = is_missing(DataFile::Mem) && is_missing(DataFile::Jyoho);
    for (DataFile f : kLoadOrder) {
        const bool member_file = f == DataFile::Mem || f == DataFile::Jyoho;
        if (member_file ? members_missing : is_missing(f)) missing.push_back(f);
    }
    return missing;
}

bool store_safety_copy(const Session& s) {
    return text::write_whole(s.folder.data_file(kSafetyCopyName), saved_week_bytes(s));
}

}  // namespace hm
