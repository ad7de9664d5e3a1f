// SPDX-License-Identifier: GPL-3.0-or-later
// What the last --apply did with each row, found again for the list printed at the end.
#pragma once

#include <QHash>
#include <QString>
#include <cstddef>
#include <vector>

struct FileEntry;

// What the last --apply did with a row.
enum class RowOutcome { Moved, Unchanged, Failed };

// What the last --apply did with a row, and the path the row had before it.
struct RowResult {
    RowOutcome outcome = RowOutcome::Unchanged;
    QString before;
};

// The results in the order the list had just after the pass. Printing walks the list in its
// order, which is that order unless a later step sorted the rows or added some among them: a row
// still at its place is found by its number, any other by its entry (a row the pass never saw
// has none).
class PassOutcomes {
public:
    void Clear();
    void Reserve(std::size_t rows);
    // The next row's result, rows in list order from the first.
    void Add(const FileEntry* entry, RowOutcome outcome, QString before);
    // The result of the row at `row` now, whose entry is `entry`; null for a row not in the pass.
    const RowResult* Find(int row, const FileEntry* entry) const;

private:
    std::vector<const FileEntry*> m_entries;
    std::vector<RowResult> m_results;
    // Each entry's place, made the first time a row is not found at its own.
    mutable QHash<const FileEntry*, std::size_t> m_places;
};
