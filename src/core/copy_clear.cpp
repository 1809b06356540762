/*
 * Checks and performs copies of slots within the week, and describes and performs clears.
 * copy_refusal gives the user's message; copy_slots calls it again and leaves the roster unchanged
 * for any refused choice. clear_plan gives each ClearKind's questions, files to rewrite and
 * closing message, while apply_clear changes the session's roster and registry. A slot is
 * addressed by weekday and in-day row through slot_index, and its periods, numbered from 1,
 * through start_index and end_index.
 */
#include "core/copy_clear.h"

namespace hm {

QString copy_refusal(const CopyChoice& c) {
    // The weekday is checked first, so a choice lacking both weekday and row gets kChooseWeekday;
    // rows matter only in Slot mode.
    if (c.from_weekday < 0 || c.to_weekday < 0) return msg::kChooseWeekday;
    if (c.mode == CopyMode::Slot && (c.from_row < 0 || c.to_row < 0)) return msg::kChooseRow;
    // Weekday mode ignores rows; Slot mode refuses only when weekday and row both match, so Monday
    // row 3 onto Tuesday row 3 is allowed.
    if (c.mode == CopyMode::Weekday) {
        if (c.from_weekday == c.to_weekday) return msg::kSameWeekday;
    } else if (c.from_weekday == c.to_weekday && c.from_row == c.to_row) {
        return msg::kSameSlot;
    }
    return {};
}

namespace {

// Copies row n of weekday a onto row q of weekday b: each period's start and end, then the name,
// allowance and sales.
void copy_one(WeekRoster& r, int a, int n, int b, int q) {
    for (int k = 1; k <= kPeriods; ++k) {
        r.period_times[start_index(b, q, k)] = r.period_times[start_index(a, n, k)];
        r.period_times[end_index(b, q, k)] = r.period_times[end_index(a, n, k)];
    }
    r.line_names[slot_index(b, q)] = r.line_names[slot_index(a, n)];
    r.line_allowances[slot_index(b, q)] = r.line_allowances[slot_index(a, n)];
    r.line_sales[slot_index(b, q)] = r.line_sales[slot_index(a, n)];
}

bool in_range(int v, int count) { return v >= 0 && v < count; }

}  // namespace

void copy_slots(WeekRoster& roster, const CopyChoice& c) {
    // copy_refusal checks only for -1, so weekdays past the week are stopped here; rows are
    // bounded below, and only in Slot mode.
    if (!copy_refusal(c).isEmpty() || !in_range(c.from_weekday, kDays) ||
        !in_range(c.to_weekday, kDays))
        return;
    if (c.mode == CopyMode::Weekday) {
        // Each row goes onto the same row of the other weekday.
        for (int r = 0; r < kSlotsPerDay; ++r) copy_one(roster, c.from_weekday, r, c.to_weekday, r);
    } else if (in_range(c.from_row, kSlotsPerDay) && in_range(c.to_row, kSlotsPerDay)) {
        copy_one(roster, c.from_weekday, c.from_row, c.to_weekday, c.to_row);
    }
}

// The three files hold what a copy changes: allowances and sales, period times, and line names.
std::vector<DataFile> copy_files() { return {DataFile::Teabua, DataFile::Time, DataFile::Yobimem}; }

QString copy_name(CopyMode mode) {
    return mode == CopyMode::Weekday ? QStringLiteral("曜日毎コピー")
                                     : QStringLiteral("個別コピー");
}

QString clear_name(ClearKind kind, int weekday_index) {
    switch (kind) {
        case ClearKind::All: return QStringLiteral("全部クリア");
        case ClearKind::Weekday: return weekday_name(weekday_index) + QStringLiteral("のクリア");
        case ClearKind::WorkData: return QStringLiteral("勤務データ全クリア");
        case ClearKind::Roster: return QStringLiteral("シフト勤務表全クリア");
        case ClearKind::MemberInfo: return QStringLiteral("メンバー登録情報全クリア");
    }
    return {};
}

// All, WorkData and Roster ask twice, Weekday and MemberInfo once. Each file list follows what
// apply_clear changes: WorkData leaves yobimem.dat since the names stay, and MemberInfo rewrites
// only the two member files.
ClearPlan clear_plan(ClearKind kind, int weekday_index) {
    switch (kind) {
        case ClearKind::All:
            return {{QStringLiteral("全部のデータをクリアします。メンバーの情報もクリアします。"
                                    "大丈夫ですか？"),
                     QStringLiteral("全部消えますよ。本当に大丈夫ですか？")},
                    {DataFile::Teabua, DataFile::Mem, DataFile::Jyoho, DataFile::Day,
                     DataFile::Yobimem, DataFile::Time},
                    QStringLiteral("すべてクリアしました。")};
        case ClearKind::Weekday:
            return {
                {QStringLiteral("%1のデータをクリアします。大丈夫ですか？")
                     .arg(weekday_name(weekday_index))},
                {DataFile::Teabua, DataFile::Yobimem, DataFile::Time},
                QStringLiteral("%1のデータをクリアしました。").arg(weekday_name(weekday_index))};
        case ClearKind::WorkData:
            return {{QStringLiteral("全部の勤務データをクリアします。メンバー名及びメンバーの情報は"
                                    "クリアしません。大丈夫ですか？"),
                     QStringLiteral("勤務データが全部消えますよ。本当に大丈夫ですか？")},
                    {DataFile::Teabua, DataFile::Time},
                    QStringLiteral("勤務データをすべてクリアしました。")};
        case ClearKind::Roster:
            return {{QStringLiteral("シフト勤務表の全部のデータをクリアします。メンバーの情報は"
                                    "クリアしません。大丈夫ですか？"),
                     QStringLiteral("全部消えますよ。本当に大丈夫ですか？")},
                    {DataFile::Teabua, DataFile::Yobimem, DataFile::Time},
                    QStringLiteral("シフト勤務表をすべてクリアしました。")};
        case ClearKind::MemberInfo:
            return {{QStringLiteral(
                        "メンバーの情報をクリアします。勤務データは残ります。大丈夫ですか？")},
                    {DataFile::Mem, DataFile::Jyoho},
                    QStringLiteral("メンバー情報をすべてクリアしました。")};
    }
    return {};
}

// The registry keeps one placeholder member, never none; every name and pay string is blanked
// first, and the bands go back to their defaults.
void reset_members(MemberRegistry& members) {
    members.count = 1;
    members.names.fill(QString());
    members.pay_strings.fill(QString());
    members.names[0] = QStringLiteral("未登録");
    members.pay_strings[0] = QStringLiteral("未登録・・・時給　　000000　0000　0000　0000");
    members.bands = Bands{};
}

// sun_day and the options are left alone by every kind.
void apply_clear(Session& s, ClearKind kind, int weekday_index) {
    WeekRoster& r = s.roster;
    const auto clear_names = [&] { r.line_names.fill(QString()); };
    const auto clear_work = [&] {
        r.period_times.fill(0.0f);
        r.line_allowances.fill(0.0f);
        r.line_sales.fill(0.0f);
    };
    switch (kind) {
        case ClearKind::All:
            reset_members(s.members);
            clear_names();
            clear_work();
            break;
        case ClearKind::Weekday:
            // An index outside the week leaves everything unchanged.
            if (weekday_index < 0 || weekday_index >= kDays) return;
            for (int n = 0; n < kSlotsPerDay; ++n) {
                r.line_names[slot_index(weekday_index, n)].clear();
                r.line_allowances[slot_index(weekday_index, n)] = 0.0f;
                r.line_sales[slot_index(weekday_index, n)] = 0.0f;
                for (int k = 1; k <= kPeriods; ++k) {
                    r.period_times[start_index(weekday_index, n, k)] = 0.0f;
                    r.period_times[end_index(weekday_index, n, k)] = 0.0f;
                }
            }
            break;
        case ClearKind::WorkData: clear_work(); break;
        case ClearKind::Roster:
            clear_names();
            clear_work();
            break;
        case ClearKind::MemberInfo: reset_members(s.members); break;
    }
}

}  // namespace hm
