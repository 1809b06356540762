/*
 * Finds the program folder and reports on it: root_for chooses between the executable's folder and
 * the per-user folder, beside_program creates that choice, and help_folder and absent_text look at
 * the disk again on every call.
 */
#include "core/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace hm {

// Cleaned once here, so root() and the data, files and help paths built on it carry no trailing
// slash and no resolvable "..".
ProgramFolder::ProgramFolder(QString root) : root_(QDir::cleanPath(std::move(root))) {}

QString ProgramFolder::root_for(const QString& exe_dir, const QString& user_dir) {
    const bool installed = QFileInfo(exe_dir + "/../share/haremori5/help").isDir();
    if (!installed && QFileInfo(exe_dir).isWritable()) return exe_dir;
    return user_dir;
}

ProgramFolder ProgramFolder::beside_program_as_is() {
    return ProgramFolder(
        root_for(QCoreApplication::applicationDirPath(),
                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

ProgramFolder ProgramFolder::beside_program() {
    ProgramFolder folder = beside_program_as_is();
    QDir().mkpath(folder.root());
    return folder;
}

QString ProgramFolder::absent_text() const {
    if (!QFileInfo(root_).isDir()) {
        return "the program folder " + QDir::toNativeSeparators(root_) + " does not exist";
    }
    if (!QFileInfo(data()).isDir()) {
        return "the program folder " + QDir::toNativeSeparators(root_) + " has no data folder (" +
               QDir::toNativeSeparators(data()) + ")";
    }
    return {};
}

QString ProgramFolder::help_folder() const {
    if (QFileInfo(help()).isDir()) return help();
    const QString exe = QCoreApplication::applicationDirPath();
    for (const QString& shipped : {exe + "/help", exe + "/../share/haremori5/help"}) {
        if (QFileInfo(shipped).isDir()) return QDir::cleanPath(shipped);
    }
    // When no help folder exists anywhere, the program folder's own help path is still returned,
    // and callers get a path that reads as missing.
    return help();
}

}  // namespace hm
