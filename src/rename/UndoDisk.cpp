// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/UndoDisk.h"

#include "list/PathParts.h"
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

// Returns the record for a folder path, creating it the first time the folder is seen. The two
// most recent folders are checked first by comparing their UTF-16 units directly, which avoids
// building a QString key and hashing it for each call.
DiskNow::Folder& DiskNow::FolderOf(QStringView folder) {
    // A plan asks about a move's source and target one after the other: two folders at a time.
    for (Folder* recent : m_recent)
        if (recent && recent->path.size() == folder.size() &&
            std::memcmp(recent->path.constData(), folder.data(),
                        static_cast<std::size_t>(folder.size()) * sizeof(QChar)) == 0)
            return *recent;
    // A folder not seen before gets the place it will have in m_folders (the size before
    // emplace_back) and an Unread record.
    const QString key = folder.toString();
    auto found = m_index.constFind(key);
    if (found == m_index.constEnd()) {
        found = m_index.insert(key, m_folders.size());
        m_folders.emplace_back();
        m_folders.back().path = key;
    }
    // m_folders is a deque, and emplace_back at its end keeps existing elements where they are, so
    // the pointers in m_recent and m_listed stay valid as folders are added.
    Folder* at = &m_folders[*found];
    // Keeps the latest folder in slot 0 and the one before it in slot 1.
    m_recent[1] = m_recent[0];
    m_recent[0] = at;
    return *at;
}

// Counts path toward its parent folder, which Read weighs against the folder's size. "/x" counts
// toward "/" and "d/x.txt" toward "d". A path with no slash is not counted.
void DiskNow::Expect(const QString& path) {
    const qsizetype slash = FindLastSlash(path);
    if (slash < 0)
        return;
    ++FolderOf(slash == 0 ? QStringView(u"/") : QStringView(path).first(slash)).expected;
}

// Marks the folder PerPath first, so every early return below leaves it asked per path. For
// example, a folder expected to be asked about 3 times is never listed. Neither is one already
// listed twice.
void DiskNow::Read(Folder& folder) {
    folder.state = Folder::State::PerPath;
    // Listed twice already: a plan that keeps coming back to it reads its paths instead.
    if (folder.expected <= kAskedPerPath || folder.listings >= 2)
        return;
    bool encoded = false;
    const QByteArray bytes = EncodePath(folder.path, &encoded);
    if (!encoded)
        return;
    const int fd = open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only a folder that is absent or not a folder becomes Missing, and then every path in it
    // reads as absent with no further calls. Any other open failure leaves it PerPath.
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
    // The folder's device is the device of every identity taken from its listing, since a listing
    // entry carries only an inode.
    folder.device = static_cast<std::uint64_t>(st.st_dev);
    folder.ownInodes = ListingGivesOwnInodes(fd);
    auto listing = std::make_unique<FolderListing>();
    // A listing cut short would leave names out: the folder is then asked per path.
    if (!listing->Read(fd))
        return;
    folder.listing = std::move(listing);
    folder.state = Folder::State::Listed;
    // The count of listings is what makes a folder PerPath after it has been listed and then let
    // go twice.
    ++folder.listings;
    m_listed.push_back(&folder);
    m_listedEntries += folder.listing->Size();
    LetOldListingsGo();
}

// Drops listings oldest first and sets each dropped folder back to Unread, so the next At lists it
// again. With 16384 kept, listings of 10000 and then 8000 entries total 18000, so the 10000-entry
// one goes.
void DiskNow::LetOldListingsGo() {
    // The latest listing stays, however large: it is the one being asked about.
    while (m_listedEntries > m_entriesKept && m_listed.size() > 1) {
        Folder& oldest = *m_listed.front();
        m_listed.pop_front();
        m_listedEntries -= oldest.listing->Size();
        oldest.listing.reset();
        oldest.state = Folder::State::Unread;
    }
}

FileIdentity DiskNow::At(const QString& path) {
    const qsizetype slash = FindLastSlash(path);
    // A path with no slash, or one ending in a slash, has no folder to list and is read directly.
    if (slash < 0 || slash + 1 == path.size())
        return ReadFileIdentity(path);
    Folder& folder = FolderOf(slash == 0 ? QStringView(u"/") : QStringView(path).first(slash));
    if (folder.state == Folder::State::Unread)
        Read(folder);
    if (folder.state == Folder::State::Missing)
        return FileIdentity();
    if (folder.state == Folder::State::PerPath)
        return ReadFileIdentity(path);
    // A name that cannot be turned into listing bytes is read directly. m_name is reused as the
    // buffer for each lookup.
    if (!ListedNameBytes(QStringView(path).sliced(slash + 1), m_name))
        return ReadFileIdentity(path);
    const FolderListing::Entry* found = folder.listing->Find(m_name);
    // The listing is complete, so a name missing from it does not exist on disk.
    if (!found)
        return FileIdentity();
    const FolderListing::Entry& entry = *found;
    // A folder may be a mount point, whose listed inode is the one it covers; an unknown kind
    // and a file system whose listings give other numbers are read as they are.
    if (!folder.ownInodes || entry.type == DT_DIR || entry.type == DT_UNKNOWN)
        return ReadFileIdentity(path);
    // The identity built from the listing has the folder's device and the entry's inode, but no
    // birth time.
    FileIdentity identity;
    identity.exists = true;
    identity.device = folder.device;
    identity.inode = ListedInode(entry.inode);
    return identity;
}

// Seeds with the byte length, then mixes 8 bytes (four UTF-16 units) per step and zero-pads the
// tail. For example, "abcde" is 10 bytes: one full word plus a 2-byte tail. A final
// shift-and-multiply spreads the bits into the low 32 that slots keep.
std::uint64_t PlannedDisk::HashPath(QStringView path) {
    // Four units a step: paths are long and many, and a table needs spread, not secrecy.
    const auto* bytes = reinterpret_cast<const unsigned char*>(path.utf16());
    std::size_t size = static_cast<std::size_t>(path.size()) * sizeof(char16_t);
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ size;
    const auto mix = [&hash](std::uint64_t word) {
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 32;
    };
    for (; size >= 8; bytes += 8, size -= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        mix(word);
    }
    if (size > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, size);
        mix(word);
    }
    hash ^= hash >> 29;
    hash *= 0xC4CEB9FE1A85EC53ULL;
    return hash ^ (hash >> 32);
}

// The code's high bits give the move and its low bit gives the side. Code 7 is move 3's to path.
QStringView PlannedDisk::SideOf(std::uint32_t code) const {
    const auto& move = m_moves[code >> 1];
    return (code & 1) == 0 ? QStringView(move.first) : QStringView(move.second);
}

// Linear probing from the hash's low 32 bits. The loop ends because the table is never more than
// half full. Paths are compared as text only when their stored hash bits match. The caller must
// make sure m_slots is not empty.
std::size_t PlannedDisk::SlotOf(QStringView path, std::uint64_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    const auto low = static_cast<std::uint32_t>(hash);
    for (std::size_t at = low & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.code == kEmpty || (slot.hash == low && SideOf(slot.code) == path))
            return at;
    }
}

void PlannedDisk::Reserve(std::size_t moves) {
    // Picks the smallest power of two, at least 64, that is four slots per move. For example, 100
    // moves need 400 slots, so the table gets 512. It never shrinks.
    std::size_t size = 64;
    while (size < moves * 4) // two paths a move, at most half the slots taken
        size *= 2;
    if (size > m_slots.size())
        Grow(size);
}

// Reinserts old slots by their stored low hash bits. No texts are compared, since the old table
// holds each path once.
void PlannedDisk::Grow(std::size_t size) {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(size, Slot());
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.code == kEmpty)
            continue;
        std::size_t at = slot.hash & mask;
        while (m_slots[at].code != kEmpty)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

int PlannedDisk::Touch(QStringView path, int index, std::uint32_t side) {
    // The table's slots hold 32-bit places: far more than a journal's size limit allows moves.
    if ((m_taken + 1) * 2 > m_slots.size())
        Grow(m_slots.empty() ? 64 : m_slots.size() * 2);
    const std::uint64_t hash = HashPath(path);
    Slot& slot = m_slots[SlotOf(path, hash)];
    const std::uint32_t code = static_cast<std::uint32_t>(index) * 2 + side;
    // In a new slot the path has no earlier move, so Touch returns -1.
    if (slot.code == kEmpty) {
        slot.hash = static_cast<std::uint32_t>(hash);
        slot.code = code;
        ++m_taken;
        return -1;
    }
    // The slot always holds the latest move touching the path. The move it held is returned and
    // becomes the next link in that path's chain of earlier moves.
    const int earlier = static_cast<int>(slot.code >> 1);
    slot.code = code;
    return earlier;
}

bool PlannedDisk::HasLength(qsizetype length) const {
    const std::size_t word = static_cast<std::size_t>(length) / 64;
    // Tests bit `length` of the bitset. A length past the stored words reads as absent.
    return word < m_lengths.size() && (m_lengths[word] >> (length % 64) & 1) != 0;
}

// Starts from the latest move touching path and steps back along the chain for whichever side the
// path was on. For example, if moves 2 and 5 touch path and bound is 5, it goes 5 → 2 and returns
// 2.
int PlannedDisk::LatestBefore(QStringView path, int bound) const {
    const std::uint32_t code =
        m_slots.empty() ? kEmpty : m_slots[SlotOf(path, HashPath(path))].code;
    int at = code == kEmpty ? -1 : static_cast<int>(code >> 1);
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
        // Tries the whole path, then each folder prefix ending before a slash, shortest last.
        // Lengths no planned path has are skipped, and so is anything shorter than the shortest
        // planned path. The prefix moved latest wins.
        for (qsizetype end = current.size(); end >= m_shortest && end > 0;
             end = std::max<qsizetype>(FindLastSlash(QStringView(current).first(end)), 0)) {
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
        // The latest move at that prefix started there rather than ending there, so nothing is at
        // this path afterwards.
        if (QStringView(to) != QStringView(current).first(matched))
            return FileIdentity(); // moved away from here by that planned move
        // Rewrites the path to where it was before that move, then looks only at earlier moves.
        // For example, with move 0 being d/a → d/b, "d/b/x" becomes "d/a/x" with bound 0, which
        // ends at the disk as it is now.
        QString before = from;
        before.append(QStringView(current).sliced(matched));
        current = std::move(before);
        bound = latest;
    }
}

void PlannedDisk::Move(const QString& from, const QString& to) {
    const int index = static_cast<int>(m_moves.size());
    // The deque keeps each stored string where it is, so source and target, and the views SideOf
    // returns, stay valid as moves are added.
    m_moves.emplace_back(from, to);
    const QStringView source(m_moves.back().first);
    const QStringView target(m_moves.back().second);
    const int beforeSource = Touch(source, index, 0);
    m_earlierFrom.push_back(beforeSource);
    // A move whose source is its target takes one slot, and both of its chains share the same
    // earlier move.
    m_earlierTo.push_back(source == target ? beforeSource : Touch(target, index, 1));
    // The first move sets the start value that std::min then lowers.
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
