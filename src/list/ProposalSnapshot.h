// SPDX-License-Identifier: GPL-3.0-or-later
// The proposed names, target folders and name marks of every row, kept so that they can be put
// back.
#pragma once

#include "list/FileEntry.h"
#include "list/FileList.h"

#include <QString>
#include <vector>

// Taken before an operation is tried on the rows (a live preview), restored to undo the try.
class ProposalSnapshot {
public:
    explicit ProposalSnapshot(const FileList& list);

    // Writes the kept texts back where a row's texts differ, in one batch. Meant for the same
    // rows in the same order as when taken; rows beyond the kept ones are left alone.
    void Restore(FileList& list) const;

private:
    std::vector<FileList::KeptName> m_names;
    std::vector<QString> m_folders;
    std::vector<NameProblem> m_problems;
};
