// SPDX-License-Identifier: GPL-3.0-or-later
// Undoing a renaming pass from its journal: every move that happened goes back, last first,
// without replacing anything, itself as a pass with a journal (so an undo can be undone).
#pragma once

#include "rename/JournalReader.h"
#include "rename/MoveLog.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class Journal;

// A move the undo made: the entry that was at `from` (where the pass had put it) is at `to`.
struct RestoredMove {
    int row = -1; // the row of the pass the move belonged to
    QString from;
    QString to;
};

struct UndoPlan {
    std::vector<PlannedMove> moves; // in the order to run them
    QStringList problems;           // one line per move left alone, with the reason
};

// Decides from what is on disk, walking the journal's moves from the last one back, which of
// them happened: the recorded identity (device, inode) found at the target (at the path it
// will have once the later moves are undone) means the move ran; found at the source, that it
// did not. Records of completed moves are not needed, so a pass cut short anywhere is undone
// as far as it went. A move whose file is at neither place, or whose old path is taken by
// another file since, is left alone and reported.
UndoPlan PlanUndo(const JournalContents& journal);

struct UndoReport {
    bool refused = false; // nothing moved; message says why
    QString journal;      // the journal undone
    QString undoJournal;  // the undo's own journal; empty when none was written
    int movedCount = 0;
    QStringList problems;               // moves left alone or failed, one line each
    std::vector<RestoredMove> restored; // in the order they were made
    QString message;                    // the closing text to show
};

// Runs the planned moves in order, each only while its source is still the recorded file
// (device, inode and birth time) and without replacing anything, telling `log` (when given) of
// the plan and of each completed move.
UndoReport RunUndoMoves(const std::vector<PlannedMove>& moves, MoveLog* log);

// Undoes the pass of the journal at path. The undo's own journal is written through newJournal
// (none when null); the undone journal is marked so the window no longer offers it.
UndoReport UndoJournal(const QString& path, Journal* newJournal);

// The journal of the latest pass in the folder; empty when there is none.
QString LastJournal(const QString& folder);

// The latest journal of a pass that did not end, was not undone, is not running and was not
// declined at the window's question; empty when there is none.
QString FindUnfinishedJournal(const QString& folder);

// Texts the user reads.
QString UndoConfirmationText();
QString NoJournalText();
QString UnfinishedPassQuestion(const JournalContents& journal);
