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
#include <unordered_map>
#include <vector>

// The files at paths now, as far as a plan needs them: whether a name is taken, and the
// device and inode of what has it. A folder asked about many times is listed once (the
// listing's inode with the folder's device); one asked about a few times, whose file system's
// listings do not give the files' own inodes, or that cannot be listed is asked per path. A
// listed identity has no birth time: the check just before each move reads it and goes by it.
class DiskNow {
public:
    DiskNow() = default;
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
        bool ownInodes = false; // the listing's inodes are the files' own
        FolderListing listing;
    };

    Folder& FolderOf(QStringView folder);
    void Read(Folder& folder);

    std::deque<Folder> m_folders;
    QHash<QString, std::size_t> m_index; // folder path -> its place in m_folders
    Folder* m_recent[2] = {nullptr, nullptr};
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

private:
    struct ViewHash {
        std::size_t operator()(QStringView text) const noexcept {
            return std::hash<std::u16string_view>()(
                std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
        }
    };
    bool HasLength(qsizetype length) const;
    // The latest planned move before `bound` that starts or ends at path, or -1.
    int LatestBefore(QStringView path, int bound) const;

    DiskNow& m_now;
    std::deque<std::pair<QString, QString>> m_moves; // from, to: texts that never move in memory
    std::vector<int> m_earlierFrom; // per move, the move before it touching its from path, or -1
    std::vector<int> m_earlierTo;   // the same for its to path
    std::unordered_map<QStringView, int, ViewHash> m_latest; // path -> the latest move touching it
    // The lengths of the paths planned moves start or end at (bit n: a path of n units). Only
    // prefixes of a path with such a length can have moved, so most lookups ask the table once.
    std::vector<std::uint64_t> m_lengths;
    qsizetype m_shortest = 0; // the shortest of those paths
};
