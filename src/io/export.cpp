/*
 * Turns the summary window's detail lines into export output. Text passes the lines through
 * unchanged. CSV keeps only lines carrying the mode's marker characters at fixed positions. Each
 * kept line is cut into two mode-specific fields plus 22 common fields at fixed 1-based positions
 * and joined with commas. export_bytes hands the chosen lines to the text writer.
 */
#include "io/export.h"

#include "text/text_file.h"

namespace hm::io {

namespace {

// A field of `n` characters from 1-based position `p`; a short line gives what it has.
QString field(const QString& line, int p, int n) { return line.mid(p - 1, n); }

// A line too short to reach `p` gives false instead of indexing past its end.
bool char_at(const QString& line, int p, QChar c) { return line.size() >= p && line[p - 1] == c; }

// The hours, amounts and the four periods, at the same positions in both modes.
void common_fields(const QString& line, QStringList& out) {
    // Position 16, width 2 takes characters 16 and 17, which are indices 15 and 16.
    out << field(line, 16, 2) << field(line, 19, 2) << field(line, 22, 6) << field(line, 29, 5)
        << field(line, 35, 5) << field(line, 41, 6);
    // Each period is four two-character fields three apart, and periods start twelve apart, so the
    // last field runs to character 94.
    for (int p : {48, 60, 72, 84}) {
        out << field(line, p, 2) << field(line, p + 3, 2) << field(line, p + 6, 2)
            << field(line, p + 9, 2);
    }
}

}  // namespace

QString export_name(const QDate& sun_day, calc::SummaryMode mode) {
    return QStringLiteral("%1-%2-%3%4.txt")
        .arg(sun_day.year())
        .arg(sun_day.month(), 2, 10, QChar('0'))
        .arg(sun_day.day(), 2, 10, QChar('0'))
        .arg(mode == calc::SummaryMode::Weekday ? QStringLiteral("曜日") : QStringLiteral("個人"));
}

QString name_for_format(const QString& typed, ExportFormat format) {
    const bool csv = format == ExportFormat::Csv;
    // A name of spaces only counts as empty.
    if (typed.trimmed().isEmpty())
        return csv ? QStringLiteral("無題.csv") : QStringLiteral("無題.txt");
    const QString from = csv ? QStringLiteral(".txt") : QStringLiteral(".csv");
    // The swap matches the extension's exact case: with CSV chosen, "a.TXT" stays as typed, and
    // chopped(4) removes exactly ".txt".
    if (!typed.endsWith(from)) return typed;
    return typed.chopped(4) + (csv ? QStringLiteral(".csv") : QStringLiteral(".txt"));
}

QStringList csv_set(const QStringList& details, calc::SummaryMode mode) {
    QStringList out;
    for (const QString& line : details) {
        QStringList fields;
        if (mode == calc::SummaryMode::Weekday) {
            // Weekday lines must be longer than 60 characters with '/' at 3 and '(' at 6; headings
            // and other lines are skipped.
            if (line.size() <= 60 || !char_at(line, 3, u'/') || !char_at(line, 6, u'(')) continue;
            fields << field(line, 1, 8) << field(line, 10, 6);
        } else {
            // There is no length check here, so a short line with both markers gives empty fields
            // for what it lacks.
            if (!char_at(line, 9, u'/') || !char_at(line, 12, u'(')) continue;
            fields << field(line, 1, 6) << field(line, 7, 8);
        }
        common_fields(line, fields);
        out << fields.join(u',');
    }
    return out;
}

std::optional<QStringList> export_lines(const QStringList& details, calc::SummaryMode mode,
                                        ExportFormat format) {
    // Text is returned even for an empty list; only CSV can give nothing.
    if (format == ExportFormat::Text) return details;
    QStringList csv = csv_set(details, mode);
    if (csv.isEmpty()) return std::nullopt;
    return csv;
}

QByteArray export_bytes(const QStringList& lines) {
    text::LineWriter w;
    for (const QString& line : lines) w.add(line);
    return w.bytes();
}

}  // namespace hm::io
