// SPDX-License-Identifier: GPL-3.0-or-later
// The row pass that the stem operations share: split, edit the stem, join, write back.
#pragma once

#include "list/Columns.h"
#include "list/FileList.h"
#include "ops/NameParts.h"

// Rewrites every row's proposed name in one batch, in row order, whether it changed or not;
// `edit(row, parts)` changes the parts of the row's name (normally only the stem). The row
// count is read again before each row. Returns how many names came out different. The edit
// must leave the row's texts alone: the old name is read in place, not copied.
template <typename Edit> int RewriteEveryStem(FileList& list, Edit&& edit) {
    int changed = 0;
    FileList::Batch batch(list);
    for (int row = 0; row < list.RowCount(); ++row) {
        const QStringView old = list.TextView(row, COL_NEW);
        const FileEntry* entry = list.ItemData(row);
        ProposedNameParts parts = SplitProposedName(old, entry ? entry->isDirectory : 0);
        edit(row, parts);
        QString name = parts.Join();
        if (name != old)
            ++changed;
        list.SetText(row, COL_NEW, name);
    }
    return changed;
}
