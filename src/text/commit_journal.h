#pragma once
// The journal that makes a write of several files one step, also across a crash.
//
// Every new file is first written and synced under a temporary name beside its target. Before
// the first of them is renamed into place, a small journal naming every pair (and the hash of
// the new bytes) is written and synced in the set's folder; it is removed once all are renamed
// and the folder is synced. A program that dies between the renames leaves the journal behind:
// the next start that owns the folder finishes the renames it names, so that the set is wholly
// new, or, when the set can no longer be completed, drops the journal and the temporaries. A
// journal that was never written leaves only temporaries, which are removed, and the set is
// wholly old.

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace hm::text {

inline const QString kJournalName = QStringLiteral("haremori5.journal");

struct JournalEntry {
    QByteArray temp;    // the temporary file (native path)
    QByteArray target;  // the file it replaces (native path)
    QByteArray hash;    // SHA-256 of the new bytes, hex
};

QByteArray content_hash(const QByteArray& bytes);

// The temporary name beside `target` that a write uses: ".NAME.XXXXXXXX.tmp" (8 hex digits).
bool is_temporary_of(const QByteArray& file_name, const QByteArray& target_name);
// Any temporary of the program's naming.
bool is_program_temporary(const QByteArray& file_name);

// Writes and syncs the journal in `folder` (atomically: a journal is whole or absent).
bool write_journal(const QString& folder, const std::vector<JournalEntry>& entries);
// Removes the journal once its renames are done, and syncs the folder.
void remove_journal(const QString& folder);

// Something is at the journal's path: a commit was cut short and not yet finished.
bool journal_pending(const QString& folder);

enum class Recovery {
    Nothing,    // no journal
    Finished,   // every rename done: the set is the new one
    Discarded,  // the set could not be completed; its temporaries are gone
    Failed,     // the renames could not be done here (a read-only folder); the journal stays
};

// Finishes or drops a journal left in `folder`. Only for the copy that owns the folder.
Recovery finish_commit(const QString& folder);

// Removes the program's own temporary files in `folder`: regular files of its naming only,
// never through a link. Returns how many were removed.
int remove_stale_temporaries(const QString& folder);
// The same for the temporaries of one target only, before it is written again.
void remove_stale_temporaries_of(const QByteArray& target);

namespace testing {
// Called before each rename of a journalled commit with the number of files renamed so far,
// and once more after the last one (before the journal is removed). Tests kill a child process
// there. Empty when no test asks for it.
void set_rename_hook(std::function<void(int)> hook);
}  // namespace testing

// The hook, for the writer.
void run_rename_hook(int renamed);

}  // namespace hm::text
