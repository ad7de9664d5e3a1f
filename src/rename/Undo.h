// SPDX-License-Identifier: GPL-3.0-or-later
// Undoing a renaming pass from its journal: every move that happened goes back, last first,
// without replacing anything, itself as a pass with a journal (so an undo can be undone).
#pragma once

#include "platform/WorkProgress.h"
#include "rename/JournalReader.h"
#include "rename/MoveLog.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class Journal;

// A move the undo made: the entry that was at `from` (where the pass had put it) is at `to`.
struct RestoredMove {
    int row = -1; // the row of the pass the move belonged to
    QString from;
    QString to;
};

// A move the undo left alone or that failed: the entry stays at `from`.
struct UndoProblem {
    int row = -1;
    QString from;
    QString to;
    QString reason;
    // Where the problem falls among the undo's moves: a failed move's index, or for a move the
    // plan left alone, the index the next move planned after it takes. Problems are told in
    // this order, as the undo met them.
    std::size_t order = 0;
};

// One of two equal files a move across file systems killed in its middle left: the copy beside
// its source (undoing the pass), or the source beside its copy (finishing an undo). `copy` is
// removed when it still has the recorded identity and its content equals `original`'s.
struct LeftCopy {
    QString copy;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t birth = 0;
    QString original;
};

struct UndoPlan {
    std::vector<PlannedMove> moves;  // in the order to run them
    std::vector<LeftCopy> copies;    // removed before the moves run
    QStringList partialCopies;       // hidden copies a killed pass may have left half made
    QStringList problems;            // one line per move left alone, with the reason
    std::vector<UndoProblem> failed; // the same moves
};

// Decides from what is on disk, walking the journal's moves from the last one back, which of
// them happened: the recorded identity (device, inode) found at the target (at the path it
// will have once the later moves are undone) means the move ran; found at the source, that it
// did not. Records of completed moves are not needed, so a pass cut short anywhere is undone
// as far as it went. A move whose file is at neither place, or whose old path is taken by
// another file since, is left alone and reported.
// passStarts: where the moves of each later pass begin when the journal's moves are those of
// several passes one after another (an interrupted undo and the pass that finished it).
// progress (when given) is told (0, moves) now and then while the disk is read, so a window stays
// responsive; a stop asked meanwhile is seen by the run that follows.
UndoPlan PlanUndo(const JournalContents& journal, const std::vector<std::size_t>& passStarts = {},
                  const WorkProgress* progress = nullptr);

// An undo that began and did not end (killed, or its machine went down): it is finished, not
// undone, when asked to undo it.
bool IsInterruptedUndo(const JournalContents& journal);

// What is left of an interrupted undo: its moves in order, those whose file is still at their
// source (the recorded identity there); a move whose file is at its target already ran.
UndoPlan PlanContinuation(const JournalContents& undo, const WorkProgress* progress = nullptr);

struct UndoReport {
    bool refused = false;   // nothing moved; message says why
    QString journal;        // the journal undone (or the interrupted undo continued)
    bool continued = false; // an interrupted undo was finished rather than undone
    QString undoJournal;    // the undo's own journal; empty when none was written
    int movedCount = 0;
    QStringList problems;               // moves left alone or failed, one line each
    std::vector<UndoProblem> failed;    // the same moves (not the journal's own failure)
    std::vector<RestoredMove> restored; // in the order they were made
    // The user stopped the undo: the moves in notTried were not tried, and the undo is one that
    // did not end, continued by the next undo of its pass.
    bool stopped = false;
    std::vector<UndoProblem> notTried;
    // Folders the pass made: removed once empty again, deepest first; kept when something else
    // is in them (each also a line of problems).
    QStringList removedFolders;
    QStringList keptFolders;
    QString message; // the closing text to show
};

// What the undo did with each row of the pass, in the order the undo met them: from where
// the entry was to where it is now (moved), or to where it was to go back (failed).
struct UndoRow {
    QString before;
    QString after;
    bool moved = false;
};
std::vector<UndoRow> UndoRows(const UndoReport& report);
// The same lines one after another, each handed to `line` as it is found, with the report's own
// texts: the rows of a large undo are written out without a second list of their paths.
using UndoRowSink = std::function<void(const QString& before, const QString& after, bool moved)>;
void ForEachUndoRow(const UndoReport& report, const UndoRowSink& line);

// Runs the planned moves in order, each only while its source is still the recorded file
// (device, inode and birth time) and without replacing anything, telling `log` (when given) of
// the plan and of each completed move, and `progress` (when given) after each move. A false
// answer from progress stops the moves once no file waits under a temporary name (a move
// marked toTemporary); the log is then told StopPass instead of EndPass.
UndoReport RunUndoMoves(const std::vector<PlannedMove>& moves, MoveLog* log,
                        const WorkProgress* progress = nullptr);

// Removes the folders a pass made (the folders of its journal), deepest first, each only when it
// is still the folder the pass made and empty: rmdir, never more. A folder the pass was killed
// while making (Started) goes only when it is a folder and empty, and is never reported.
void RemoveNewFolders(const std::vector<NewFolderRecord>& folders, UndoReport& report);

// Undoes the pass of the journal at path; of an interrupted undo, finishes that undo instead.
// Once every move is back, the folders the pass made are removed (RemoveNewFolders).
// The undo's own journal is written through newJournal (none when null); the undone journal is
// marked so the window no longer offers it. Undoing a pass that finished an interrupted undo
// undoes both, so the original pass is redone whole. An undo stopped through progress leaves
// its pass unmarked and is itself an interrupted undo, which the next undo finishes.
UndoReport UndoJournal(const QString& path, Journal* newJournal,
                       const WorkProgress* progress = nullptr);

// The journal of the latest pass in the folder; empty when there is none.
QString LastJournal(const QString& folder);

// The pass an undo typed in a folder means: the latest that moved something in `where` or
// beneath it (a source there).
struct UndoChoice {
    QString path;  // its journal; empty when no pass moved anything there
    QString error; // a journal on the way that could not be read: nothing is chosen past it
    JournalContents latestElsewhere; // the latest pass elsewhere (path empty when none)
};
UndoChoice ChooseJournalUnder(const QString& journalFolder, const QString& where);

// The latest journal of a pass that did not end, was not undone, is not running and was not
// declined at the window's question; empty when there is none.
QString FindUnfinishedJournal(const QString& folder);

// Texts the user reads.
QString UndoConfirmationText();
QString NoJournalText();
// No pass moved anything in `where`; the latest elsewhere, and the command that undoes it.
QString NoPassHereText(const QString& where, const JournalContents& elsewhere);
QString UnfinishedPassQuestion(const JournalContents& journal);
