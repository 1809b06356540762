#pragma once
// The operations on the member registry: registering, renaming, deleting and moving members,
// the names they keep in the roster, and which page of ten members the pay grid shows.
//
// Each operation comes as a check that returns the message refusing it (empty when it may go
// ahead) and the change itself, so that a refused operation changes nothing.

#include <QString>
#include <optional>

#include "core/member_registry.h"
#include "core/week_roster.h"

namespace hm {

inline constexpr int kMembersPerPage = 10;
inline constexpr int kNoMember = -1;  // no member selected

namespace msg {
inline const QString kNoNameToRegister =
    QStringLiteral("メンバーの名前を「入力／変更」に書き込んで下さい。");
inline const QString kTooManyMembers =
    QStringLiteral("メンバーが３０人を越えました。誰か不要なメンバーを削除して下さい。");
inline const QString kNameClashSuffix =
    QStringLiteral("さんと名前が同じです。４文字までを違う文字にして下さい。");
// A name with a character the working files cannot hold; %1 shows the character.
inline const QString kUnstorableCharacter = QStringLiteral(
    "名前に使えない文字「%1」が入っています。この文字はデータファイルに保存できません。"
    "別の文字に書き換えて下さい。");
inline const QString kNoChangeSelected =
    QStringLiteral("変更するメンバーが選択されていません。メンバーリストから選んで下さい。");
inline const QString kNoNameToRename =
    QStringLiteral("更新するメンバーの名前を「入力／変更」に書き込んで下さい。");
inline const QString kNoRenameSelected =
    QStringLiteral("更新するメンバーが選択されていません。メンバーリストから選んで下さい。");
inline const QString kRenameInRoster = QStringLiteral("シフト勤務表の名前も変更しますか？");
inline const QString kNoDeleteSelected =
    QStringLiteral("削除するメンバーが選択されていません。メンバーリストから選んで下さい。");
inline const QString kLastMember =
    QStringLiteral("削除するとメンバーがいなくなります。削除禁止です。");
inline const QString kConfirmDelete = QStringLiteral("削除しても大丈夫ですか？");
inline const QString kDeleteInRoster = QStringLiteral("シフト勤務表の名前も削除しますか？");
inline const QString kNoMoveSelected =
    QStringLiteral("移動するメンバーが選択されていません。メンバーリストから選んで下さい。");
inline const QString kOnlyOneMember =
    QStringLiteral("メンバーが一人しかいません。移動出来ません。");
inline const QString kConfirmMove = QStringLiteral("一番上に移動します。いいですか？");
inline const QString kNoNextPage = QStringLiteral("次のメンバーはいません。１０人以下です。");
inline const QString kNoPreviousPage = QStringLiteral("前のメンバーはいません。１０人以下です。");
}  // namespace msg

// A typed name as it is kept: surrounding blanks removed, then half-width characters made
// full-width, and characters that input methods code differently from CP932 (〜 for ～) given
// the CP932 form.
QString normalise_name(const QString& typed);

// The first character of `name` that a working file cannot hold as part of one value: one
// outside CP932, a control character that would break the line, or a comma that would split
// the value in two. Shown as itself, or as U+XXXX where it would not be visible.
std::optional<QString> unstorable_character(const QString& name);

// Only the first four characters identify a member. The name of the last registered member
// (other than `except`) sharing them with `name`, if any.
std::optional<QString> name_clash(const MemberRegistry& members, const QString& name,
                                  int except = kNoMember);

// Checks; `name` is already normalised, `selected` is a member index or kNoMember.
QString register_refusal(const MemberRegistry& members, const QString& name);
QString rename_refusal(const MemberRegistry& members, int selected, const QString& name);
QString delete_refusal(const MemberRegistry& members, int selected);
QString move_refusal(const MemberRegistry& members, int selected);

// Appends the member with a pay string of its name field only; returns its index.
int register_member(MemberRegistry& members, const QString& name);
// New name, and the pay string's name field to match.
void rename_member(MemberRegistry& members, int index, const QString& name);
// Removes the name and its pay string; the later members move up.
void delete_member(MemberRegistry& members, int index);
// The member and its pay string become the first; the ones before it move down.
void move_to_top(MemberRegistry& members, int index);

// Roster follow-up, on slots whose name equals `old_name` exactly (a longer or shorter name
// with the same first four characters is another person's). Both return the slots changed.
int rename_in_roster(WeekRoster& roster, const QString& old_name, const QString& new_name);
// Empties the name and the four periods; allowance and sales stay.
int remove_from_roster(WeekRoster& roster, const QString& name);

// Pages of ten members: 0 shows members 1-10, 1 shows 11-20, 2 shows 21-30.
int page_holding(int index);
int page_after_delete(int deleted_index, int remaining);
int rows_on_page(int member_count, int page);
int next_page(int page, int member_count);
int previous_page(int page, int member_count);
QString page_label(int page);  // " 1～10人目", "11～20人目", "21～30人目"

}  // namespace hm
