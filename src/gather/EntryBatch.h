// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of one adding operation, handed to the list in ascending path order.
#pragma once

#include "list/FileEntry.h"
#include "platform/PathInfo.h"

#include <QAnyStringView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

// A batch keeps each entry as its folder and name, and makes the entries only once they are in
// order: a walk of a hundred thousand files then joins no path and allocates nothing per file
// until the end, and the entries it makes lie in memory in the order the list reads them.
class EntryBatch {
public:
    // An entry by its whole path.
    void Insert(const QString& path, const PathInfo& info, int isDirectory);
    // An entry by its folder's path ending in '/' and its name. Entries of one folder given one
    // after another with the same folder text (the same data) keep that text once.
    void InsertInFolder(const QString& folder, QAnyStringView name, const PathInfo& info);
    size_t Size() const { return m_items.size(); }
    // The path of the entry inserted at `position` (counted from 0), before TakeOrdered.
    QString PathAt(size_t position) const;
    bool IsEmpty() const { return m_items.empty(); }

    // The entries in ascending CompareText order of their paths, a later entry in front of
    // earlier ones that compare equal to it. The batch is empty afterwards.
    std::vector<std::unique_ptr<FileEntry>> TakeOrdered();

private:
    // A batch of a million entries is held beside their sort keys and the entries made from
    // it, so an item is kept small: size and times, which most batches do not read, apart,
    // and names a byte per letter where they can be.
    struct Item {
        std::uint32_t folder;        // in m_folders
        std::uint32_t nameStart;     // from the folder's first name in m_names
        std::uint32_t nameSize : 30; // in bytes, or in UTF-16 units when wide
        std::uint32_t wide : 1;      // the name is kept as UTF-16 units
        std::uint32_t isDirectory : 1;
        // In m_times; kNoTimes when size and times were read and are 0, kTimesNotRead when
        // they were not read.
        std::uint32_t times;
        std::uint64_t device;
        std::uint64_t inode;
    };
    struct Times {
        std::uint64_t size;
        FileTicks creationTime;
        FileTicks lastWriteTime;
    };
    struct Folder {
        QString path;      // with its trailing '/', or empty for a path without one
        size_t namesStart; // where the names of its items begin in m_names
    };
    static constexpr std::uint32_t kNoTimes = UINT32_MAX;
    static constexpr std::uint32_t kTimesNotRead = UINT32_MAX - 1;

    void AddItem(QAnyStringView name, const PathInfo& info, int isDirectory);
    // Writes the item's path to out, which must hold PathSize(item) units.
    void WritePath(const Item& item, char16_t* out) const;
    size_t PathSize(const Item& item) const;
    std::unique_ptr<FileEntry> MakeEntry(const Item& item) const;

    std::vector<Folder> m_folders;
    // Every name: those within Latin-1 a byte per letter, the others as UTF-16.
    std::vector<char> m_names;
    std::vector<Times> m_times;
    std::vector<Item> m_items; // in insertion order
};
