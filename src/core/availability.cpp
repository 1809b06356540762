/*
 * Converts members' weekly availability between text lines and MemberAvailability records: a name,
 * one cell of at most two clock windows per weekday, the least and most wished weekly hours, and
 * the most days. Reading runs parse_lines → items_of → member_of, which checks each field with
 * parse_windows, parse_wish_hours and parse_wish_days. The first bad line or repeated name stops
 * reading and reports its 1-based line number with the member list emptied. Writing runs line_of →
 * availability_fields → windows_text in the same field order, as CP932 with CR LF; only the CSV
 * form carries a heading.
 */
#include "core/availability.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "text/item_reader.h"
#include "text/number_form.h"
#include "text/text_codec.h"
#include "text/text_file.h"
#include "text/width.h"

namespace hm {

namespace {

// The name, one cell per weekday, two hour limits and a day count.
constexpr int kFields = 11;

// "9:00" or "09:00" up to "30:00".
std::optional<int> clock_minute(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    // Example: "9:05" gives 545; "12:60" fails the minute test.
    const int h = m.captured(1).toInt(), mi = m.captured(2).toInt();
    if (mi >= 60) return std::nullopt;
    const int t = h * 60 + mi;
    if (t > kLatestClockMinute) return std::nullopt;
    return t;
}

QString clock_text(int minute) {
    return QStringLiteral("%1:%2")
        .arg(minute / 60, 2, 10, QChar('0'))
        .arg(minute % 60, 2, 10, QChar('0'));
}

QString number_text(double v) {
    // Whole values print bare ("40"); others are printed to two places with trailing zeros cut, so
    // 7.5 becomes "7.50" and then "7.5".
    if (v == std::floor(v)) return QString::number(qint64(v));
    return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("0+$")));
}

QString quoted(const QString& name) {
    // The reader keeps a value as it stands unless it holds a separator or starts with a quote.
    if (name.contains(',') || name.startsWith('"') || name != name.trimmed()) {
        return '"' + name + '"';
    }
    return name;
}

QStringList items_of(const QString& line) {
    QStringList items;
    text::ItemReader in(line);
    while (!in.at_end()) items << in.read_item();
    // A line ending in a comma has one more, empty, field.
    if (line.trimmed().endsWith(',')) items << QString();
    return items;
}

QString line_of(const MemberAvailability& m) {
    // The name comes first, so member_of can read it as f[0] and the fields after it as days,
    // hours and day count.
    return (QStringList{quoted(m.name)} + availability_fields(m)).join(',');
}

// One member's line; nothing and a reason when it is not one.
std::optional<MemberAvailability> member_of(const QStringList& items, QString& problem) {
    // A line may be shorter than kFields; the padded empty cells then read as no windows, the
    // default hour limits and kDays.
    if (items.size() < 1 || items.size() > kFields) {
        problem = QStringLiteral("項目の数が %1 です").arg(items.size());
        return std::nullopt;
    }
    QStringList f = items;
    while (f.size() < kFields) f << QString();
    MemberAvailability m;
    m.name = f[0].trimmed();
    if (m.name.isEmpty()) {
        problem = QStringLiteral("名前がありません");
        return std::nullopt;
    }
    for (int d = 0; d < kDays; ++d) {
        const std::optional<std::vector<TimeWindow>> w = parse_windows(f[1 + d]);
        if (!w) {
            problem =
                QStringLiteral("%1曜の「%2」").arg(QString::fromUtf8(kWeekdayLetters[d]), f[1 + d]);
            return std::nullopt;
        }
        m.days[d] = *w;
    }
    const std::optional<double> least = parse_wish_hours(f[8], 0);
    const std::optional<double> most = parse_wish_hours(f[9], kWeekHours);
    // A least above the most is rejected: "8" and "4" fail.
    if (!least || !most || *least > *most) {
        problem = QStringLiteral("時間「%1」「%2」").arg(f[8], f[9]);
        return std::nullopt;
    }
    m.least_hours = *least;
    m.most_hours = *most;
    const std::optional<int> days = parse_wish_days(f[10]);
    if (!days) {
        problem = QStringLiteral("日数「%1」").arg(f[10]);
        return std::nullopt;
    }
    m.most_days = *days;
    return m;
}

// The first item of a CSV's heading line: a CSV without one would lose its first member.
bool is_heading(const QString& line) {
    const QStringList items = items_of(line);
    // Only the first item is compared, against the heading constant's text up to its first comma.
    return !items.isEmpty() && items[0].trimmed() == kAvailabilityCsvHeading.section(',', 0, 0);
}

AvailabilityRead parse_lines(const QString& text, bool heading) {
    AvailabilityRead r;
    r.status = AvailabilityRead::Status::Ok;
    // Stripping the trailing CR after splitting on LF lets both CR LF and LF files read alike.
    // Dropping the last empty piece ignores a final line break.
    QStringList lines = text.split(QStringLiteral("\n"));
    for (QString& l : lines) {
        if (l.endsWith('\r')) l.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        if (heading && i == 0) {
            if (is_heading(lines[i])) continue;
            r.status = AvailabilityRead::Status::Damaged;
            r.line = 1;
            r.problem = QStringLiteral("見出しの行がありません");
            return r;
        }
        // Blank lines are skipped but still counted, so reported line numbers match the file.
        if (lines[i].trimmed().isEmpty()) continue;
        QString problem;
        const std::optional<MemberAvailability> m = member_of(items_of(lines[i]), problem);
        if (!m) {
            r.status = AvailabilityRead::Status::Damaged;
            r.line = i + 1;
            r.problem = problem;
            // Clearing keeps the members read before the bad line from being used.
            r.members.clear();
            return r;
        }
        // Two lines for one member would leave it to chance which wishes count.
        if (std::any_of(r.members.begin(), r.members.end(),
                        [&](const MemberAvailability& o) { return o.name == m->name; })) {
            r.status = AvailabilityRead::Status::Damaged;
            r.line = i + 1;
            r.problem = QStringLiteral("「%1」が二度あります").arg(m->name);
            r.members.clear();
            return r;
        }
        r.members.push_back(*m);
    }
    return r;
}

}  // namespace

std::optional<std::vector<TimeWindow>> parse_windows(const QString& cell) {
    const QString c = text::to_half_width(cell).trimmed();
    std::vector<TimeWindow> out;
    // An empty cell is a valid day with no windows. It is an empty vector, unlike the nullopt
    // returned for a bad cell.
    if (c.isEmpty()) return out;
    const QStringList parts = c.split('/');
    // At most two windows, separated by "/".
    if (parts.size() > 2) return std::nullopt;
    for (const QString& part : parts) {
        const QStringList ends = part.split('-');
        if (ends.size() != 2) return std::nullopt;
        const std::optional<int> from = clock_minute(ends[0]), to = clock_minute(ends[1]);
        // The end must come after the start, and the start must fall before 24:00. An end past
        // 24:00 is allowed as far as clock_minute's limit, for work that runs past midnight.
        if (!from || !to || *from >= *to || *from >= 24 * 60) return std::nullopt;
        out.push_back({*from, *to});
    }
    if (out.size() == 2) {
        // Windows are put in start order, so "13:00-17:00/09:00-12:00" is kept as 09:00-12:00 then
        // 13:00-17:00. Windows that only touch pass the overlap test.
        if (out[1].from < out[0].from) std::swap(out[0], out[1]);
        if (out[1].from < out[0].to) return std::nullopt;  // overlapping windows
    }
    return out;
}

std::optional<double> parse_wish_hours(const QString& text, double empty_value) {
    const QString t = text::to_half_width(text).trimmed();
    // An empty cell takes the caller's default: 0 for the least hours, kWeekHours for the most.
    if (t.isEmpty()) return empty_value;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The !(v >= 0) form also rejects NaN, which every comparison fails.
    if (!ok || !(v >= 0) || v > kWeekHours) return std::nullopt;
    return v;
}

std::optional<int> parse_wish_days(const QString& text) {
    const QString t = text::to_half_width(text).trimmed();
    // An empty cell allows every day of the week.
    if (t.isEmpty()) return kDays;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < 0 || v > kDays) return std::nullopt;
    return v;
}

QStringList availability_fields(const MemberAvailability& m) {
    QStringList fields;
    for (const auto& day : m.days) fields << windows_text(day);
    fields << number_text(m.least_hours) << number_text(m.most_hours)
           << QString::number(m.most_days);
    return fields;
}

QString windows_text(const std::vector<TimeWindow>& windows) {
    QStringList parts;
    // Example: two windows give "09:00-12:00/13:00-17:00"; no windows give an empty cell, which
    // parse_windows reads back as none.
    for (const TimeWindow& w : windows) parts << clock_text(w.from) + '-' + clock_text(w.to);
    return parts.join('/');
}

AvailabilityRead parse_availability(const QByteArray& bytes) {
    // The stored file has no heading line.
    return parse_lines(text::decode_cp932(bytes), false);
}

QByteArray availability_bytes(const Availability& members) {
    QByteArray out;
    for (const MemberAvailability& m : members) out += text::encode_cp932(line_of(m)) + "\r\n";
    return out;
}

AvailabilityRead parse_availability_csv(const QByteArray& bytes) {
    // A UTF-8 byte order mark selects UTF-8 and is dropped; without one the bytes are read as
    // CP932.
    static const QByteArray kBom("\xEF\xBB\xBF");
    const QString text = bytes.startsWith(kBom) ? QString::fromUtf8(bytes.mid(kBom.size()))
                                                : text::decode_cp932(bytes);
    return parse_lines(text, true);
}

QByteArray availability_csv_bytes(const Availability& members) {
    return text::encode_cp932(kAvailabilityCsvHeading) + "\r\n" + availability_bytes(members);
}

AvailabilityRead load_availability(const QString& path) {
    const text::ReadResult r = text::read_file(path);
    // A missing file returns a default-built AvailabilityRead, with no members.
    if (r.status == text::ReadStatus::Missing) return {};
    if (r.status != text::ReadStatus::Ok) {
        AvailabilityRead bad;
        bad.status = AvailabilityRead::Status::Damaged;
        // The line stays 0, which availability_message takes as an unreadable file rather than a
        // bad line.
        bad.problem = QStringLiteral("読み込めません");
        return bad;
    }
    return parse_availability(r.bytes);
}

QString availability_message(const QString& path, const AvailabilityRead& read) {
    // A line number of 0 means the file could not be read, so there is no line or problem to name.
    if (read.line == 0) return msg::kAvailabilityUnreadable.arg(path);
    return msg::kAvailabilityDamaged.arg(path).arg(read.line).arg(read.problem);
}

bool store_availability(const QString& path, const Availability& members) {
    // The result is write_whole's success flag.
    return text::write_whole(path, availability_bytes(members));
}

}  // namespace hm
