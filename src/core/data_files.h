#pragma once
// The working data files in the data folder: what each holds, how start-up reads it (with its
// warnings and fallbacks), and the exact bytes every writer produces.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/session.h"

namespace hm {

// Receives each start-up warning text in turn.
using Warn = std::function<void(const QString&)>;
// Contents of a file, or nothing when it is missing (or could not be read).
using FileContents = std::optional<QByteArray>;

enum class DataFile { Day, Yobimem, Time, Teabua, Mem, Jyoho, Opt };
QString file_name(DataFile file);
inline const QString kSafetyCopyName = QStringLiteral("ten1.dat");

namespace msg {
inline const QString kShortFile =
    QStringLiteral("ファイルエラーです。読み込んだデータは保証されません。");
inline const QString kNoDataFolder =
    QStringLiteral("データを保存しておくフォルダが見つかりません。自動的に作成します。");
inline const QString kNoDay =
    QStringLiteral("日付のデータを保存するファイルが見つかりません。日付は初期値に設定されます。");
inline const QString kNoYobimem = QStringLiteral(
    "各曜日のメンバー名のデータを保存するファイルが見つかりません。メンバーは空欄に設定されます。");
inline const QString kNoMembers = QStringLiteral(
    "メンバーの情報を保存するファイルが見つかりません。メンバーの情報は初期値に設定されます。");
inline const QString kNoTime =
    QStringLiteral("勤務データを保存するファイルが見つかりません。勤務データはクリアされます。");
inline const QString kNoOpt = QStringLiteral(
    "オプションのデータを保存するファイルが見つかりません。オプションは初期値に設定されます。");
inline const QString kNoTeabua = QStringLiteral(
    "手当・売上のデータを保存するファイルが見つかりません。データは０に設定されます。");
// A working file that is there but could not be read (no permission, not a regular file, too
// large); it replaces the file's "missing" message, with the same fallback. %1 is the path.
inline const QString kUnreadable = QStringLiteral(
    "ファイル「%1」はありますが、読み込めませんでした。データは初期値に設定されます。");
// After kNoDataFolder, when the folder could not be made; %1 is its path.
inline const QString kDataFolderNotCreated =
    QStringLiteral("フォルダ「%1」を作成できませんでした。データは保存されません。");
// A write that failed; %1 is the file's path.
inline const QString kWriteFailed =
    QStringLiteral("ファイル「%1」に書き込めませんでした。データは書き込む前のまま残っています。");
// A print that went to a PDF file because no printer was found; %1 is the file's path.
inline const QString kPrintedToPdf =
    QStringLiteral("プリンターが見つからないため、印刷内容をPDFファイルに保存しました。\n%1");
// A print that could not be drawn or sent to the printer.
inline const QString kPrintFailed =
    QStringLiteral("印刷できませんでした。プリンターの設定を確認して下さい。");
// A PDF saved from the print preview; %1 is the file's path.
inline const QString kPdfSaved = QStringLiteral("PDFファイルに保存しました。\n%1");
}  // namespace msg

// Readers, one per file, in the form start-up uses. Each gives its warnings through `warn` and
// leaves the documented fallback where the file is missing or short.
void read_day(const FileContents& file, WeekRoster& roster, const Warn& warn);
void read_yobimem(const FileContents& file, WeekRoster& roster, const Warn& warn);
void read_members(const FileContents& mem, const FileContents& jyoho, MemberRegistry& members,
                  const Warn& warn);
void read_time(const FileContents& file, WeekRoster& roster, const Warn& warn);
// True when the file was complete and its values were taken (the hour labels then follow them).
bool read_opt(const FileContents& file, Options& options, const Warn& warn);
void read_teabua(const FileContents& file, WeekRoster& roster, const Warn& warn);

// Times out of range become 0, and a period that ends before it starts becomes empty.
void repair_times(std::array<float, kTimes>& times);

// Start-up, in steps, so that the main window can fill itself in between.
// Creates the data folder when it is missing (after the warning).
void load_data_folder(const Session& s, const Warn& warn);
void load_day(Session& s, const Warn& warn);
void load_yobimem(Session& s, const Warn& warn);
void load_members(Session& s, const Warn& warn);
void load_time(Session& s, const Warn& warn);
bool load_opt(Session& s, const Warn& warn);
void load_teabua(Session& s, const Warn& warn);
// All steps in start-up order; returns what load_opt returned.
bool load_all(Session& s, const Warn& warn);

// The bytes of each file for the current state.
QByteArray file_bytes(const Session& s, DataFile file);
// The saved-week layout: members, bands, pay strings, date, names, times, options, allowances
// and sales; 2n + 1268 lines for n members.
QByteArray saved_week_bytes(const Session& s);

// Writers. Each rewrites its file whole and atomically; false when it could not be written,
// in which case the file on disk is as it was.
bool store(const Session& s, DataFile file);
// Several working files, all or none: the first file that could not be written (then every
// file on disk is as it was), or nothing when all were written.
std::optional<DataFile> store_all(const Session& s, const std::vector<DataFile>& files);
// A working file with the bytes to write into it.
struct FileBytes {
    DataFile file;
    QByteArray bytes;
};
// The bytes each file gets for the state in `s`.
std::vector<FileBytes> bytes_for(const Session& s, const std::vector<DataFile>& files);
// As store_all, with the bytes given.
std::optional<DataFile> store_bytes(const Session& s, const std::vector<FileBytes>& files);
// The working files that are not there at all, in load order; none while the data folder is
// missing. A file that is there, whatever its state, is not missing. mem.dat and jyoho.dat
// count only together: one without the other was not read, and writing the fallback beside it
// would pair its contents with the wrong members.
std::vector<DataFile> missing_files(const Session& s);
bool store_safety_copy(const Session& s);
// Path of a working file, for messages.
QString data_path(const Session& s, DataFile file);

}  // namespace hm
