#include "text/text_file.h"

#include <QFile>
#include <QSaveFile>

#include "text/number_form.h"
#include "text/text_codec.h"

namespace hm::text {

std::optional<QByteArray> read_whole(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

bool write_whole(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void LineWriter::add_number(int v) { add(print_form(v)); }
void LineWriter::add_number(float v) { add(print_form(v)); }
void LineWriter::add_number(double v) { add(print_form(v)); }

QByteArray LineWriter::bytes() const {
    QByteArray out;
    for (const QString& line : lines_) {
        out += encode_cp932(line);
        out += "\r\n";
    }
    return out;
}

}  // namespace hm::text
