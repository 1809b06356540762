#pragma once
// Entering the periods of one slot: the hour lists, the checks of an update in their order, the
// overlap test, the carry-over of a night shift into the next weekday, allowance and sales, and
// the line-input rules of the roster view (snapping, the drawn line's take-over).

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/member_registry.h"
#include "core/week_roster.h"

namespace hm {

// ---- Hour lists ---------------------------------------------------------------------------

// Item r (0..24) of an hour list: the clock hour in full-width digits, right-aligned to two
// characters; item 24 reads 翌<hour> when the day does not start at 0.
QString hour_item(int r, float day_start);
// Next-day item n (0..16): 翌 and the clock hour (full-width for one digit, half-width for two).
QString next_day_item(int n, float day_start);
// The start-hour list: "前日", then items 0..24.
QStringList start_hour_items(float day_start);
// The end-hour list: items 0..24 and "翌日"; frame 4 adds the next-day items 0..16.
QStringList end_hour_items(float day_start, bool frame4);
// The minute lists.
QStringList minute_items();

// The four list indexes of one frame; -1 is "no selection".
struct FrameLists {
    int start_hour = -1;
    int start_minute = -1;
    int end_hour = -1;
    int end_minute = -1;
    bool operator==(const FrameLists&) const = default;
};

// The lists showing a stored period; an empty period leaves both hour lists without a selection.
FrameLists lists_for(float start, float end);
// The lists of a frame after クリア (relative 0:00 to 0:00).
FrameLists cleared_lists();
// True for a frame reading relative 0:00 to 0:00, which is shown blank.
bool reads_empty(const FrameLists& f);

// ---- Update of a frame --------------------------------------------------------------------

// The slot being edited.
struct SlotId {
    int weekday_index = 0;
    int colour = kBlue;
    int row_index = 0;  // 0..7
    int n() const { return colour * kRows + row_index; }
};

enum class MsgIcon { Warning, Error };

struct EntryMessage {
    QString title;
    QString text;
    MsgIcon icon = MsgIcon::Warning;
    bool operator==(const EntryMessage&) const = default;
};

// What one click of 更新 or クリア leads to, in order: messages to show, and stores (the roster
// already holds the stored value; the caller redraws and rewrites time.dat at that point).
struct EntryEvent {
    enum Kind { Message, Stored } kind;
    EntryMessage message;  // Message
    SlotId slot;           // Stored: where the period went
    int period = 0;        // Stored: input 1..4
};

struct UpdateResult {
    std::vector<EntryEvent> events;
    // The frame's lists after the click: corrected (30-minute unit, next-day entry shown as
    // 翌日), or reloaded from the roster for all four frames when the input was refused.
    std::array<FrameLists, 4> lists;
    bool refused = false;
    bool blank = false;  // stopped at the blank check; nothing changed
};

// One click of 更新 (clear = false) or クリア (clear = true) on frame k (1..4) with the four
// frames' current lists. Applies what is accepted to the roster.
UpdateResult update_frame(WeekRoster& roster, const SlotId& slot, int k, bool clear,
                          std::array<FrameLists, 4> lists, float day_start, int time_unit);

// The overlap test of input k of a slot against its other inputs. Returns the flags of the
// inputs overlapped (index 0..3 for inputs 1..4).
std::array<bool, 4> overlapping_inputs(const WeekRoster& roster, const SlotId& slot, int k,
                                       float start, float end);

// Messages shown by the update, for tests and the dialog.
namespace entry_msg {
QString overlap(int input);  // 入力した時間が入力<n>と重なっています。...
inline const QString kBlank =
    QStringLiteral("時間入力に空欄があります。入力し直すか、クリアして下さい。");
inline const QString kUnit30 =
    QStringLiteral("時間の単位は３０分です。１５分は００分に、４５分は３０分に修正しました。");
inline const QString kSame = QStringLiteral("開始時間と終了時間が同じです。入力し直して下さい。");
inline const QString kLater = QStringLiteral("開始時刻のほうが終了時刻よりも遅くなっています。");
inline const QString kNextDayMember =
    QStringLiteral("翌日の同じ段の同じ色に違うメンバーが登録されています。翌日分は登録しません。");
inline const QString kNextDayError =
    QStringLiteral("翌日で次のメッセージに示すエラーが起きています。当日分のみ登録します。");
}  // namespace entry_msg

// ---- Allowance and sales ------------------------------------------------------------------

struct AmountResult {
    float value = 0;
    QString text;                    // what the box shows afterwards
    std::optional<QString> message;  // range message, when out of range
};
AmountResult allowance_from_text(const QString& typed);
AmountResult sales_from_text(const QString& typed);

// ---- Roster view helpers ------------------------------------------------------------------

// The input (1..4) of a slot whose stored period covers time t, the last of several; none when
// none does or the one found is empty.
std::optional<int> period_at(const WeekRoster& roster, int weekday_index, int n, double t);
// A stored time as the data window shows it: 7:30, 17:00, 前日, 翌日.
QString period_text(float start, float end, float day_start);

// Snapping a time to the grid for line input: relative and clock "HH:MM".
struct Snapped {
    QString relative;
    QString clock;
};
Snapped snap(double t, float day_start, int time_unit);

// A relative "HH:MM" as hours (07:30 is 7.5).
double relative_hours(const QString& hhmm);

// The end text of a drag at time t: 翌日 beyond the right edge, 前日 left of the left edge,
// otherwise the snapped clock time (quarter hours when `quarters_only`).
QString drag_end_text(double t, float day_start, int time_unit, bool quarters_only);

// The frame lists for a drawn line's label (start "～" end). No value when the label is empty.
// An end that is not a time (前日, --:--) leaves the end hour without a selection; an end at the
// start-of-day hour is taken as the end of the day.
std::optional<FrameLists> take_over(const QString& label, float day_start);

// ---- Pay pop-up ---------------------------------------------------------------------------

// The six values of the pay window for a name box's text.
std::array<QString, 6> pay_view(const MemberRegistry& members, const QString& name);

}  // namespace hm
