// Running brevolium-cli's steps on a list through the core functions the window calls.
#pragma once

#include "cli/CliArguments.h"

#include <QString>

class FileList;

enum CliExitCode : int {
    CLI_EXIT_OK = 0,
    CLI_EXIT_REFUSED = 1, // a refused proposal or parameter, or a failed move
    CLI_EXIT_USAGE = 2,
};

struct CliOutcome {
    int exitCode = CLI_EXIT_OK;
    QString output; // for standard output before the list: the closing messages of --apply
    QString error;  // for standard error: the program's message, or a usage error's reason
};

// Runs the steps in order on the list and stops at the first one that fails, so nothing after
// it runs (a later --apply renames nothing). Each --apply writes a journal to journalFolder
// first, or none when it is empty.
CliOutcome RunCliSteps(FileList& list, const std::vector<CliStep>& steps,
                       const QString& journalFolder = QString());

// --undo: undoes the pass of the journal `file`, or the latest in journalFolder when file is
// empty. The undo writes its own journal to journalFolder unless withJournal is false.
CliOutcome RunCliUndo(const QString& file, const QString& journalFolder, bool withJournal);

// --journals: one line per journal in journalFolder, oldest first: local time, TAB, moves
// done/planned, TAB, folder, TAB, state, TAB, the journal's path.
CliOutcome ListCliJournals(const QString& journalFolder);

// One line per row: the entry's full path, a TAB, its target path.
QString FormatListLines(const FileList& list);

// Without --apply among the steps: one line per row that the pass could not move, as the
// window marks it (the entry's full path, a TAB, its target path, a TAB, the reason); empty
// when every row could move, and always with --apply.
QString FormatPreviewProblems(const FileList& list, const std::vector<CliStep>& steps);
