#include "core/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace hm {

ProgramFolder::ProgramFolder(QString root) : root_(QDir::cleanPath(std::move(root))) {}

ProgramFolder ProgramFolder::beside_program() {
    const QString own = QCoreApplication::applicationDirPath();
    if (QFileInfo(own).isWritable()) return ProgramFolder(own);
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(user);
    return ProgramFolder(user);
}

QString ProgramFolder::help_folder() const {
    if (QFileInfo(help()).isDir()) return help();
    const QString exe = QCoreApplication::applicationDirPath();
    for (const QString& shipped : {exe + "/help", exe + "/../share/haremori5/help"}) {
        if (QFileInfo(shipped).isDir()) return QDir::cleanPath(shipped);
    }
    return help();
}

}  // namespace hm
