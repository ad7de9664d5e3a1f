// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/UndoDisk.h"

#include "platform/FolderListing.h"
#include "platform/FolderWalk.h"
#include "platform/PathInfo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder with at most this many paths asked about is asked per path: listing it costs more.
constexpr int kAskedPerPath = 3;

} // namespace

DiskNow::Folder& DiskNow::FolderOf(QStringView folder) {
    // A plan asks about a move's source and target one after the other: two folders at a time.
    for (Folder* recent : m_recent)
        if (recent && QStringView(recent->path) == folder)
            return *recent;
    const QString key = folder.toString();
    auto found = m_index.constFind(key);
    if (found == m_index.constEnd()) {
        found = m_index.insert(key, m_folders.size());
        m_folders.emplace_back();
        m_folders.back().path = key;
    }
    Folder* at = &m_folders[*found];
    m_recent[1] = m_recent[0];
    m_recent[0] = at;
    return *at;
}

void DiskNow::Expect(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return;
    ++FolderOf(slash == 0 ? QStringView(u"/") : QStringView(path).first(slash)).expected;
}

void DiskNow::Read(Folder& folder) {
    folder.state = Folder::State::PerPath;
    if (folder.expected <= kAskedPerPath)
        return;
    bool encoded = false;
    const QByteArray bytes = EncodePath(folder.path, &encoded);
    if (!encoded)
        return;
    const int fd = open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            folder.state = Folder::State::Missing;
        return;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 ||
        !ListingTakesFewerCalls(static_cast<std::int64_t>(st.st_size), folder.expected)) {
        close(fd);
        return;
    }
    folder.device = static_cast<std::uint64_t>(st.st_dev);
    folder.ownInodes = ListingGivesOwnInodes(fd);
    // A listing cut short would leave names out: the folder is then asked per path.
    if (!folder.listing.Read(fd))
        return;
    folder.state = Folder::State::Listed;
}

FileIdentity DiskNow::At(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0 || slash + 1 == path.size())
        return ReadFileIdentity(path);
    Folder& folder = FolderOf(slash == 0 ? QStringView(u"/") : QStringView(path).first(slash));
    if (folder.state == Folder::State::Unread)
        Read(folder);
    if (folder.state == Folder::State::Missing)
        return FileIdentity();
    if (folder.state == Folder::State::PerPath)
        return ReadFileIdentity(path);
    if (!ListedNameBytes(QStringView(path).sliced(slash + 1), m_name))
        return ReadFileIdentity(path);
    const FolderListing::Entry* found = folder.listing.Find(m_name);
    if (!found)
        return FileIdentity();
    const FolderListing::Entry& entry = *found;
    // A folder may be a mount point, whose listed inode is the one it covers; an unknown kind
    // and a file system whose listings give other numbers are read as they are.
    if (!folder.ownInodes || entry.type == DT_DIR || entry.type == DT_UNKNOWN)
        return ReadFileIdentity(path);
    FileIdentity identity;
    identity.exists = true;
    identity.device = folder.device;
    identity.inode = ListedInode(entry.inode);
    return identity;
}

bool PlannedDisk::HasLength(qsizetype length) const {
    const std::size_t word = static_cast<std::size_t>(length) / 64;
    return word < m_lengths.size() && (m_lengths[word] >> (length % 64) & 1) != 0;
}

int PlannedDisk::LatestBefore(QStringView path, int bound) const {
    const auto found = m_latest.find(path);
    int at = found == m_latest.end() ? -1 : found->second;
    while (at >= bound) {
        const std::size_t move = static_cast<std::size_t>(at);
        at = QStringView(m_moves[move].first) == path ? m_earlierFrom[move] : m_earlierTo[move];
    }
    return at;
}

FileIdentity PlannedDisk::At(const QString& path) {
    if (m_moves.empty())
        return m_now.At(path);
    QString current = path;
    int bound = static_cast<int>(m_moves.size());
    for (;;) {
        int latest = -1;
        qsizetype matched = 0;
        for (qsizetype end = current.size(); end >= m_shortest && end > 0;
             end = std::max<qsizetype>(current.lastIndexOf(u'/', end - 1), 0)) {
            if (!HasLength(end))
                continue;
            const int found = LatestBefore(QStringView(current).first(end), bound);
            if (found > latest) {
                latest = found;
                matched = end;
            }
        }
        if (latest < 0)
            return m_now.At(current);
        const auto& [from, to] = m_moves[static_cast<std::size_t>(latest)];
        if (QStringView(to) != QStringView(current).first(matched))
            return FileIdentity(); // moved away from here by that planned move
        QString before = from;
        before.append(QStringView(current).sliced(matched));
        current = std::move(before);
        bound = latest;
    }
}

void PlannedDisk::Move(const QString& from, const QString& to) {
    const int index = static_cast<int>(m_moves.size());
    m_moves.emplace_back(from, to);
    const QStringView source(m_moves.back().first);
    const QStringView target(m_moves.back().second);
    const auto touch = [this, index](QStringView path) {
        const auto [at, added] = m_latest.try_emplace(path, index);
        if (added)
            return -1;
        const int earlier = at->second;
        at->second = index;
        return earlier;
    };
    const int beforeSource = touch(source);
    m_earlierFrom.push_back(beforeSource);
    m_earlierTo.push_back(source == target ? beforeSource : touch(target));
    if (index == 0)
        m_shortest = source.size();
    for (const qsizetype length : {source.size(), target.size()}) {
        const std::size_t word = static_cast<std::size_t>(length) / 64;
        if (word >= m_lengths.size())
            m_lengths.resize(word + 1);
        m_lengths[word] |= std::uint64_t{1} << (length % 64);
        m_shortest = std::min(m_shortest, length);
    }
}
