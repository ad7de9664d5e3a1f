// SPDX-License-Identifier: GPL-3.0-or-later
// What the last --apply did with each row, found again for the list printed at the end.
#pragma once

#include "rename/PathsBefore.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

struct FileEntry;

// What the last --apply did with a row.
enum class RowOutcome : std::uint8_t { Moved, Unchanged, Failed };

// The results in the order the list had just after the pass. Printing walks the list in its
// order, which is that order unless a later step sorted the rows or added some among them: a row
// still at its place is found by its number, any other by its entry (a row the pass never saw
// has none). The paths before the pass are the pass's own, folders and names in one text: a
// million rows keep nine bytes each besides, and no old path as a text of its own.
class PassOutcomes {
public:
    void Clear();
    // The pass's rows in list order: an entry and an outcome for each, and their paths before the
    // pass, taken rather than copied (a path for every row at least).
    void Assign(std::vector<const FileEntry*> entries, std::vector<RowOutcome> outcomes,
                PathsBefore before);
    // The place in the pass of the row at `row` now, whose entry is `entry`; -1 for a row not in
    // the pass.
    int Find(int row, const FileEntry* entry) const;
    RowOutcome Outcome(int place) const { return m_outcomes[static_cast<std::size_t>(place)]; }
    // The path before the pass in pieces, viewing texts held here.
    SplitPath Before(int place) const { return m_before.Pieces(static_cast<std::size_t>(place)); }

private:
    std::vector<const FileEntry*> m_entries;
    std::vector<RowOutcome> m_outcomes;
    PathsBefore m_before;
    // Each entry's place, made the first time a row is not found at its own.
    mutable QHash<const FileEntry*, std::size_t> m_places;
};
