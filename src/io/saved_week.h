#pragma once
// Saved week files: the check that decides whether a file may be opened, opening an accepted
// file into the session (with its repairs), and the names the file dialog proposes. Everything
// here works on bytes and strings in memory; the dialog and the batch command do the file access.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/data_files.h"
#include "core/session.h"
#include "text/text_file.h"

namespace hm::io {

namespace msg {
inline const QString kSelectFile = QStringLiteral(
    "ファイルリストからファイルを選んで下さい。リストにない場合は、ファイルは開けません。");
inline const QString kBadItemCount =
    QStringLiteral("データ数が合っていません。ファイルは開けません。");
inline const QString kBadMemberCount =
    QStringLiteral("登録人数が正常値でありません。ファイルは開けません。");
// The check's result for an accepted file; %1 year, %2 month, %3 day as the file writes them.
inline const QString kWeekOf =
    QStringLiteral("%1年%2月%3日を日曜日とするデータです。開いて下さい。");
// The check's result for a file holding a text the working files cannot hold (a character that
// CP932 lacks, from a file saved again by a UTF-8 editor); %1 shows the character.
inline const QString kUnstorableInWeek =
    QStringLiteral("データファイルに保存できない文字「%1」が入っています。ファイルは開けません。");
// The check's result when the chosen file is gone or cannot be read (no permission, not a
// regular file).
inline const QString kUnreadableWeek =
    QStringLiteral("ファイルを読み込めませんでした。ファイルは開けません。");
inline const QString kOpenFailed = QStringLiteral("ファイルから読み込めませんでした。");
inline const QString kOpened = QStringLiteral("ファイルを開いて、最新のデータも書き替えました。");
// Typed names that cannot be saved under; %1 is the name.
inline const QString kNoName = QStringLiteral("保存するファイル名を入力して下さい。");
inline const QString kNameWithFolder = QStringLiteral(
    "ファイル名に「/」や「\\」は使えません。保存する場所は、ドライブリストと"
    "ディレクトリリストで選んで下さい。");
inline const QString kNotAFileName = QStringLiteral("「%1」はファイル名に使えません。");
inline const QString kNameTooLong =
    QStringLiteral("ファイル名が長すぎます。短い名前を入力して下さい。");
}  // namespace msg

// Item counts of the check: fewer or more than these can never be a week file, and counting
// stops at the cap.
inline constexpr int kMinItems = 1021;
inline constexpr int kMaxWeekItems = 1328;
inline constexpr int kItemCap = 1449;

// Result of checking a file's contents.
struct WeekCheck {
    bool ok = false;
    QString text;       // what the dialog shows: the week it holds, or why it cannot be opened
    QStringList items;  // the file's items, kept when ok so that opening needs no second read
};

// Reads the items of a saved week (at line ends and commas, CP932, or UTF-8 after a byte-order
// mark) and checks their count and both member counts. The texts that opening stores in the
// working files (member names, pay strings, slot names, option texts) get the CP932 forms of
// the characters other encodings code differently (〜 becomes ～), as typed names do; a text
// that the files still cannot hold refuses the file, so that no name is stored as "?".
WeekCheck check_week(const QByteArray& bytes);

// The check's result when the file could not be read at all.
WeekCheck unreadable_week();

// Reads and checks the file at `path`, given as the file system's bytes (a name need not be
// UTF-8). A file too large to be read has more items than the count ever reaches and gets the
// count's result; one that is gone or cannot be read gets unreadable_week(). `status`, when
// given, receives how the read went.
WeekCheck check_week_file(const QByteArray& path, text::ReadStatus* status = nullptr);

// Replaces the members (entries past the file's count keep what they held), pay settings, week
// date, roster, options, allowances and sales with an accepted file's values. Bands and times
// out of range are repaired as start-up repairs them; a date that no calendar holds becomes the
// initial week, as at start-up.
void apply_week(const WeekCheck& accepted, Session& s);

// Opens an accepted file: applies it and rewrites every working file, all or none, as one step
// of the history. When a file cannot be written the session is put back as it was and that
// file is returned.
std::optional<DataFile> open_week(const WeekCheck& accepted, Session& s);

// The working files that opening a week rewrites, in the order they are written.
const std::vector<DataFile>& week_files();

// The name proposed for saving: year-month-day of the week's Sunday, month and day in two
// digits, then ".dat" (2009-04-12.dat).
QString proposed_name(const QDate& sun_day);

// The name of the copy kept when `name` is overwritten: the name up to and including its first
// ".", then "bak" (2009-04-12.dat keeps 2009-04-12.bak). A name without "." gets ".bak" added,
// and so does a name whose rule would give the name itself (2009-04-12.bak keeps
// 2009-04-12.bak.bak), so that the copy never replaces the file it keeps.
QString backup_name(const QString& name);

// Why a typed file name cannot be used for saving, or nothing when it can. The name is a name
// in the folder shown, not a path.
std::optional<QString> unusable_name(const QString& name);

}  // namespace hm::io
