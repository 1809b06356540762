/*
 * Turns members' shift weeks into iCalendar files and writes them into a folder. calendar_lines
 * builds the unfolded lines: a header with a fixed +09:00 zone, then one VEVENT per shift. Each
 * VEVENT's UID is hashed from the name, the date and the shift's place among consecutive shifts on
 * that date. calendar_bytes folds each line to 75 octets with CRLF. calendar_files makes either
 * one file for everyone or one per member, named by calendar_file_names, which cleans names and
 * numbers clashes. others_in_the_way lists target files that exist without this PRODID.
 * write_calendars hands the whole set to text::write_files.
 */
#include "io/calendar_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <limits>

#include "text/text_file.h"

namespace hm::io {

namespace {

constexpr int kFoldOctets = 75;
const QString kProdId = QStringLiteral("-//haremori5//Shift roster//JA");
// A file name stays well inside the 255 bytes that file systems allow.
constexpr int kMaxNameBytes = 200;

QString local_time(const WeekRoster& roster, calc::ClockMinute t) {
    // yyyyMMdd, 'T', the clock text without its colon, then "00" seconds. It is a local time that
    // the DTSTART and DTEND lines pair with the zone's TZID.
    return calc::date_of(roster, t).toString(QStringLiteral("yyyyMMdd")) + 'T' +
           calc::clock_of(t).remove(':') + QStringLiteral("00");
}

// Calendar apps take an event with a higher SEQUENCE as the newer version of one they hold, and
// some ignore a re-import whose SEQUENCE is not higher. The seconds since 2020 grow with every
// export without the program keeping any state, and stay inside iCalendar's 32-bit INTEGER
// until 2088.
int sequence_of(const QDateTime& stamp) {
    static const QDateTime kEpoch(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    // A stamp before 2020 clamps to 0, and one past the int range clamps to its maximum.
    return int(std::clamp<qint64>(kEpoch.secsTo(stamp), 0, std::numeric_limits<int>::max()));
}

QString hours_text(int minutes) {
    // 90 gives 1時間30分, 45 gives 45分, 120 gives 2時間, and 0 gives 0分.
    const int h = minutes / 60, m = minutes % 60;
    if (h == 0) return QStringLiteral("%1分").arg(m);
    if (m == 0) return QStringLiteral("%1時間").arg(h);
    return QStringLiteral("%1時間%2分").arg(h).arg(m);
}

bool refused_in_names(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c);
}

// Names that Windows keeps for devices, with or without an extension.
bool device_name(const QString& base) {
    // Only the part before the first dot counts, trimmed and upper-cased. "con.txt" and "Com3"
    // match, while "COM0" and "COM10" do not.
    const QString upper = base.section('.', 0, 0).trimmed().toUpper();
    static const QStringList kDevices = {"CON", "PRN", "AUX", "NUL"};
    if (kDevices.contains(upper)) return true;
    return upper.size() == 4 && (upper.startsWith("COM") || upper.startsWith("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}

QString safe_base(const QString& name) {
    QString base;
    for (const QChar c : name) base += refused_in_names(c) ? QChar('_') : c;
    // Windows drops dots and blanks at the end; a leading dot hides the file elsewhere.
    while (!base.isEmpty() && (base.back() == '.' || base.back() == ' ')) base.chop(1);
    if (base.startsWith('.')) base[0] = '_';
    // "..." loses every dot and becomes "_", and "NUL" becomes "_NUL".
    if (base.isEmpty() || device_name(base)) base.prepend('_');
    // Characters are chopped from the end until the UTF-8 form is at most 200 bytes. A surrogate
    // pair goes in one step, so no half of it is left.
    while (base.toUtf8().size() > kMaxNameBytes) {
        base.chop(base.size() >= 2 && base.back().isLowSurrogate() ? 2 : 1);
    }
    return base;
}

// Two names are the same file where the file system ignores case or the form of a kana.
QString clash_key(const QString& file_name) {
    // NFC first, then case folding, so "Ann.ics" and "ann.ics" give the same key.
    return file_name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

}  // namespace

QString calendar_text(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // Backslash, semicolon and comma get a backslash. A CR, an LF or a CRLF becomes one
        // literal \n. Other control characters are dropped, except tab. "a;b\r\nc" gives
        // "a\;b\nc".
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
            out += QStringLiteral("\\n");
        } else if (c == '\t' || !(c.unicode() < 0x20 || c.unicode() == 0x7f)) {
            out += c;
        }
    }
    return out;
}

QByteArray folded_line(const QString& line) {
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    qsizetype from = 0;
    int room = kFoldOctets;
    while (utf8.size() - from > room) {
        qsizetype cut = from + room;
        // Back to the first byte of the character that would be split.
        while (cut > from && (uchar(utf8[cut]) & 0xC0) == 0x80) --cut;
        out += utf8.mid(from, cut - from) + "\r\n ";
        from = cut;
        // A 160-byte ASCII line folds into 75, then 74, then 11 bytes of text.
        room = kFoldOctets - 1;  // the leading space counts
    }
    out += utf8.mid(from) + "\r\n";
    return out;
}

QString shift_uid(const QString& name, const QDate& start_date, int nth_of_day) {
    // The newlines keep the fields apart in the hash. The UID stays the same on every export for
    // the same name, date and position, so a re-import replaces an event instead of doubling it.
    const QByteArray key = name.toUtf8() + '\n' + start_date.toString(Qt::ISODate).toUtf8() + '\n' +
                           QByteArray::number(nth_of_day);
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()) +
           QStringLiteral("@haremori5");
}

QString shift_summary(const QString& name) { return QStringLiteral("勤務 ") + name; }

QString shift_description(const calc::StaffShift& shift) {
    QStringList breaks;
    for (const auto& [a, b] : shift.breaks) {
        breaks << calc::clock_of(a) + QStringLiteral("～") + calc::clock_of(b);
    }
    const QString hours = hours_text(shift.work_minutes);
    if (breaks.isEmpty()) return hours;
    // With breaks the text is 休憩, the ranges joined by 、, " / " and the hours. Without breaks it
    // is the hours alone.
    return QStringLiteral("休憩 ") + breaks.join(QStringLiteral("、")) + QStringLiteral(" / ") +
           hours;
}

QStringList calendar_lines(const std::vector<calc::StaffWeek>& weeks, const WeekRoster& roster,
                           const QDateTime& stamp) {
    QStringList out = {
        "BEGIN:VCALENDAR",
        "VERSION:2.0",
        "PRODID:" + kProdId,
        "CALSCALE:GREGORIAN",
        // Japan has kept +09:00 all year since 1951: one standard rule covers every week.
        "BEGIN:VTIMEZONE",
        "TZID:" + kCalendarZone,
        "X-LIC-LOCATION:" + kCalendarZone,
        "BEGIN:STANDARD",
        "DTSTART:19700101T000000",
        "TZOFFSETFROM:+0900",
        "TZOFFSETTO:+0900",
        "TZNAME:JST",
        "END:STANDARD",
        "END:VTIMEZONE",
    };
    // Every event of one export shares this UTC DTSTAMP and one SEQUENCE.
    const QString dtstamp =
        stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss")) + QStringLiteral("Z");
    const QString sequence = QString::number(sequence_of(stamp));
    for (const calc::StaffWeek& week : weeks) {
        QDate day;
        int nth = 0;
        for (const calc::StaffShift& shift : week.shifts) {
            const QDate date = calc::date_of(roster, shift.start);
            // nth goes back to 0 at each change of date and counts up for further shifts in a row
            // on the same date.
            nth = date == day ? nth + 1 : 0;
            day = date;
            out << "BEGIN:VEVENT"
                << "UID:" + shift_uid(week.name, date, nth) << "DTSTAMP:" + dtstamp
                << "SEQUENCE:" + sequence
                << "DTSTART;TZID=" + kCalendarZone + ':' + local_time(roster, shift.start)
                << "DTEND;TZID=" + kCalendarZone + ':' + local_time(roster, shift.end)
                << "SUMMARY:" + calendar_text(shift_summary(week.name))
                << "DESCRIPTION:" + calendar_text(shift_description(shift)) << "END:VEVENT";
        }
    }
    out << "END:VCALENDAR";
    return out;
}

QByteArray calendar_bytes(const std::vector<calc::StaffWeek>& weeks, const WeekRoster& roster,
                          const QDateTime& stamp) {
    QByteArray out;
    // Every line, the last one too, ends in CRLF.
    for (const QString& line : calendar_lines(weeks, roster, stamp)) out += folded_line(line);
    return out;
}

QStringList calendar_file_names(const QStringList& names) {
    QStringList out;
    QSet<QString> taken;
    for (const QString& name : names) {
        const QString base = safe_base(name);
        QString file = base + QStringLiteral(".ics");
        // A clash tries _2, then _3 and so on. "Ann", "ann" and "ANN" give Ann.ics, ann_2.ics and
        // ANN_3.ics.
        for (int n = 2; taken.contains(clash_key(file)); ++n) {
            file = base + QStringLiteral("_%1.ics").arg(n);
        }
        // Each chosen name, numbered ones too, is recorded, so a later member named "Ann_2" gets a
        // further number.
        taken.insert(clash_key(file));
        out << file;
    }
    return out;
}

std::vector<CalendarFile> calendar_files(const std::vector<calc::StaffWeek>& weeks,
                                         const WeekRoster& roster, const QDateTime& stamp,
                                         bool one_per_member) {
    // One file holds every week. Otherwise each week gets its own file, even a week with no
    // shifts, which yields a calendar with no events.
    if (!one_per_member) return {{kAllMembersCalendar, calendar_bytes(weeks, roster, stamp)}};
    QStringList names;
    for (const calc::StaffWeek& w : weeks) names << w.name;
    const QStringList files = calendar_file_names(names);
    std::vector<CalendarFile> out;
    for (size_t i = 0; i < weeks.size(); ++i) {
        // calendar_file_names returns one name per input and in the same order, so files[i]
        // belongs to weeks[i].
        out.push_back({files[qsizetype(i)], calendar_bytes({weeks[i]}, roster, stamp)});
    }
    return out;
}

QStringList others_in_the_way(const QString& folder, const std::vector<CalendarFile>& files) {
    // Our calendars are a few kilobytes: anything much larger is someone else's.
    constexpr qint64 kCap = 1024 * 1024;
    QStringList out;
    for (const CalendarFile& f : files) {
        const text::ReadResult r = text::read_file(QDir(folder).filePath(f.name), kCap);
        const bool ours = r.status == text::ReadStatus::Ok && r.bytes.contains(kProdId.toUtf8());
        // A file is listed when it read successfully but lacks the PRODID, or when it is over 1
        // MiB. Any other read status leaves it out.
        if ((r.status == text::ReadStatus::Ok && !ours) || r.over_cap) out << f.name;
    }
    return out;
}

std::optional<QString> write_calendars(const QString& folder,
                                       const std::vector<CalendarFile>& files) {
    // When the folder is not a directory, the folder path itself is returned.
    if (!QFileInfo(folder).isDir()) return folder;
    std::vector<text::FileWrite> writes;
    for (const CalendarFile& f : files) writes.push_back({QDir(folder).filePath(f.name), f.bytes});
    return text::write_files(writes);
}

}  // namespace hm::io
