#pragma once
// A throw-away program folder for one test, with the working files written as bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace hm::test {

class TestFolder {
public:
    TestFolder();
    QString root() const { return dir_.path(); }
    QString data() const { return dir_.path() + "/data"; }
    QString data_file(const QString& name) const { return data() + '/' + name; }

    // Creates the data folder.
    void make_data();
    // Writes data/<name> with these exact bytes.
    void put(const QString& name, const QByteArray& bytes);
    // Writes data/<name> as CP932 lines, each followed by CR LF.
    void put_lines(const QString& name, const QStringList& lines);
    // Copies a fixture folder from tests/data/<fixture> into data/.
    void copy_fixture(const QString& fixture);
    QByteArray get(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// The folder tests/data, or the copy named by HM_TEST_DATA when the tests run from a copy.
QString fixture_root();

// Lines of a file, split at CR LF.
QStringList cp932_lines(const QByteArray& bytes);

}  // namespace hm::test
