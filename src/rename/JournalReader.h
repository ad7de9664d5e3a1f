// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a pass's journal back: its plan, which moves it recorded as done, and its marks.
#pragma once

#include "rename/MoveLog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

// A journal larger than this is refused rather than read: the plan of a million moves with
// long paths takes a few hundred megabytes.
inline constexpr qint64 kJournalSizeLimit = qint64{1} << 31;

// One planned move as the journal holds it, with what the pass recorded of it.
struct JournalMove {
    PlannedMove move;
    bool crossesDevice = false; // the target lies on another file system: a new identity there
    bool recordedDone = false;  // a record says it completed (records lost in a crash say nothing)
    bool copyRecorded = false;  // the copy's identity below is on record (a move across file
                                // systems); beside the other flags, so each move takes less room
    // The identity at the target when the move was done: for a move across file systems the
    // copy's; for a rename, the file's birth time where the plan had none.
    std::uint64_t doneDevice = 0;
    std::uint64_t doneInode = 0;
    std::int64_t doneBirth = 0;
    // Steps of a move across file systems on record: hidden copies that were about to be made,
    // the copy's identity (copyRecorded: in doneDevice, doneInode, doneBirth, recorded before it
    // took the target's name), and the hidden name the source was about to take.
    const QStringList& PartialCopies() const;
    const QString& HiddenSource() const;
    void AddPartialCopy(const QString& path);
    void SetHiddenSource(const QString& path);

    JournalMove() = default;
    JournalMove(const JournalMove& other);
    JournalMove& operator=(const JournalMove& other);
    JournalMove(JournalMove&&) noexcept = default;
    JournalMove& operator=(JournalMove&&) noexcept = default;

private:
    // Only a move across file systems has any: the others, nearly all, keep one pointer.
    struct CrossSteps {
        QStringList partialCopies;
        QString hiddenSource;
    };
    CrossSteps& Steps();
    std::unique_ptr<CrossSteps> m_steps;
};

// A folder the pass was to make before its first move, with what the pass recorded of it.
struct NewFolderRecord {
    enum class Outcome {
        NotRecorded, // no record: the pass never came to it
        Started,     // about to be made when the pass was killed: made or not, unknown
        Made,        // the pass made it, with this identity
        NotMade,     // there already (someone else's), or it could not be made
    };
    QString path;
    Outcome outcome = Outcome::NotRecorded;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t birth = 0;
};

struct JournalContents {
    QString path;
    int version = 0;
    QString time; // UTC, as written: 2026-01-31T08:15:00.000000Z
    qint64 plannedCount = 0;
    QString folder;    // the deepest folder holding every source
    QString undoOf;    // the journal whose pass this pass undid; empty for a renaming pass
    QString continues; // the interrupted undo this pass finished; empty for others
    std::vector<JournalMove> moves;          // left empty when read for a listing
    std::vector<NewFolderRecord> newFolders; // parents first, as the pass made them
    bool planComplete = false;               // the whole plan reached the file: moves may have run
    bool finished = false;                   // the pass ended (every move was attempted)
    qint64 doneCount = 0;                    // moves recorded as done
    QString undoneBy;    // the journal of a later undo of this pass ("-" without one)
    QString continuedBy; // the journal of a later pass that finished this undo
    bool seen = false;   // the user declined to undo it when the window offered
};

// Opens the journal at path for reading. Refused at once, with the reason, is what no journal
// of this user is: anything but a regular file (a named pipe, a device, a link to one), a file
// of another user or one that others may write, a file over the size limit. Returns the open
// descriptor (the caller closes it) and its size, or -1.
int OpenJournalFile(const QString& path, qint64& size, QString& error);

// Reads the journal's bytes: every line must be one the program writes, in the order it writes
// them. The plan is whole or the journal is refused (damaged, cut short, of an unknown
// version), with a message naming path and the first line that could not be read. After the
// plan, a last line cut short (a pass killed while writing it) is ignored. withMoves false
// keeps no moves (a listing).
bool ParseJournal(const QByteArray& bytes, const QString& path, JournalContents& contents,
                  QString& error, bool withMoves = true);

// Opens (OpenJournalFile) and parses the journal at path. withMoves false reads only what a
// listing shows, and of a large journal only its head and tail.
bool ReadJournal(const QString& path, JournalContents& contents, QString& error,
                 bool withMoves = true);
// The same from a descriptor OpenJournalFile gave.
bool ReadJournalFrom(int fd, qint64 size, const QString& path, JournalContents& contents,
                     QString& error, bool withMoves = true);
