#include "core/copy_clear.h"

namespace hm {

QString copy_refusal(const CopyChoice& c) {
    if (c.from_yobi < 0 || c.to_yobi < 0) return msg::kChooseWeekday;
    if (c.mode == CopyMode::Slot && (c.from_row < 0 || c.to_row < 0)) return msg::kChooseRow;
    if (c.mode == CopyMode::Weekday) {
        if (c.from_yobi == c.to_yobi) return msg::kSameWeekday;
    } else if (c.from_yobi == c.to_yobi && c.from_row == c.to_row) {
        return msg::kSameSlot;
    }
    return {};
}

namespace {

void copy_one(WeekRoster& r, int a, int n, int b, int q) {
    for (int k = 1; k <= kPeriods; ++k) {
        r.kinmu_tbl[start_index(b, q, k)] = r.kinmu_tbl[start_index(a, n, k)];
        r.kinmu_tbl[end_index(b, q, k)] = r.kinmu_tbl[end_index(a, n, k)];
    }
    r.mem_tbl[slot_index(b, q)] = r.mem_tbl[slot_index(a, n)];
    r.teate_tbl[slot_index(b, q)] = r.teate_tbl[slot_index(a, n)];
    r.buai_tbl[slot_index(b, q)] = r.buai_tbl[slot_index(a, n)];
}

bool in_range(int v, int count) { return v >= 0 && v < count; }

}  // namespace

void copy_slots(WeekRoster& roster, const CopyChoice& c) {
    if (!copy_refusal(c).isEmpty() || !in_range(c.from_yobi, kDays) || !in_range(c.to_yobi, kDays))
        return;
    if (c.mode == CopyMode::Weekday) {
        for (int r = 0; r < kSlotsPerDay; ++r) copy_one(roster, c.from_yobi, r, c.to_yobi, r);
    } else if (in_range(c.from_row, kSlotsPerDay) && in_range(c.to_row, kSlotsPerDay)) {
        copy_one(roster, c.from_yobi, c.from_row, c.to_yobi, c.to_row);
    }
}

std::vector<DataFile> copy_files() { return {DataFile::Teabua, DataFile::Time, DataFile::Yobimem}; }

QString copy_name(CopyMode mode) {
    return mode == CopyMode::Weekday ? QStringLiteral("曜日毎コピー")
                                     : QStringLiteral("個別コピー");
}

QString clear_name(ClearKind kind, int yobi_no) {
    switch (kind) {
        case ClearKind::All: return QStringLiteral("全部クリア");
        case ClearKind::Weekday: return yobi_menu(yobi_no) + QStringLiteral("のクリア");
        case ClearKind::Kinmu: return QStringLiteral("勤務データ全クリア");
        case ClearKind::Shift: return QStringLiteral("シフト勤務表全クリア");
        case ClearKind::Jyoho: return QStringLiteral("メンバー登録情報全クリア");
    }
    return {};
}

ClearPlan clear_plan(ClearKind kind, int yobi_no) {
    switch (kind) {
        case ClearKind::All:
            return {{QStringLiteral("全部のデータをクリアします。メンバーの情報もクリアします。"
                                    "大丈夫ですか？"),
                     QStringLiteral("全部消えますよ。本当に大丈夫ですか？")},
                    {DataFile::Teabua, DataFile::Mem, DataFile::Jyoho, DataFile::Day,
                     DataFile::Yobimem, DataFile::Time},
                    QStringLiteral("すべてクリアしました。")};
        case ClearKind::Weekday:
            return {{QStringLiteral("%1のデータをクリアします。大丈夫ですか？")
                         .arg(yobi_menu(yobi_no))},
                    {DataFile::Teabua, DataFile::Yobimem, DataFile::Time},
                    QStringLiteral("%1のデータをクリアしました。").arg(yobi_menu(yobi_no))};
        case ClearKind::Kinmu:
            return {{QStringLiteral("全部の勤務データをクリアします。メンバー名及びメンバーの情報は"
                                    "クリアしません。大丈夫ですか？"),
                     QStringLiteral("勤務データが全部消えますよ。本当に大丈夫ですか？")},
                    {DataFile::Teabua, DataFile::Time},
                    QStringLiteral("勤務データをすべてクリアしました。")};
        case ClearKind::Shift:
            return {{QStringLiteral("シフト勤務表の全部のデータをクリアします。メンバーの情報は"
                                    "クリアしません。大丈夫ですか？"),
                     QStringLiteral("全部消えますよ。本当に大丈夫ですか？")},
                    {DataFile::Teabua, DataFile::Yobimem, DataFile::Time},
                    QStringLiteral("シフト勤務表をすべてクリアしました。")};
        case ClearKind::Jyoho:
            return {{QStringLiteral(
                        "メンバーの情報をクリアします。勤務データは残ります。大丈夫ですか？")},
                    {DataFile::Mem, DataFile::Jyoho},
                    QStringLiteral("メンバー情報をすべてクリアしました。")};
    }
    return {};
}

void reset_members(MemberRegistry& members) {
    members.mem_count = 1;
    members.mem.fill(QString());
    members.jyoho.fill(QString());
    members.mem[0] = QStringLiteral("未登録");
    members.jyoho[0] = QStringLiteral("未登録・・・時給　　000000　0000　0000　0000");
    members.bands = Bands{};
}

void apply_clear(Session& s, ClearKind kind, int yobi_no) {
    WeekRoster& r = s.roster;
    const auto clear_names = [&] { r.mem_tbl.fill(QString()); };
    const auto clear_work = [&] {
        r.kinmu_tbl.fill(0.0f);
        r.teate_tbl.fill(0.0f);
        r.buai_tbl.fill(0.0f);
    };
    switch (kind) {
        case ClearKind::All:
            reset_members(s.members);
            clear_names();
            clear_work();
            break;
        case ClearKind::Weekday:
            if (yobi_no < 0 || yobi_no >= kDays) return;
            for (int n = 0; n < kSlotsPerDay; ++n) {
                r.mem_tbl[slot_index(yobi_no, n)].clear();
                r.teate_tbl[slot_index(yobi_no, n)] = 0.0f;
                r.buai_tbl[slot_index(yobi_no, n)] = 0.0f;
                for (int k = 1; k <= kPeriods; ++k) {
                    r.kinmu_tbl[start_index(yobi_no, n, k)] = 0.0f;
                    r.kinmu_tbl[end_index(yobi_no, n, k)] = 0.0f;
                }
            }
            break;
        case ClearKind::Kinmu: clear_work(); break;
        case ClearKind::Shift:
            clear_names();
            clear_work();
            break;
        case ClearKind::Jyoho: reset_members(s.members); break;
    }
}

}  // namespace hm
