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

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class FileList;

struct RenameFailure {
    int row = -1;
    MoveResult move; // why the move failed; not part of the failure text
};

struct RenameReport {
    QString failureText; // one "<current path> -> <target path> 변경 실패.\n" per failed row
    std::vector<RenameFailure> failures; // the same rows, in row order
    int movedCount = 0;
    int skippedCount = 0; // target exactly equal to the current path
    QString message; // "파일 이름을 변경하였습니다." without failures, else failureText alone
};

// The question asked before anything is renamed.
QString RenameConfirmationText();

// Moves each row's entry, in row order, to targets[row] (the targets of a passed
// CheckProposal on the list as it stands). A target exactly equal to the current path is
// skipped; a change of case alone is a real move, carried out without replacing anything. A moved
// row takes its new path, names, folder and icon (the path column only when columnBits shows it); a
// failed row stays exactly as it was and the pass goes on. Leaves no row selected.
RenameReport RunRenamePass(FileList& list, const QStringList& targets, std::uint32_t columnBits);
