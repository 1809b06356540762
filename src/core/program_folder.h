#pragma once
// Where the program keeps its folders: data (the working files), files (saved weeks and
// exports) and help.

#include <QString>

namespace hm {

class ProgramFolder {
public:
    // A folder given outright (the --home option, tests).
    explicit ProgramFolder(QString root);

    // The executable's own folder when it can be written to; an installed copy falls back to
    // the per-user data folder.
    static ProgramFolder beside_program();
    // The same folder, left as it is: the batch commands that only read create nothing.
    static ProgramFolder beside_program_as_is();

    // The choice beside_program() makes for an executable in `exe_dir`: `user_dir` when that
    // folder may not be written, or when it is the bin folder of an installed copy (its help
    // under ../share/haremori5) — even root never keeps data in /usr/bin.
    static QString root_for(const QString& exe_dir, const QString& user_dir);

    const QString& root() const { return root_; }
    QString data() const { return root_ + "/data"; }
    QString files() const { return root_ + "/files"; }
    QString help() const { return root_ + "/help"; }
    // Where the help texts are read from: the program folder's own help when it exists, else
    // the help shipped beside the executable (a build tree, or share/haremori5/help of an
    // installed copy), so that a fresh program folder has its help without copying.
    QString help_folder() const;
    QString data_file(const QString& name) const { return data() + '/' + name; }
    // What a command that only reads says when the folder or its data folder is not there;
    // empty when both are.
    QString absent_text() const;

private:
    QString root_;
};

}  // namespace hm
