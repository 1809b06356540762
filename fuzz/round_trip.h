#pragma once
// The check every fuzz target makes: the readers take arbitrary bytes without crashing and leave
// the state within its documented limits; what they read, written back with the program's own
// writers, reads again without a warning to the same state, and after a few rounds at most (for
// what the format cannot hold) it no longer changes.

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/data_files.h"
#include "core/load_bytes.h"
#include "text/text_codec.h"

namespace hm::fuzz {

// Stops the run; libFuzzer keeps the input that led here as a crash file.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "round trip: %s\n", what);
    std::fflush(stderr);
    __builtin_trap();
}

inline void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

// The readers a target drives, by the state they fill.
enum Reader : unsigned {
    kDay = 1,
    kYobimem = 2,
    kMembers = 4,
    kTime = 8,
    kOpt = 16,
    kTeabua = 32,
    kAll = 63,
};

inline QByteArray bytes_of(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Splits an input into `n` files at NUL bytes. WeekFilesDialog past the last part are missing, and
// so is a part of the single byte 0xFF; the last file takes the rest of the input.
inline std::vector<FileContents> split(const QByteArray& input, int n) {
    std::vector<FileContents> files(static_cast<std::size_t>(n));
    qsizetype pos = 0;
    for (int i = 0; i < n && pos <= input.size(); ++i) {
        qsizetype end = i + 1 < n ? input.indexOf('\0', pos) : -1;
        if (end < 0) end = input.size();
        QByteArray part = input.sliced(pos, end - pos);
        pos = end + 1;
        if (part != QByteArrayView("\xff", 1)) files[std::size_t(i)] = std::move(part);
    }
    return files;
}

struct Loaded {
    Session s{ProgramFolder(QString())};
    int warnings[6] = {};  // per reader, in the order of Reader's bits
    int total_warnings = 0;
};

inline Loaded read(const DataBytes& b, unsigned which) {
    Loaded l;
    if (which == kAll) {
        // Start-up's own sequence; its warnings are counted together.
        read_all(b, l.s, [&l](const QString&) { ++l.total_warnings; });
        return l;
    }
    int* count = nullptr;
    const Warn warn = [&count, &l](const QString&) {
        ++*count;
        ++l.total_warnings;
    };
    count = &l.warnings[0];
    if (which & kDay) read_day(b.day, l.s.roster, warn);
    count = &l.warnings[1];
    if (which & kYobimem) read_yobimem(b.yobimem, l.s.roster, warn);
    count = &l.warnings[2];
    if (which & kMembers) read_members(b.mem, b.jyoho, l.s.members, warn);
    count = &l.warnings[3];
    if (which & kTime) read_time(b.time, l.s.roster, warn);
    count = &l.warnings[4];
    if (which & kOpt) read_opt(b.opt, l.s.options, warn);
    count = &l.warnings[5];
    if (which & kTeabua) read_teabua(b.teabua, l.s.roster, warn);
    return l;
}

inline DataBytes write(const Session& s, unsigned which) {
    DataBytes b;
    if (which & kDay) b.day = file_bytes(s, DataFile::Day);
    if (which & kYobimem) b.yobimem = file_bytes(s, DataFile::Yobimem);
    if (which & kMembers) {
        b.mem = file_bytes(s, DataFile::Mem);
        b.jyoho = file_bytes(s, DataFile::Jyoho);
    }
    if (which & kTime) b.time = file_bytes(s, DataFile::Time);
    if (which & kOpt) b.opt = file_bytes(s, DataFile::Opt);
    if (which & kTeabua) b.teabua = file_bytes(s, DataFile::Teabua);
    return b;
}

// A text the files hold unchanged: one the code page can encode, without a comma or a line
// end, not beginning with a double quote, without blanks around it. Any other text is changed
// by its first write and read (the format cannot hold it), and only its stability is checked.
inline bool holdable(const QString& t) {
    if (t.isEmpty()) return true;
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    if (t.front() == u'"' || blank(t.front()) || blank(t.back())) return false;
    for (QChar c : t) {
        if (c == u',' || c == u'\r' || c == u'\n') return false;
    }
    return text::fits_cp932(t);
}

template <typename Texts>
bool all_holdable(const Texts& texts) {
    for (const QString& t : texts) {
        if (!holdable(t)) return false;
    }
    return true;
}

// Numbers are written with 7 (single) or 15 (double) significant digits, so a value read with
// more digits than that comes back rounded to them on the first round trip.
enum class Match { Written, Exact };

inline bool same(double a, double b, double digits, Match m) {
    if (m == Match::Exact) return a == b;
    return std::fabs(a - b) <= digits * std::fmax(std::fabs(a), std::fabs(b));
}
inline bool same(int a, int b, Match) { return a == b; }
inline bool same(float a, float b, Match m) { return same(double(a), double(b), 1e-6, m); }
inline bool same(double a, double b, Match m) { return same(a, b, 1e-14, m); }

// Stops the run when two numbers differ, naming them and the item.
template <typename T>
void check_same(T a, T b, Match m, const char* what, std::size_t index = 0) {
    if (same(a, b, m)) return;
    std::fprintf(stderr, "round trip: [%zu] %.17g became %.17g\n", index, double(a), double(b));
    fail(what);
}

template <typename A>
void check_same_all(const A& a, const A& b, Match m, const char* what) {
    for (std::size_t i = 0; i < a.size(); ++i) check_same(a[i], b[i], m, what, i);
}

template <typename A>
void check_texts(const A& a, const A& b, const char* what) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        std::fprintf(stderr, "round trip: [%zu] \"%s\" became \"%s\"\n", i,
                     a[i].toUtf8().constData(), b[i].toUtf8().constData());
        fail(what);
    }
}

// Compares the state of the readers in `which` after a write and a read. A reader whose texts
// the format cannot hold is left out: its texts were split or trimmed by the write.
inline void compare(const Session& a, const Session& b, unsigned which) {
    const Match m = Match::Written;
    if (which & kDay) check(a.roster.sun_day == b.roster.sun_day, "day.dat: week date");
    if ((which & kYobimem) && all_holdable(a.roster.line_names)) {
        check_texts(a.roster.line_names, b.roster.line_names, "yobimem.dat: slot names");
    }
    if ((which & kMembers) && all_holdable(a.members.names) &&
        all_holdable(a.members.pay_strings)) {
        const MemberRegistry& x = a.members;
        const MemberRegistry& y = b.members;
        check_same(x.count, y.count, Match::Exact, "mem.dat: member count");
        check_texts(x.names, y.names, "mem.dat: member names");
        check_texts(x.pay_strings, y.pay_strings, "jyoho.dat: pay strings");
        const Bands& p = x.bands;
        const Bands& q = y.bands;
        const float bp[] = {p.overtime_threshold, p.overtime_premium, p.early_start,
                            p.early_end,          p.late_start,       p.late_end};
        const float bq[] = {q.overtime_threshold, q.overtime_premium, q.early_start,
                            q.early_end,          q.late_start,       q.late_end};
        for (std::size_t i = 0; i < 6; ++i) check_same(bp[i], bq[i], m, "jyoho.dat: bands", i);
    }
    if (which & kTime) {
        check_same_all(a.roster.period_times, b.roster.period_times, m, "time.dat: times");
    }
    if ((which & kOpt) && all_holdable(a.options.formula_texts)) {
        const Options& x = a.options;
        const Options& y = b.options;
        check_same(x.day_start, y.day_start, m, "opt.dat: day start");
        const std::int16_t ix[] = {x.print_mode, x.time_unit, x.overtime_mode, x.yen_rounding};
        const std::int16_t iy[] = {y.print_mode, y.time_unit, y.overtime_mode, y.yen_rounding};
        for (std::size_t i = 0; i < 4; ++i) {
            check_same(int(ix[i]), int(iy[i]), Match::Exact, "opt.dat: integer options", i);
        }
        for (std::size_t i = 0; i < 6; ++i) {
            check_same(int(x.formula_ops[i]), int(y.formula_ops[i]), Match::Exact,
                       "opt.dat: formula operators", i);
        }
        check_texts(x.formula_texts, y.formula_texts, "opt.dat: formula value texts");
        check_same_all(x.formula_values, y.formula_values, m, "opt.dat: formula values");
        check_same(x.lower_limit, y.lower_limit, m, "opt.dat: lower limit");
        check_same(x.upper_limit, y.upper_limit, m, "opt.dat: upper limit");
    }
    if (which & kTeabua) {
        check_same_all(a.roster.line_allowances, b.roster.line_allowances, m,
                       "teabua.dat: allowances");
        check_same_all(a.roster.line_sales, b.roster.line_sales, m, "teabua.dat: sales");
    }
}

// What every reader guarantees whatever it was given.
inline void check_limits(const Loaded& l, unsigned which) {
    for (int w : l.warnings) check(w <= 1, "more than one warning for one file");
    check(l.total_warnings <= 6, "more than one warning for one file");
    const Session& s = l.s;
    if (which & kDay) check(s.roster.sun_day.isValid(), "day.dat: no valid week date");
    if (which & kMembers) {
        check(s.members.count >= 1 && s.members.count <= kMaxMembers,
              "mem.dat: member count outside 1..30");
    }
    if (which & kTime) {
        for (int i = 0; i < kStarts; ++i) {
            const float st = s.roster.period_times[i];
            const float en = s.roster.period_times[i + kStarts];
            check(st >= kPrevDay && st < kDayEnd, "time.dat: start out of range");
            check(en >= 0 && en <= kNextDay, "time.dat: end out of range");
            check(en >= st, "time.dat: period ends before it starts");
        }
    }
    if (which & kOpt) {
        const Options& o = s.options;
        check(std::isfinite(o.day_start) && std::isfinite(o.lower_limit) &&
                  std::isfinite(o.upper_limit),
              "opt.dat: a value that is not finite");
        for (double v : o.formula_values)
            check(std::isfinite(v), "opt.dat: a value that is not finite");
    }
    if (which & kTeabua) {
        for (int i = 0; i < kSlots; ++i) {
            const float t = s.roster.line_allowances[i];
            const float b = s.roster.line_sales[i];
            check(std::isfinite(t) && t < 100000, "teabua.dat: allowance out of range");
            check(std::isfinite(b) && b < 1000000, "teabua.dat: sales out of range");
        }
    }
}

// The readers in `which` whose state is the same, bit for bit, in `a` and `b`.
inline unsigned identical(const Session& a, const Session& b, unsigned which) {
    const WeekRoster& x = a.roster;
    const WeekRoster& y = b.roster;
    const MemberRegistry& m = a.members;
    const MemberRegistry& n = b.members;
    unsigned same = 0;
    if (x.sun_day == y.sun_day) same |= kDay;
    if (x.line_names == y.line_names) same |= kYobimem;
    if (m.count == n.count && m.names == n.names && m.pay_strings == n.pay_strings &&
        m.bands == n.bands) {
        same |= kMembers;
    }
    if (x.period_times == y.period_times) same |= kTime;
    if (a.options == b.options) same |= kOpt;
    if (x.line_allowances == y.line_allowances && x.line_sales == y.line_sales) same |= kTeabua;
    return same & which;
}

// A text the format cannot hold changes on its first write, and a number read from such a text
// (a value that slid into another line) may lose digits on the next; after that nothing changes.
inline constexpr int kRounds = 4;

inline void round_trip(const DataBytes& input, unsigned which) {
    // The state of each reader that last passed the whole check. Writing and reading are
    // deterministic, so a state seen before needs no second round trip: in the start-up target
    // most inputs change one file and leave the other six states as they were.
    static Session passed{ProgramFolder(QString())};
    static unsigned passed_valid = 0;

    const Loaded first = read(input, which);
    check_limits(first, which);
    const unsigned todo = which & ~(identical(first.s, passed, which) & passed_valid);
    if (todo == 0) return;
    Session current = first.s;
    for (int round = 1;; ++round) {
        const Loaded next = read(write(current, todo), todo);
        check(next.total_warnings == 0, "a warning for a file the program wrote");
        // The same state again: writing it gives the same bytes, so it is stable.
        if (identical(current, next.s, todo) == todo) break;
        check(round < kRounds, "the state still changes after several writes and reads");
        check_limits(next, todo);
        compare(current, next.s, todo);
        current = next.s;
    }
    passed = first.s;
    passed_valid = which;
}

}  // namespace hm::fuzz
