// SPDX-License-Identifier: GPL-3.0-or-later
// Running brevolium-cli's steps on a list through the core functions the window calls.
#pragma once

#include "cli/CliArguments.h"
#include "cli/CliOutput.h"
#include "rename/Undo.h"

#include <QString>

class FileList;
class TerminalProgress;

enum CliExitCode : int {
    CLI_EXIT_OK = 0,
    // A refused proposal or parameter, a failed move, or a path that could not be read
    CLI_EXIT_REFUSED = 1,
    CLI_EXIT_USAGE = 2,
};

struct CliOutcome {
    int exitCode = CLI_EXIT_OK;
    // For standard error, in the order things happened: the closing message of --apply,
    // every path left out, the message that stopped the run or a usage error's reason.
    QString error;
    // For standard output, instead of the list: what --journals lists.
    QString output;
    // For standard output after an undo, instead of the list: what it did, a line a row
    // (WriteUndoRows).
    UndoReport undo;
    // The list is printed after a run that ended, was stopped by failed moves (so the rows
    // that did move are known) or by a refused pass (as the preview shows it); another refusal
    // prints nothing.
    bool printList = true;
    bool applied = false; // an --apply ran its pass: the list shows outcomes
    // What the last pass did with each row, and the row's path before it.
    PassOutcomes outcomes;
    // A refused pass: the list rows that cannot move, ascending.
    std::vector<int> problemRows;
};

// Runs the steps in order on the list and stops at the first one that fails, so nothing after
// it runs (a later --apply renames nothing). A path that cannot be read is reported and left
// out; the run goes on and ends with CLI_EXIT_REFUSED.
// Each --apply writes a journal to journalFolder first, or none when it is empty, and makes the
// missing target folders first when makeFolders. Gathering and passes show their progress on
// `progress` when given.
CliOutcome RunCliSteps(FileList& list, const std::vector<CliStep>& steps,
                       const QString& journalFolder = QString(),
                       TerminalProgress* progress = nullptr, bool makeFolders = false);

// --undo: undoes the pass of the journal `file`, or when file is empty the latest pass in
// journalFolder that moved something in the folder `where` or beneath it (the latest
// elsewhere is named, not undone). An interrupted undo is finished. Each row the undo
// touched goes to output as a pass prints it: path before, TAB, path after, TAB, outcome.
// The undo writes its own journal to journalFolder unless withJournal is false, and shows its
// progress on `progress` when given.
CliOutcome RunCliUndo(const QString& file, const QString& journalFolder, bool withJournal,
                      const QString& where, TerminalProgress* progress = nullptr);

// --journals: one line per journal in journalFolder, oldest first: local time, TAB, moves
// done/planned, TAB, folder, TAB, state, TAB, the journal's path.
CliOutcome ListCliJournals(const QString& journalFolder);

// Without --apply among the steps: one line per row that the pass could not move, as the
// window marks it (the entry's full path, a TAB, its target path, a TAB, the reason, each
// field escaped as the list is); empty when every row could move, and always with --apply.
// The lines, and the list rows they are about, ascending. With makeFolders a missing target
// folder is no problem; the folders the pass would make are named in newFolders, one line each
// (parents first), for standard error.
struct PlanProblems {
    QString lines;
    std::vector<int> rows;
    QString newFolders;
};
PlanProblems FindPreviewProblems(const FileList& list, const std::vector<CliStep>& steps,
                                 bool makeFolders = false);
// The same for the list as it stands, whatever the steps.
PlanProblems FindPlanProblems(const FileList& list, bool makeFolders = false);
