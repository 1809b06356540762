/*
 * Reads and writes the eight limits of the working-time check. check_values and check_settings_of
 * convert between the struct and the file order that kCheckRanges also follows.
 * read_check_settings turns bytes into a CheckLoad, and load_check_settings maps the file's read
 * status onto a CheckFileState. check_settings_bytes and store_check_settings write the values
 * back whole. Any failure yields the default CheckSettings with a state that check_file_message
 * turns into text for the user.
 */
#include "core/check_settings.h"

#include <QDir>
#include <cmath>

#include "text/item_reader.h"
#include "text/text_codec.h"

namespace hm {

// The order here must match kCheckRanges and the file; check_settings_of undoes it index by index.
std::array<int, kCheckValues> check_values(const CheckSettings& s) {
    return {s.break1_hours, s.break1_minutes, s.break2_hours, s.break2_minutes,
            s.rest_hours,   s.day_hours,      s.week_hours,   s.days_off};
}

CheckSettings check_settings_of(const std::array<int, kCheckValues>& v) {
    CheckSettings s;
    s.break1_hours = v[0];
    s.break1_minutes = v[1];
    s.break2_hours = v[2];
    s.break2_minutes = v[3];
    s.rest_hours = v[4];
    s.day_hours = v[5];
    s.week_hours = v[6];
    s.days_off = v[7];
    return s;
}

CheckLoad read_check_settings(const QByteArray& bytes) {
    static const QByteArray kBom("\xEF\xBB\xBF");
    // A file touched by a UTF-8 editor: the digits read the same once the mark is gone.
    const QString text = bytes.startsWith(kBom) ? QString::fromUtf8(bytes.mid(kBom.size()))
                                                : text::decode_cp932(bytes);
    text::ItemReader in(text);
    std::array<int, kCheckValues> v{};
    // Each failure returns the defaults as a whole, never a partly read set.
    CheckLoad damaged{CheckSettings{}, CheckFileState::Damaged};
    for (int i = 0; i < kCheckValues; ++i) {
        if (in.at_end()) return damaged;
        bool ok = false;
        // Examples: "8.0" passes as 8, "7.5" fails the whole-number test, and "25" as the fifth
        // value (rest_hours, 0..24) is above its range, so each of the last two is Damaged.
        const double d = in.read_item().toDouble(&ok);
        // Whole numbers only: a value that needs rounding was not written by this program.
        if (!ok || d != std::floor(d) || d < kCheckRanges[i].lo || d > kCheckRanges[i].hi) {
            return damaged;
        }
        // The conversion is exact, since d is whole and within an int range.
        v[i] = int(d);
    }
    return {check_settings_of(v), CheckFileState::Ok};
}

QString check_file_path(const ProgramFolder& folder) { return folder.data_file(kCheckFileName); }

CheckLoad load_check_settings(const ProgramFolder& folder) {
    const text::ReadResult r = text::read_file(check_file_path(folder));
    switch (r.status) {
        case text::ReadStatus::Ok: return read_check_settings(r.bytes);
        case text::ReadStatus::Missing: return {CheckSettings{}, CheckFileState::Missing};
        // Unreadable leaves the switch for the return below, which also covers any status outside
        // the enum.
        case text::ReadStatus::Unreadable: break;
    }
    return {CheckSettings{}, CheckFileState::Unreadable};
}

QByteArray check_settings_bytes(const CheckSettings& s) {
    text::LineWriter w;
    for (int v : check_values(s)) w.add_number(v);
    return w.bytes();
}

bool store_check_settings(const ProgramFolder& folder, const CheckSettings& s) {
    return text::write_whole(check_file_path(folder), check_settings_bytes(s));
}

// The path is shown with the platform's separators.
QString check_file_message(CheckFileState state, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    switch (state) {
        case CheckFileState::Damaged:
            return QStringLiteral(
                       "勤務チェックの設定ファイル「%1」が壊れています。既定の設定で調べます。"
                       "このファイルは、設定画面で決定するまで書き換えません。")
                .arg(shown);
        case CheckFileState::Unreadable:
            return QStringLiteral(
                       "勤務チェックの設定ファイル「%1」はありますが、読み込めませんでした。"
                       "既定の設定で調べます。")
                .arg(shown);
        case CheckFileState::Ok:
        case CheckFileState::Missing: break;
    }
    return {};
}

}  // namespace hm
