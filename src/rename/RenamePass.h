// SPDX-License-Identifier: GPL-3.0-or-later
// The renaming pass: moving each row's entry to its checked target path, and what to report.
//
// Order of a whole run, as the window and the command-line tool perform it: ask
// RenameConfirmationText(); once confirmed, clear the list's selection (FileList::DeselectAll)
// so no old selection shows behind a validation message; CheckProposal; on a problem show its
// message, then MarkProposalProblem; otherwise RunRenamePass and show its message. Clearing
// the selection is the caller's step because it comes before validation and its message box;
// MarkProposalProblem and RunRenamePass clear it as well, so each ends in its documented state
// even for a caller without a view.
#pragma once

#include "platform/FileMove.h"
#include "platform/FolderMaker.h"
#include "platform/WorkProgress.h"
#include "rename/PathsBefore.h"
#include "rename/RenamePlan.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class FileList;
class ListedFolders;
class MoveLog;

struct RenameFailure {
    int row = -1;
    QString reason;  // why the row did not move, as the failure text gives it
    MoveResult move; // the failed step and its error (for a planned problem: its reason)
};

struct RenameReport {
    // Per failed row, in row order: "<current path> -> <target path> 변경 실패.\n", then the
    // reason on a line of its own.
    QString failureText;
    std::vector<RenameFailure> failures; // the same rows, in row order
    int movedCount = 0;
    int skippedCount = 0;    // target exactly equal to the current path
    QStringList madeFolders; // the folders the pass made, parents first
    // Each row's path before the pass, in row order: what a moved row was.
    PathsBefore pathsBefore;
    bool refused = false; // the move log refused the pass: nothing moved
    bool stopped = false; // the progress callback stopped the pass before its end
    // "파일 이름을 변경하였습니다." without failures, else failureText alone; then the count of
    // folders made (MadeFoldersText) when there are any.
    QString message;
};

// What a pass may be given besides the rows: a log told of every move (BeginPass with the
// whole ordered list before the first move, MoveDone after each, EndPass at the end unless
// BeginPass refused), and a progress callback told after each move whose false answer stops
// the pass once no file waits under a temporary name.
struct PassHooks {
    MoveLog* log = nullptr;
    const WorkProgress* progress = nullptr;
    // Missing target folders are made before the first move (RenamePlan::makeFolders).
    bool makeFolders = false;
    // What this run's walks saw of the folders they listed, for rows gathered moments ago
    // (CheckPlanOnDisk); null for rows that may be hours old.
    const ListedFolders* listed = nullptr;
};

// How a planned move went.
enum class MoveRun : std::uint8_t { NotRun, Done, Failed };

struct PlanRun {
    std::vector<MoveRun> moves; // one per plan.moves
    // The results of the moves that failed, in the order they ran: few, where a pass has a
    // million moves.
    std::vector<std::pair<std::size_t, MoveResult>> failures;
    std::vector<FolderMade> folders; // one per plan.newFolders
    bool refused = false;
    QString refusal; // the log's reason
    bool stopped = false;
    // Rows whose second hop (from a temporary name) failed: the file stays under that name.
    std::vector<int> leftAtTemporary;

    // The result of moves[index]: ok for a move done, the failure of one that failed.
    MoveResult ResultOf(std::size_t index) const;
};

// The closing line of a pass that made folders.
QString MadeFoldersText(qsizetype count);

// The question asked before anything is renamed.
QString RenameConfirmationText();

// Runs the ordered moves of an ordered plan and nothing else: the plan's new folders are made
// first (a row whose folder could not be made does not move); before each move the source
// must still be the file the plan names (device and inode), and a row whose first move failed
// makes no further move.
PlanRun ExecutePlan(const RenamePlan& plan, const PassHooks& hooks = {});

// Moves every row that the plan lets move to its target (target folder + "/" + proposed name;
// the rows must have passed CheckProposal as they stand), in an order that frees each target
// before it is used and never replaces a file. A target exactly equal to the current path is
// skipped; a change of case alone is a real move. A moved row takes its new path,
// names, folder and icon (the path column only when columnBits shows it); a row inside a
// folder that moved follows it; a row that cannot move or whose move failed keeps its
// proposal and is reported with its reason, and the pass goes on. Leaves no row selected.
// `sources` says whether the rows are read again before the first move (CheckPlanOnDisk).
RenameReport RunRenamePass(FileList& list, std::uint32_t columnBits, const PassHooks& hooks = {},
                           SourceCheck sources = SourceCheck::BeforePass);
