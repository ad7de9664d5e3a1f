// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/ProposalSnapshot.h"

#include "list/Columns.h"
#include "list/FileList.h"

#include <algorithm>

// Each row's kept proposed name, folder text and name mark go in row order, so index k of each of
// the three vectors belongs to row k.
ProposalSnapshot::ProposalSnapshot(const FileList& list) {
    const auto count = static_cast<size_t>(list.RowCount());
    m_names.reserve(count);
    m_folders.reserve(count);
    m_problems.reserve(count);
    // Copies share the texts' storage, so keeping 100,000 rows costs only the vectors.
    for (int row = 0; row < list.RowCount(); ++row) {
        m_names.push_back(list.KeepProposedName(row));
        m_folders.push_back(list.Text(row, COL_FOLDER));
        m_problems.push_back(list.NameProblemOf(row));
    }
}

void ProposalSnapshot::Restore(FileList& list) const {
    FileList::Batch batch(list);
    // The shorter of the two counts bounds the loop: with five rows kept and three rows now, only
    // rows 0 to 2 are written, and no index passes either end.
    const int rows = std::min(list.RowCount(), static_cast<int>(m_names.size()));
    for (int row = 0; row < rows; ++row) {
        const auto kept = static_cast<size_t>(row);
        list.RestoreProposedName(row, m_names[kept]);
        // The folder text is set only when it differs, so a row whose folder is unchanged gets no
        // SetText call.
        if (list.Text(row, COL_FOLDER) != m_folders[kept])
            list.SetText(row, COL_FOLDER, m_folders[kept]);
        list.SetNameProblem(row, m_problems[kept]);
    }
}
