/*
 * Builds a throw-away program folder in a temporary directory for one test, fills its data
 * subfolder with exact bytes, CP932 lines or a copied fixture set, and reads files back. Each
 * writer creates the data folder first, so a test may call put, put_lines or copy_fixture without
 * make_data. Failures throw std::runtime_error, except get, which returns an empty array when the
 * file cannot be opened.
 */
#include "support/test_folder.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "text/text_codec.h"

namespace hm::test {

TestFolder::TestFolder() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
}

void TestFolder::make_data() { QDir().mkpath(data()); }

void TestFolder::put(const QString& name, const QByteArray& bytes) {
    make_data();
    QFile f(data_file(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write fixture");
    }
}

void TestFolder::put_lines(const QString& name, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += text::encode_cp932(line) + "\r\n";
    put(name, bytes);
}

QString fixture_root() {
    // A copy of the tests run as another user finds its fixtures where they were copied.
    const QString moved = qEnvironmentVariable("HM_TEST_DATA");
    return moved.isEmpty() ? QStringLiteral(HM_TEST_DATA) : moved;
}

void TestFolder::copy_fixture(const QString& fixture) {
    make_data();
    const QDir src(fixture_root() + '/' + fixture);
    if (!src.exists()) throw std::runtime_error("missing fixture");
    for (const QString& name : src.entryList(QDir::Files)) {
        // QFile::copy does not overwrite an existing file, so the old one is removed first and a
        // fixture copied after a put replaces it.
        QFile::remove(data_file(name));
        QFile::copy(src.filePath(name), data_file(name));
    }
}

QByteArray TestFolder::get(const QString& name) const {
    QFile f(data_file(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QStringList cp932_lines(const QByteArray& bytes) {
    QStringList lines = text::decode_cp932(bytes).split("\r\n");
    // Text ending in CR LF splits with an empty last element: "a\r\nb\r\n" gives "a", "b", "", and
    // the empty one is dropped.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace hm::test
