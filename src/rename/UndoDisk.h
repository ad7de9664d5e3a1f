// SPDX-License-Identifier: GPL-3.0-or-later
// What an undo plan reads of the disk: the files as they are now, from one listing per folder,
// and as they will be once the moves planned so far have run.
#pragma once

#include "platform/FolderListing.h"
#include "rename/FileIdentity.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Entries of the listings a DiskNow keeps at once: enough for the folders a plan goes back and
// forth between, about a megabyte whatever the plan's size.
inline constexpr std::size_t kListedEntriesKept = std::size_t{1} << 14;

// The files at paths now, as far as a plan needs them: whether a name is taken, and the
// device and inode of what has it. A folder asked about many times is listed once (the
// listing's inode with the folder's device); one asked about a few times, whose file system's
// listings do not give the files' own inodes, or that cannot be listed is asked per path. A
// listed identity has no birth time: the check just before each move reads it and goes by it.
// Only the latest listings are kept, up to a number of entries: a plan over thousands of
// folders asks about one folder after another. A folder whose listing was let go is listed once
// more when asked again, and asked per path after a second time.
class DiskNow {
public:
    // Listings are kept while they hold at most listedEntriesKept entries together.
    explicit DiskNow(std::size_t listedEntriesKept = kListedEntriesKept)
        : m_entriesKept(listedEntriesKept) {}
    DiskNow(const DiskNow&) = delete;
    DiskNow& operator=(const DiskNow&) = delete;

    // Says that path will be asked about: a folder whose paths are asked often enough is listed.
    void Expect(const QString& path);
    FileIdentity At(const QString& path);

private:
    struct Folder {
        QString path;
        int expected = 0; // paths in it the plan will ask about
        enum class State { Unread, Missing, PerPath, Listed } state = State::Unread;
        std::uint64_t device = 0;
        bool ownInodes = false;                 // the listing's inodes are the files' own
        int listings = 0;                       // how often it was listed
        std::unique_ptr<FolderListing> listing; // while Listed
    };

    Folder& FolderOf(QStringView folder);
    void Read(Folder& folder);
    // Lets the listings read longest ago go while those kept hold too many entries.
    void LetOldListingsGo();

    std::deque<Folder> m_folders;
    QHash<QString, std::size_t> m_index; // folder path -> its place in m_folders
    Folder* m_recent[2] = {nullptr, nullptr};
    std::size_t m_entriesKept;
    std::deque<Folder*> m_listed; // the folders whose listings are kept, in the order read
    std::size_t m_listedEntries = 0;
    std::string m_name; // the bytes of the name asked about
};

// The disk as it will be once the moves planned so far have run. A planned move carries its
// whole subtree along, so a path is looked up through every planned move of it or of one of its
// folders, latest first, down to the disk as it is now.
class PlannedDisk {
public:
    explicit PlannedDisk(DiskNow& now) : m_now(now) {}

    FileIdentity At(const QString& path);
    void Move(const QString& from, const QString& to);
    // Makes room for the paths of this many moves at once: the table then never holds its old
    // and its new slots together while it grows.
    void Reserve(std::size_t moves);

private:
    // A path planned moves start or end at: the latest move touching it and on which side, as
    // move * 2 + (0 from, 1 to), kEmpty in a free slot; and the low bits of the path's hash,
    // which tell most other paths apart without comparing texts and place it when the table
    // grows. Eight bytes a path, against a node of its own in a standard hash map.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t code = kEmpty;
    };
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    static std::uint64_t HashPath(QStringView path);
    QStringView SideOf(std::uint32_t code) const;
    // The place of path's slot: its own, or the free one where it would go.
    std::size_t SlotOf(QStringView path, std::uint64_t hash) const;
    // Records that move `index` starts (side 0) or ends (side 1) at path; returns the move
    // before it that touched path, or -1.
    int Touch(QStringView path, int index, std::uint32_t side);
    void Grow(std::size_t size);
    bool HasLength(qsizetype length) const;
    // The latest planned move before `bound` that starts or ends at path, or -1.
    int LatestBefore(QStringView path, int bound) const;

    DiskNow& m_now;
    std::deque<std::pair<QString, QString>> m_moves; // from, to: texts that never move in memory
    std::vector<int> m_earlierFrom; // per move, the move before it touching its from path, or -1
    std::vector<int> m_earlierTo;   // the same for its to path
    std::vector<Slot> m_slots;      // a power of two of them, at most half taken
    std::size_t m_taken = 0;
    // The lengths of the paths planned moves start or end at (bit n: a path of n units). Only
    // prefixes of a path with such a length can have moved, so most lookups ask the table once.
    std::vector<std::uint64_t> m_lengths;
    qsizetype m_shortest = 0; // the shortest of those paths
};
