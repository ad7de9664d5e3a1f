// SPDX-License-Identifier: GPL-3.0-or-later
// A second thread that opens and lists the folders a walk will enter next, so that the kernel's
// reading of one folder overlaps the walk's handing over of the one before.
#pragma once

#include <QByteArray>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <vector>

// A subfolder of the walk: its level (a number the walk gives each folder it entered) and its
// place among that level's subfolders.
struct AheadKey {
    std::uint64_t level = 0;
    std::size_t index = 0;
    bool operator==(const AheadKey&) const = default;
};

// A folder wanted ahead: opened relative to its parent's descriptor by its name as listed.
struct AheadRequest {
    AheadKey key;
    int parentFd = -1;
    QByteArray name;
};

// A folder opened and listed ahead of the walk. Nothing in it is a problem yet: a folder that
// could not be opened, examined or listed comes back unprepared, for the walk to try at its
// turn and report as it finds it then.
struct PreparedFolder {
    int fd = -1;                              // -1: not prepared
    struct stat stat {};                      // taken right after opening, before listing
    bool searchable = false;                  // faccessat(X_OK) said yes, where it was asked
    std::unique_ptr<std::uint64_t[]> records; // the listing's records back to back
    std::size_t bytes = 0;
    bool ended = false; // the listing was read to its end; otherwise the rest waits on fd
};

class FolderLookahead {
public:
    // `askSearchable`: whether each prepared folder is asked if its entries can be looked up.
    explicit FolderLookahead(bool askSearchable);
    // Stops and joins the thread, then closes every folder prepared and not taken.
    ~FolderLookahead();
    FolderLookahead(const FolderLookahead&) = delete;
    FolderLookahead& operator=(const FolderLookahead&) = delete;

    // The folders the walk will enter next, in its order, none of them taken yet. Their parents'
    // descriptors stay open as long as the walk wants them.
    void Want(const std::vector<AheadRequest>& next);
    // Takes the folder `key` if it is prepared, and wants `next` from now on. False when the walk
    // must open it itself (also when it is being prepared: the walk never waits for the thread):
    // `out` then holds nothing.
    bool Take(const AheadKey& key, const std::vector<AheadRequest>& next, PreparedFolder& out);
    // Keeps a taken folder's records for another folder; the caller closes its descriptor.
    void GiveBack(PreparedFolder& taken);

private:
    struct Ready {
        AheadKey key;
        PreparedFolder folder;
    };

    void Run();
    // The first wanted folder neither prepared nor being prepared, while there is room for it.
    const AheadRequest* NextToPrepare() const;
    bool IsPreparedOrBusy(const AheadKey& key) const;
    // Whether enough wanted folders wait for the sleeping thread to be worth a wake-up.
    bool NeedsWaking() const;
    void Prepare(int parentFd, const QByteArray& name, PreparedFolder& folder) const;
    // Keeps a buffer for another folder (under the lock); `records` is empty afterwards.
    void KeepSpare(std::unique_ptr<std::uint64_t[]>& records);

    const bool m_askSearchable;
    std::mutex m_mutex;
    std::condition_variable m_wantedChanged; // the thread waits for work
    std::vector<AheadRequest> m_wanted;
    std::vector<Ready> m_ready;
    std::vector<std::unique_ptr<std::uint64_t[]>> m_spareRecords;
    AheadKey m_busyKey;
    bool m_busy = false;
    bool m_dropBusy = false; // the walk opened the folder being prepared itself
    bool m_quit = false;
    std::thread m_thread; // started once everything above is made
};
