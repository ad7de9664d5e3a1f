// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a pass's journal back: its plan, which moves it recorded as done, and its marks.
#pragma once

#include "rename/MoveLog.h"

#include <QString>
#include <cstdint>
#include <vector>

// One planned move as the journal holds it, with what the pass recorded of it.
struct JournalMove {
    PlannedMove move;
    bool crossesDevice = false; // the target lies on another file system: a new identity there
    bool recordedDone = false;  // a record says it completed (records lost in a crash say nothing)
    std::uint64_t doneDevice = 0; // for a move across file systems: the identity at the target
    std::uint64_t doneInode = 0;
    std::int64_t doneBirth = 0;
};

struct JournalContents {
    QString path;
    QString time; // UTC, as written: 2026-01-31T08:15:00.000000Z
    qint64 plannedCount = 0;
    QString folder; // the deepest folder holding every source
    QString undoOf; // the journal whose pass this pass undid; empty for a renaming pass
    std::vector<JournalMove> moves; // left empty when read for a listing
    bool planComplete = false;      // the whole plan reached the file: moves may have run
    bool finished = false;          // the pass ended (every move was attempted)
    qint64 doneCount = 0;           // moves recorded as done
    QString undoneBy;               // the journal of a later undo of this pass
    bool seen = false;              // the user declined to undo it when the window offered
};

// Reads the journal at path. withMoves false reads only what a listing shows. A torn last line
// (a pass killed while writing) is ignored. False with the reason for a file that is not a
// readable journal or whose plan is damaged.
bool ReadJournal(const QString& path, JournalContents& contents, QString& error,
                 bool withMoves = true);
