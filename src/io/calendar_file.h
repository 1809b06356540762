#pragma once
// The staff's shifts as iCalendar files (RFC 5545) for their phones' calendars: one event per
// shift in the shop's time zone (Asia/Tokyo), one file per member or one for all. Pure functions
// over the members' weeks; the window and the batch command choose the folder.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "calc/staff_week.h"
#include "core/week_roster.h"

namespace hm::io {

// The shop's time zone: every event is given in its local time.
inline const QString kCalendarZone = QStringLiteral("Asia/Tokyo");
// The file that holds everyone's shifts when not one per member.
inline const QString kAllMembersCalendar = QStringLiteral("勤務表.ics");

// A calendar value as TEXT: backslash, semicolon and comma escaped, a line break as \n; other
// control characters dropped.
QString calendar_text(const QString& value);

// One content line folded as iCalendar wants it: UTF-8, at most 75 octets a line, each
// continuation starting with a space, never inside a character; every line ends in CR LF.
QByteArray folded_line(const QString& line);

// The identity of a shift in the member's calendar: the same member, start date and place among
// that day's shifts give the same UID on every export, so that a re-imported week updates the
// events instead of adding them again.
QString shift_uid(const QString& name, const QDate& start_date, int nth_of_day);

// SUMMARY and DESCRIPTION of a shift: "勤務 青木" and "休憩 12:00～13:00 / 7時間".
QString shift_summary(const QString& name);
QString shift_description(const calc::StaffShift& shift);

// The content lines of one calendar of the given members' shifts (unfolded, without line ends).
// `stamp` is the moment of the export: DTSTAMP, and the SEQUENCE that makes it newer than an
// earlier export of the same shifts.
QStringList calendar_lines(const std::vector<calc::StaffWeek>& weeks, const WeekRoster& roster,
                           const QDateTime& stamp);
// The same as a file's bytes: UTF-8, folded, CR LF.
QByteArray calendar_bytes(const std::vector<calc::StaffWeek>& weeks, const WeekRoster& roster,
                          const QDateTime& stamp);

// "<name>.ics" with every character that some file system refuses replaced by "_", Japanese
// kept. Names that would clash (the same after the replacement, or differing only in case) get
// "_2", "_3", ... in the order given.
QStringList calendar_file_names(const QStringList& names);

struct CalendarFile {
    QString name;  // file name, no folder
    QByteArray bytes;
};

// The files of an export: one per member in `weeks` (a member without work gets a calendar
// without events, so that last week's file is never left looking current), or one for all.
std::vector<CalendarFile> calendar_files(const std::vector<calc::StaffWeek>& weeks,
                                         const WeekRoster& roster, const QDateTime& stamp,
                                         bool one_per_member);

// The names of the files among `files` that are in `folder` already and are not calendars this
// program wrote: a user's own file of that name is not replaced without asking.
QStringList others_in_the_way(const QString& folder, const std::vector<CalendarFile>& files);

// Writes the files into `folder`, all or none. Returns the path of the file that could not be
// written, or nothing on success.
std::optional<QString> write_calendars(const QString& folder,
                                       const std::vector<CalendarFile>& files);

}  // namespace hm::io
