// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderLookahead.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace {

// The same flags as the walk's own opening: what is prepared is what the walk would open.
constexpr int kAheadOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Enough for a folder of several thousand entries; the rest of a larger one is left on its
// descriptor for the walk to read, so a huge folder costs no more memory here.
constexpr std::size_t kAheadRecordBytes = 256 * 1024;
// Below this much room the kernel might not fit the next record: the walk reads on.
constexpr std::size_t kAheadLeastRead = 4096;
// Folders prepared and not yet taken, each holding a descriptor: the thread rests at this many.
constexpr std::size_t kAheadMostReady = 10;
// The thread is woken once this many wanted folders wait to be prepared, or when none of them is:
// it then prepares several in one go, rather than sleeping and waking for every folder taken.
constexpr std::size_t kAheadWakeAt = 4;

} // namespace

FolderLookahead::FolderLookahead(bool askSearchable) : m_askSearchable(askSearchable) {
    // The thread adds to these under the lock without ever growing them: nothing there can
    // throw. Buffers: one per folder prepared, one being read, one the walk holds.
    m_ready.reserve(kAheadMostReady);
    m_spareRecords.reserve(kAheadMostReady + 2);
    m_thread = std::thread([this] { Run(); });
}

FolderLookahead::~FolderLookahead() {
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wantedChanged.notify_one();
    m_thread.join();
    for (Ready& ready : m_ready)
        if (ready.folder.fd >= 0)
            close(ready.folder.fd);
}

void FolderLookahead::Want(const std::vector<AheadRequest>& next) {
    std::unique_lock lock(m_mutex);
    m_wanted = next;
    // A busy thread looks at the wanted folders again before it sleeps.
    const bool wake = !m_busy && NeedsWaking();
    lock.unlock();
    if (wake)
        m_wantedChanged.notify_one();
}

bool FolderLookahead::Take(const AheadKey& key, const std::vector<AheadRequest>& next,
                           PreparedFolder& out) {
    std::unique_lock lock(m_mutex);
    // From here on the thread cannot start on `key`: the walk either takes it or opens it.
    m_wanted = next;
    // Nor does the walk wait for the thread, which a busy machine may hold off for a while: a
    // folder being read when its turn comes is opened by the walk, and dropped by the thread.
    if (m_busy && m_busyKey == key)
        m_dropBusy = true;
    const bool wake = !m_busy && NeedsWaking();
    bool taken = false;
    const auto found = std::find_if(m_ready.begin(), m_ready.end(),
                                    [&key](const Ready& ready) { return ready.key == key; });
    if (found != m_ready.end()) {
        out = std::move(found->folder);
        m_ready.erase(found);
        taken = out.fd >= 0;
        if (!taken)
            KeepSpare(out.records);
    }
    lock.unlock();
    if (wake)
        m_wantedChanged.notify_one();
    return taken;
}

void FolderLookahead::GiveBack(PreparedFolder& taken) {
    if (!taken.records)
        return;
    const std::lock_guard lock(m_mutex);
    KeepSpare(taken.records);
}

void FolderLookahead::KeepSpare(std::unique_ptr<std::uint64_t[]>& records) {
    // Room was kept for every buffer there can be; one more would only be freed.
    if (records && m_spareRecords.size() < m_spareRecords.capacity())
        m_spareRecords.push_back(std::move(records));
    records.reset();
}

bool FolderLookahead::NeedsWaking() const {
    if (m_ready.size() >= kAheadMostReady)
        return false;
    std::size_t waiting = 0;
    for (const AheadRequest& request : m_wanted)
        if (!IsPreparedOrBusy(request.key))
            ++waiting;
    return waiting >= kAheadWakeAt || (waiting > 0 && waiting == m_wanted.size());
}

bool FolderLookahead::IsPreparedOrBusy(const AheadKey& key) const {
    return (m_busy && key == m_busyKey) ||
           std::any_of(m_ready.begin(), m_ready.end(),
                       [&key](const Ready& ready) { return ready.key == key; });
}

const AheadRequest* FolderLookahead::NextToPrepare() const {
    if (m_ready.size() >= kAheadMostReady)
        return nullptr;
    // The furthest first: a walk that catches up opens the nearest folders itself while the
    // thread reads further ones, instead of waiting for the one the thread is reading.
    for (auto request = m_wanted.rbegin(); request != m_wanted.rend(); ++request)
        if (!IsPreparedOrBusy(request->key))
            return &*request;
    return nullptr;
}

void FolderLookahead::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wantedChanged.wait(lock, [this] { return m_quit || NextToPrepare() != nullptr; });
        if (m_quit)
            return;
        // A copy: the walk may want other folders while this one is read.
        const AheadRequest request = *NextToPrepare();
        m_busyKey = request.key;
        m_busy = true;
        PreparedFolder folder;
        if (!m_spareRecords.empty()) {
            folder.records = std::move(m_spareRecords.back());
            m_spareRecords.pop_back();
        }
        // A descriptor of the parent of the thread's own, taken while the folder is still
        // wanted: the walk closes its own once it wants nothing more there, and may do so before
        // a folder it stopped waiting for is read.
        const int parentFd = fcntl(request.parentFd, F_DUPFD_CLOEXEC, 0);
        lock.unlock();
        if (parentFd >= 0) {
            Prepare(parentFd, request.name, folder);
            close(parentFd);
        }
        lock.lock();
        m_busy = false;
        if (!m_dropBusy) {
            m_ready.push_back({request.key, std::move(folder)});
            continue;
        }
        m_dropBusy = false;
        if (folder.fd >= 0)
            close(folder.fd);
        KeepSpare(folder.records);
    }
}

void FolderLookahead::Prepare(int parentFd, const QByteArray& name, PreparedFolder& folder) const {
    const int fd = openat(parentFd, name.constData(), kAheadOpenFlags);
    if (fd < 0)
        return;
    if (fstat(fd, &folder.stat) != 0) {
        close(fd);
        return;
    }
    folder.searchable = m_askSearchable && faccessat(fd, ".", X_OK, AT_EACCESS) == 0;
    if (!folder.records)
        folder.records.reset(new (std::nothrow)
                                 std::uint64_t[kAheadRecordBytes / sizeof(std::uint64_t)]);
    if (!folder.records) {
        close(fd);
        return;
    }
    char* const bytes = reinterpret_cast<char*>(folder.records.get());
    folder.bytes = 0;
    while (kAheadRecordBytes - folder.bytes >= kAheadLeastRead) {
        const ssize_t got = getdents64(fd, bytes + folder.bytes, kAheadRecordBytes - folder.bytes);
        if (got < 0) {
            // The walk lists it again at its turn and reports what the kernel says then.
            close(fd);
            return;
        }
        if (got == 0) {
            folder.ended = true;
            break;
        }
        folder.bytes += static_cast<std::size_t>(got);
    }
    folder.fd = fd;
}
