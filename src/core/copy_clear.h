#pragma once
// Copying slots within the week and clearing parts of the stored state: which slots and tables
// each operation touches, its checks and questions, and the working files it rewrites.

#include <QString>
#include <QStringList>
#include <vector>

#include "core/data_files.h"
#include "core/session.h"

namespace hm {

namespace msg {
inline const QString kChooseWeekday = QStringLiteral("曜日指定を選んで下さい。");
inline const QString kChooseRow = QStringLiteral("段の指定を選んで下さい。");
inline const QString kSameWeekday = QStringLiteral("同じ曜日にはコピー出来ません。");
inline const QString kSameSlot = QStringLiteral("同じ曜日の同じ段にはコピー出来ません。");
inline const QString kCopyQuestion = QStringLiteral(
    "コピーすると、コピー先にもともとあるデータがコピーしたデータに置き換わります。大丈夫ですね？");
inline const QString kCopyDone = QStringLiteral("コピーを実行しました。");
}  // namespace msg

// ---- Copy ---------------------------------------------------------------------------------

// 0 one slot onto another (個別コピー), 1 a whole weekday onto another (曜日毎コピー).
enum class CopyMode { Slot = 0, Weekday = 1 };

// The four list choices; -1 is no choice. Rows are in-day slot numbers 0..15.
struct CopyChoice {
    CopyMode mode = CopyMode::Slot;
    int from_weekday = -1;
    int from_row = -1;
    int to_weekday = -1;
    int to_row = -1;
};

// The message refusing the copy, or empty when it may go ahead.
QString copy_refusal(const CopyChoice& c);
// Overwrites the destination slot(s) with the source: names, four periods, allowance, sales.
// Values are taken as they are (前日 and 翌日 markers included). Only for an allowed choice.
void copy_slots(WeekRoster& roster, const CopyChoice& c);
// The files a copy rewrites, in order.
std::vector<DataFile> copy_files();
// The copy as the 編集 menu names it: 個別コピー, 曜日毎コピー.
QString copy_name(CopyMode mode);

// ---- Clear --------------------------------------------------------------------------------

enum class ClearKind {
    All,         // 全部クリア
    Weekday,     // 曜日毎クリア
    WorkData,    // 勤務データ全クリア
    Roster,      // シフト勤務表全クリア
    MemberInfo,  // メンバー登録情報全クリア
};

struct ClearPlan {
    QStringList questions;  // asked in turn; the first titled 警告, the second 再度の警告
    std::vector<DataFile> files;
    QString done;
};

// What a clear asks, writes and reports; weekday_index only for ClearKind::Weekday.
ClearPlan clear_plan(ClearKind kind, int weekday_index = 0);
// The registry as a clear leaves it: one member 未登録 and the default bands.
void reset_members(MemberRegistry& members);
// The clear as the 編集 menu names it: 月曜日のクリア, 勤務データ全クリア, ...
QString clear_name(ClearKind kind, int weekday_index = 0);
// The clear itself, on the roster and the registry (options and the week date stay).
void apply_clear(Session& s, ClearKind kind, int weekday_index = 0);

}  // namespace hm
