#pragma once
// What the program and its two modules share when they start: the program folder chosen from
// --home, and the messages written to standard error.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdio>

#include "core/program_folder.h"

namespace hm::app {

enum class FolderUse { Create, AsIs };

// The program folder: `home` when given, else the folder beside the program, created only
// when `use` says so (the commands that only read create nothing).
inline ProgramFolder program_folder(const QString& home, FolderUse use) {
    if (!home.isEmpty()) return ProgramFolder(QFileInfo(home).absoluteFilePath());
    return use == FolderUse::Create ? ProgramFolder::beside_program()
                                    : ProgramFolder::beside_program_as_is();
}

inline void print_err(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace hm::app
