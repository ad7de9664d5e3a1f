// SPDX-License-Identifier: GPL-3.0-or-later
// Checking the whole proposal (proposed names and target folders) before anything moves.
#pragma once

#include <QString>

class FileList;

struct ProposalCheck {
    enum Kind { Ok, EmptyName, ParentFolderName, UnencodableName, DuplicateTarget };

    Kind kind = Ok;
    int row = -1;        // the first offending row
    int earlierRow = -1; // DuplicateTarget: the first row with the same target
    QString message;     // the text to show; empty when Ok

    bool IsOk() const { return kind == Ok; }
};

// Goes through the rows in order. The first row with an empty proposed name, with a ".."
// part in its proposed name (which would send the entry out of its target folder), whose target
// path (target folder + "/" + proposed name) cannot become file-system bytes (a lone surrogate
// that is no escaped byte, a U+0000), or whose target equals exactly the target of an earlier
// row, ends the check; only targets are compared, never the disk.
ProposalCheck CheckProposal(const FileList& list);

// The start of the refusal of a name with a ".." part; the target path follows it.
QString ParentFolderNameMessage();

// The start of the refusal of a target that cannot become bytes, naming the row (counted from
// 1); the target, shown with its escapes visible, follows it.
QString UnencodableNameMessage(int row);

// Shows a refused proposal in the list once its message has been seen: exactly the named
// rows end selected, the earlier of two holding the focus, and the (later) offending row is
// scrolled into view. Does nothing for an Ok check.
void MarkProposalProblem(FileList& list, const ProposalCheck& check);
