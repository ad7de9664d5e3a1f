// SPDX-License-Identifier: GPL-3.0-or-later
// The renaming plan: each row's state and problem, and the order of the moves on disk.
//
// A plan is built in stages, each callable on its own: BuildRenamePlan reads the rows and
// finds what the list alone shows (empty names, duplicates, names too long...);
// CheckPlanOnDisk adds what only the disk shows (a missing source or target folder, a target
// already there); OrderPlan puts the moves in an order that frees every target before it is
// used. Every target path is read as the disk stands before the pass: a target inside a
// folder that the same pass renames ends inside that folder under its new name.
#pragma once

#include "list/FileEntry.h"
#include "rename/MoveLog.h"
#include "rename/SplitPath.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class FileList;
class ListedFolders;

enum class RowState : std::uint8_t { Unchanged, Moves, Problem };

enum class RowProblem : std::uint8_t {
    None,
    EmptyName,       // the proposed name is empty
    ParentPart,      // the proposed name has a ".." part
    DuplicateTarget, // another row has the same target
    NameTooLong,     // a part of the name is longer than a file system allows
    EmptyPart,       // the name ends in '/' or has an empty part, so no name remains
    IntoItself,      // a folder's target lies inside that folder
    ListedTwice,     // an earlier row already names the same file
    SourceGone,      // nothing is at the row's path any more
    SourceChanged,   // another file is at the row's path than the one gathered
    FolderMissing,   // the target folder does not exist
    TargetExists,    // the target exists and is not moved away by the pass
    TargetHeld,      // the target is a listed file or folder that does not move
    Unordered,       // no order of the moves lets this row move (folders into each other)
    PathTooLong,     // the source or target path is longer than the system takes (ENAMETOOLONG)
    RegexLimit,      // a regular expression reached the engine's limit on this row's name
    NewFolderTarget, // the target is a folder the pass is to make for other rows
};

// How a plan's sources are read before a pass.
enum class SourceCheck {
    // Each moving row's source is read now, and a file gone or replaced is a problem shown
    // before the first move: rows that may be hours old.
    BeforePass,
    // Rows read in this same run: the identity check just before each move fails a row whose
    // file went or was replaced since, so only rows without a known identity are read now.
    AtMove,
};

struct PlanRow {
    QString source; // the row's entry path
    // The target is folder + "/" + name. Both texts are the list's own (its folder text, kept
    // once per folder, and the row's proposed name), shared rather than joined: a million rows
    // keep no second text of their targets, which are made one at a time where a path is used.
    QString folder;
    QString name;             // may hold '/' to reach a subfolder
    std::uint64_t device = 0; // identity of the entry (0, 0: not known)
    std::uint64_t inode = 0;
    int holder = -1; // the row whose source is exactly this row's target, or -1
    bool isDirectory = false;
    NameProblem nameProblem = NameProblem::None; // what a name operation could not do
    RowState state = RowState::Unchanged;
    RowProblem problem = RowProblem::None;

    QStringView Name() const { return name; }
    SplitPath TargetPieces() const { return SplitPath::Join(folder, name); }
    // The target path as one text, made on each call.
    QString Target() const { return TargetPieces().ToString(); }
};

// A move of the pass as the plan keeps it: its paths are its row's source and target, but for
// the hop to or from the temporary name of a row that steps aside (MoveList gives them whole).
// The temporary index and its flag share a word: a pass keeps a million of these.
struct PlanMove {
    int row = -1;
    int temporary : 31 = -1;      // index in RenamePlan::temporaries, or -1
    bool toTemporary : 1 = false; // the hop to that name; otherwise the one from it
};

struct RenamePlan {
    std::vector<PlanRow> rows;   // one per list row, in row order
    std::vector<PlanMove> moves; // after OrderPlan: the moves in the order they run
    // The temporary paths of the few rows that step aside to open a cycle.
    std::vector<QString> temporaries;
    int problemCount = 0; // rows with a problem
    // Set before CheckPlanOnDisk: a target folder that does not exist is made by the pass,
    // rather than being the row's problem.
    bool makeFolders = false;
    // After CheckPlanOnDisk (with makeFolders): the folders the pass makes before its first
    // move, each once, every folder before the folders inside it; only those that a row still
    // moving needs.
    std::vector<QString> newFolders;
    // Folders missing on disk that the pass could make, found by CheckPlanOnDisk.
    QSet<QString> makeableFolders;
    // Each row's birth time as CheckPlanOnDisk read it (0: not read or not kept); empty while
    // none was read, as for rows that are read only just before their moves.
    std::vector<std::int64_t> births;

    std::int64_t BirthOf(std::size_t row) const { return births.empty() ? 0 : births[row]; }
    void SetBirth(std::size_t row, std::int64_t birth) {
        if (births.empty() && birth != 0)
            births.assign(rows.size(), 0);
        if (!births.empty())
            births[row] = birth;
    }
};

// The text that tells the user why a row cannot move.
QString ProblemReason(RowProblem problem);

// Every row's source and target, unchanged rows told from moving ones, and the problems the
// list alone shows. Duplicates follow the rule of CheckProposal, and every row sharing a
// target is marked. Reads no disk.
RenamePlan BuildRenamePlan(const FileList& list);
// The same from rows already read (source, target folder and name, identity, directory flag).
RenamePlan BuildRenamePlan(std::vector<PlanRow> rows);
// A list row as a plan reads it (source, target folder, proposed name, identity, directory
// flag), its texts shared with the list.
PlanRow ReadPlanRow(const FileList& list, int row);

// The plan of only those rows that a plan of the whole list could mark: a row is left out when
// it stays where it is, its name passes, and no other row has its path as source or target,
// since it then stays Unchanged and changes nothing for the other rows. The rows kept get the
// states and problems BuildRenamePlan(list) gives them, and once checked on disk and ordered,
// those the whole plan gets. listRows receives the list row of each plan row, ascending. A
// preview of a large list that moves few rows then holds a plan of those rows alone.
RenamePlan BuildListPlanOfInvolvedRows(const FileList& list, std::vector<int>& listRows);
// The same, checked on disk (its sources read as `sources` says, missing target folders made
// when makeFolders) and ordered.
RenamePlan BuildRenamePlanOfInvolvedRows(const FileList& list, std::vector<int>& listRows,
                                         SourceCheck sources = SourceCheck::BeforePass,
                                         bool makeFolders = false);

// Adds what the disk shows for every row that would move. With plan.makeFolders a missing
// target folder whose nearest existing ancestor is a folder is no problem: it and the missing
// folders above it go to plan.newFolders, and a row whose target is one of them cannot move.
// Touches no widget and no list, so it may run off the interface thread on a copy of the plan.
// When `stop` (if given) returns true, which it is asked every few hundred rows, the check ends
// at once and returns false: the plan is then half checked and good for nothing.
// `listed` (if given) holds what this run's walks saw moments ago: a target in a folder whose
// every entry became a row is taken only by a row's source, which the plan knows, so that folder
// is not looked at again; the move, which never replaces, fails a row whose name was taken since.
bool CheckPlanOnDisk(RenamePlan& plan, const std::function<bool()>& stop = {},
                     SourceCheck sources = SourceCheck::BeforePass,
                     const ListedFolders* listed = nullptr);

// Orders the moves of the rows that move: a row whose target is another row's source waits
// for that row; rows and targets inside a folder that moves go before that folder; a cycle
// (or a file taking the name of the folder it is in) is opened by moving one of its rows to a
// temporary name in its target's folder first. Among
// moves free to go, row order decides. Rows that no order can move become problems. Fills
// plan.moves.
void OrderPlan(RenamePlan& plan);

// The hidden name a cycle's row waits under during a pass; it says what it is, so a copy left
// by a killed run can be recognised.
QString TemporaryNamePrefix();
