// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of one adding operation, handed to the list in ascending path order.
#pragma once

#include "list/FileEntry.h"

#include <memory>
#include <vector>

class EntryBatch {
public:
    void Insert(std::unique_ptr<FileEntry> entry) { m_entries.push_back(std::move(entry)); }
    size_t Size() const { return m_entries.size(); }
    // The path of the entry inserted at `position` (counted from 0), before TakeOrdered.
    const QString& PathAt(size_t position) const { return m_entries[position]->path; }
    bool IsEmpty() const { return m_entries.empty(); }

    // The entries in ascending CompareText order of their paths, a later entry in front of
    // earlier ones that compare equal to it. The batch is empty afterwards.
    std::vector<std::unique_ptr<FileEntry>> TakeOrdered();

private:
    std::vector<std::unique_ptr<FileEntry>> m_entries; // in insertion order
};
