#include "core/staff_target.h"

#include <QStringList>

#include "text/text_codec.h"
#include "text/text_file.h"

namespace hm {

namespace {

// A real file is under 400 bytes; anything much larger is not one.
constexpr qint64 kTargetFileCap = 16 * 1024;

// One weekday's 24 values, or nothing when the line is not one.
std::optional<std::array<int, kTargetHours>> target_line(const QString& line) {
    const QStringList fields = line.split(',');
    if (fields.size() != kTargetHours) return std::nullopt;
    std::array<int, kTargetHours> day;
    for (int h = 0; h < kTargetHours; ++h) {
        const QString v = fields[h].trimmed();
        if (v.isEmpty()) {
            day[h] = kNoTarget;
        } else if (v.size() == 1 && v[0] >= '0' && v[0] <= QChar('0' + kTargetMax)) {
            day[h] = v[0].unicode() - '0';
        } else {
            return std::nullopt;
        }
    }
    return day;
}

// A bad line as a message shows it: control characters as "?", and no longer than a line of a
// message box.
QString shown_line(const QString& line) {
    constexpr qsizetype kShownChars = 40;
    QString shown = line.left(kShownChars);
    for (QChar& c : shown) {
        if (!c.isPrint()) c = u'?';
    }
    if (line.size() > kShownChars) shown += QStringLiteral("…");
    return shown;
}

}  // namespace

bool StaffTarget::empty() const {
    for (const auto& day : wanted) {
        for (int v : day) {
            if (v != kNoTarget) return false;
        }
    }
    return true;
}

QByteArray target_bytes(const StaffTarget& target) {
    text::LineWriter w;
    for (const auto& day : target.wanted) {
        QStringList fields;
        for (int v : day) fields << (v == kNoTarget ? QString() : QString::number(v));
        w.add(fields.join(','));
    }
    return w.bytes();
}

LoadedTarget parse_target(const QByteArray& bytes) {
    QString all = text::decode_cp932(bytes);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = all.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    LoadedTarget loaded{TargetRead::Ok, {}, {}};
    int good = 0;
    for (int y = 0; y < kDays; ++y) {
        if (y >= lines.size()) {
            loaded.bad.push_back({y + 1, std::nullopt});
            continue;
        }
        if (const std::optional<std::array<int, kTargetHours>> day = target_line(lines[y])) {
            loaded.target.wanted[y] = *day;
            ++good;
        } else {
            loaded.bad.push_back({y + 1, shown_line(lines[y])});
        }
    }
    // Blank lines at the end are harmless; anything else past Saturday is not ours.
    for (qsizetype i = kDays; i < lines.size(); ++i) {
        if (!lines[i].trimmed().isEmpty()) loaded.bad.push_back({int(i) + 1, shown_line(lines[i])});
    }
    if (good == 0) return {TargetRead::Damaged, {}, {}};
    if (!loaded.bad.empty()) loaded.status = TargetRead::Mended;
    return loaded;
}

LoadedTarget load_target(const QString& path) {
    const text::ReadResult r = text::read_file(path, kTargetFileCap);
    switch (r.status) {
        case text::ReadStatus::Ok: return parse_target(r.bytes);
        case text::ReadStatus::Missing: return {};
        case text::ReadStatus::Unreadable: return {TargetRead::Damaged, {}, {}};
    }
    return {};
}

bool store_target(const QString& path, const StaffTarget& target) {
    return text::write_whole(path, target_bytes(target));
}

}  // namespace hm
