// SPDX-License-Identifier: GPL-3.0-or-later
#include "gather/EntryBatch.h"

#include "platform/BesideThread.h"
#include "platform/TextSortKeys.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

void EntryBatch::Insert(const QString& path, const PathInfo& info, int isDirectory) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const QStringView folder = QStringView(path).left(slash + 1);
    if (m_folders.empty() || m_folders.back().path != folder)
        m_folders.push_back({folder.toString(), m_names.size()});
    AddItem(QAnyStringView(QStringView(path).mid(slash + 1)), info, isDirectory);
}

void EntryBatch::InsertInFolder(const QString& folder, QAnyStringView name, const PathInfo& info) {
    // The batch holds a reference to the folder's data, so the same data cannot be another
    // folder's text meanwhile.
    if (m_folders.empty() || m_folders.back().path.constData() != folder.constData() ||
        m_folders.back().path.size() != folder.size())
        m_folders.push_back({folder, m_names.size()});
    AddItem(name, info, 0);
}

namespace {

// Whether every UTF-16 unit is a Latin-1 letter, which a byte holds.
bool FitsLatin1(QStringView text) {
    char16_t high = 0;
    for (const QChar unit : text)
        high |= unit.unicode();
    return high < 0x100;
}

} // namespace

void EntryBatch::AddItem(QAnyStringView name, const PathInfo& info, int isDirectory) {
    const auto size = static_cast<size_t>(name.size());
    // Names are counted from their folder's first one, so that 32 bits reach them however
    // many folders the batch holds; a folder whose names outgrow that starts afresh.
    if (m_names.size() - m_folders.back().namesStart > UINT32_MAX - 2 * size)
        m_folders.push_back({m_folders.back().path, m_names.size()});
    Item item{};
    item.folder = static_cast<std::uint32_t>(m_folders.size() - 1);
    item.nameStart = static_cast<std::uint32_t>(m_names.size() - m_folders.back().namesStart);
    item.nameSize = static_cast<std::uint32_t>(size);
    item.isDirectory = isDirectory != 0;
    item.device = info.device;
    item.inode = info.inode;
    item.times = info.sizeAndTimesRead ? kNoTimes : kTimesNotRead;
    if (info.sizeAndTimesRead &&
        (info.size != 0 || info.creationTime != 0 || info.lastWriteTime != 0)) {
        item.times = static_cast<std::uint32_t>(m_times.size());
        m_times.push_back({info.size, info.creationTime, info.lastWriteTime});
    }
    name.visit([this, &item](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QLatin1StringView>) {
            m_names.insert(m_names.end(), view.data(), view.data() + view.size());
        } else if constexpr (std::is_same_v<View, QStringView>) {
            const char16_t* units = view.utf16();
            if (FitsLatin1(view)) {
                m_names.insert(m_names.end(), units, units + view.size());
            } else {
                const auto* bytes = reinterpret_cast<const char*>(units);
                m_names.insert(m_names.end(), bytes, bytes + view.size() * sizeof(char16_t));
                item.wide = 1;
            }
        } else {
            // UTF-8, which no caller hands in today: taken as its UTF-16 text.
            const QString text = view.toString();
            const auto* bytes = reinterpret_cast<const char*>(text.utf16());
            item.nameSize = static_cast<std::uint32_t>(text.size());
            m_names.insert(m_names.end(), bytes, bytes + text.size() * sizeof(char16_t));
            item.wide = 1;
        }
    });
    m_items.push_back(item);
}

size_t EntryBatch::PathSize(const Item& item) const {
    return static_cast<size_t>(m_folders[item.folder].path.size()) + item.nameSize;
}

void EntryBatch::WritePath(const Item& item, char16_t* out) const {
    const Folder& folder = m_folders[item.folder];
    // constData, not utf16: utf16 may reallocate a text that does not own its data, and two
    // threads write paths of the same folders at once.
    std::memcpy(out, folder.path.constData(),
                static_cast<size_t>(folder.path.size()) * sizeof(char16_t));
    out += folder.path.size();
    const char* name = m_names.data() + folder.namesStart + item.nameStart;
    if (item.wide) {
        std::memcpy(out, name, item.nameSize * sizeof(char16_t));
        return;
    }
    // A Latin-1 byte is its letter's code.
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    for (size_t i = 0; i < item.nameSize; ++i)
        out[i] = bytes[i];
}

QString EntryBatch::PathAt(size_t position) const {
    const Item& item = m_items[position];
    QString path(static_cast<qsizetype>(PathSize(item)), Qt::Uninitialized);
    WritePath(item, reinterpret_cast<char16_t*>(path.data()));
    return path;
}

std::unique_ptr<FileEntry> EntryBatch::MakeEntry(const Item& item) const {
    auto entry = std::make_unique<FileEntry>();
    entry->path = QString(static_cast<qsizetype>(PathSize(item)), Qt::Uninitialized);
    WritePath(item, reinterpret_cast<char16_t*>(entry->path.data()));
    entry->isDirectory = item.isDirectory;
    entry->device = item.device;
    entry->inode = item.inode;
    entry->sizeAndTimesRead = item.times != kTimesNotRead;
    if (item.times != kNoTimes && item.times != kTimesNotRead) {
        const Times& times = m_times[item.times];
        entry->size = times.size;
        entry->creationTime = times.creationTime;
        entry->lastWriteTime = times.lastWriteTime;
    }
    return entry;
}

std::vector<std::unique_ptr<FileEntry>> EntryBatch::TakeOrdered() {
    // Inserting each entry behind the last one that compares less gives ascending order with
    // equal entries newest first; a sort on (path, insertion position descending) gives the
    // same order without the quadratic insertion. Each path's sort key is made once, from the
    // path written into one buffer that every entry of a range reuses. A large batch makes its
    // keys on two threads, which only read the batch.
    const std::vector<std::uint32_t> order =
        OrderTextsLaterFirst(m_items.size(), [this](TextSortKeys& keys, size_t first, size_t last) {
            size_t totalLength = 0;
            size_t longest = 0;
            for (size_t at = first; at < last; ++at) {
                totalLength += PathSize(m_items[at]);
                longest = std::max(longest, PathSize(m_items[at]));
            }
            keys.Reserve(last - first, totalLength);
            std::vector<char16_t> path(longest);
            for (size_t at = first; at < last; ++at) {
                WritePath(m_items[at], path.data());
                keys.Add(QStringView(path.data(), static_cast<qsizetype>(PathSize(m_items[at]))));
            }
        });
    // The entries are made in list order, each beside the one before it in memory. A large
    // batch makes its halves on two threads: a million entries' memory is mostly the kernel
    // clearing new pages, and each thread faults in its own.
    std::vector<std::unique_ptr<FileEntry>> ordered(order.size());
    const auto makeEntries = [this, &order, &ordered](size_t first, size_t last) {
        for (size_t at = first; at < last; ++at)
            ordered[at] = MakeEntry(m_items[order[at]]);
    };
    if (order.size() < kTextOrderSplitFrom) {
        makeEntries(0, order.size());
    } else {
        const size_t half = order.size() / 2;
        std::future<void> back =
            StartBeside([&makeEntries, half, &order] { makeEntries(half, order.size()); });
        makeEntries(0, half);
        back.get();
    }
    // Freed now, before the list makes its rows: a swap, since assigning {} keeps the room.
    std::vector<Item>().swap(m_items);
    std::vector<char>().swap(m_names);
    std::vector<Times>().swap(m_times);
    std::vector<Folder>().swap(m_folders);
    return ordered;
}
