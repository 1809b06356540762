#include "core/staff_target.h"

#include <QStringList>

#include "text/text_codec.h"
#include "text/text_file.h"

namespace hm {

namespace {

// A real file is under 400 bytes; anything much larger is not one.
constexpr qint64 kTargetFileCap = 16 * 1024;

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
    const LoadedTarget damaged{TargetRead::Damaged, {}};
    QString all = text::decode_cp932(bytes);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = all.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.size() != kDays) return damaged;
    LoadedTarget loaded{TargetRead::Ok, {}};
    for (int y = 0; y < kDays; ++y) {
        const QStringList fields = lines[y].split(',');
        if (fields.size() != kTargetHours) return damaged;
        for (int h = 0; h < kTargetHours; ++h) {
            const QString v = fields[h].trimmed();
            if (v.isEmpty()) continue;
            if (v.size() != 1 || v[0] < '0' || v[0] > QChar('0' + kTargetMax)) return damaged;
            loaded.target.wanted[y][h] = v[0].unicode() - '0';
        }
    }
    return loaded;
}

LoadedTarget load_target(const QString& path) {
    const text::ReadResult r = text::read_file(path, kTargetFileCap);
    switch (r.status) {
        case text::ReadStatus::Ok: return parse_target(r.bytes);
        case text::ReadStatus::Missing: return {};
        case text::ReadStatus::Unreadable: return {TargetRead::Damaged, {}};
    }
    return {};
}

bool store_target(const QString& path, const StaffTarget& target) {
    return text::write_whole(path, target_bytes(target));
}

}  // namespace hm
