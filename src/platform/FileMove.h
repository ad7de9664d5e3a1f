// SPDX-License-Identifier: GPL-3.0-or-later
// Moving a file or folder to a new path without ever replacing what already exists there.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>

struct stat;

struct MoveResult {
    bool ok = false;
    int error = 0;  // errno of the step that failed; 0 on success
    QString reason; // the failed step and its error, for logs and the command line
};

// Told while a file is copied to another file system: bytes copied so far and the file's size.
using CopyObserver = std::function<void(qint64 copied, qint64 size)>;

// The start of the hidden name a copy to another file system has until it is whole; a file
// so named in a folder is what a killed run left behind.
inline constexpr char kPartialCopyPrefix[] = ".brevolium-partial-copy-";

// The start of the hidden name a source takes in its own folder once its copy on another file
// system has the target's name, until it is checked and removed.
inline constexpr char kMovedSourcePrefix[] = ".brevolium-moved-source-";

// Told of each step of a move across file systems before it is taken, so that a record of it can
// reach the disk first: a run killed anywhere leaves what an undo can tell apart.
struct CrossMoveSteps {
    // Before the hidden copy is created, with its path.
    std::function<void(const QString& temporary)> copyStarts;
    // Once the copy is whole and synced, before it takes the target's name: its identity
    // (device, inode, birth time in nanoseconds since 1970 or 0).
    std::function<void(std::uint64_t device, std::uint64_t inode, std::int64_t birth)> copyMade;
    // Before the source takes a hidden name in its own folder, with that name.
    std::function<void(const QString& hidden)> sourceHides;
};

struct MoveHooks {
    CopyObserver progress;
    CrossMoveSteps steps;
};

// Renames or moves from to to, also into another folder or onto another file system. Fails,
// leaving both paths as they were, when to exists (whatever it is, a dangling link included),
// when its folder is missing, and when either path does not end in a name. A folder or a
// special file does not cross file systems; a regular file does so by copy (contents with
// their holes, mode, owner where permitted, access and modification times, extended
// attributes) made under a hidden temporary name in the target folder, synced, and given the
// target name without replacing; a symbolic link by being created anew at the target. The
// source goes only when its path still names the copied file, unchanged since the copy
// began; otherwise the copy goes and the source stays.
MoveResult MoveWithoutReplacing(const QString& from, const QString& to);

// Where a move starts. File systems without an atomic no-replace rename (NFS, older FUSE and
// ZFS) take the later routes on their own; tests force them on any file system.
enum class MoveRoute {
    Automatic,       // renameat2 with RENAME_NOREPLACE, falling back as the file system needs
    LinkThenUnlink,  // as without RENAME_NOREPLACE: a file is linked, then its old name unlinked
    CheckThenRename, // as where hard links are refused too (FAT): lstat the target, then rename
};

// The same move starting at the given route. CheckThenRename leaves a short window in which
// something created at to by another program would be replaced; only file systems offering
// neither of the other routes use it.
MoveResult MoveWithoutReplacing(const QString& from, const QString& to, MoveRoute route,
                                const CopyObserver& observer = {});
// The same, telling hooks of the copy's progress and of each step across file systems.
MoveResult MoveWithoutReplacing(const QString& from, const QString& to, MoveRoute route,
                                const MoveHooks& hooks);

// Many moves one after another, most of them within a few folders, as a renaming pass makes
// them: each folder is opened once, and files are read and moved by name in it, so the
// kernel walks each folder's path once instead of three times per file. Every answer is what
// lstat(path) and MoveWithoutReplacing(from, to) give. An open folder keeps meaning the folder
// it was opened as; after a folder or a symbolic link moves, a path may name another one, so
// ForgetFolders must be called then.
class FolderMoves {
public:
    FolderMoves() = default;
    ~FolderMoves();
    FolderMoves(const FolderMoves&) = delete;
    FolderMoves& operator=(const FolderMoves&) = delete;

    // What lstat(path) gives: true, or false with errno set.
    bool ReadFile(const QString& path, struct stat& st);
    // The same, with the file's birth time (nanoseconds since 1970; 0 where the file system
    // keeps none), in the one call.
    bool ReadFile(const QString& path, struct stat& st, std::int64_t& birth);
    MoveResult Move(const QString& from, const QString& to, const CrossMoveSteps& steps = {});
    // The same move to folder + "/" + name, without joining them: a pass moves file after file
    // into the folder text its rows share, whose bytes and open folder are then found once.
    MoveResult Move(const QString& from, const QString& folder, QStringView name,
                    const CrossMoveSteps& steps = {});
    void ForgetFolders();

private:
    struct OpenFolder {
        QByteArray path;
        int fd = -1;
    };

    // The open folder holding the file a path names, and where its name starts in the path;
    // false where the path has no plain last name or its folder cannot be opened.
    bool Locate(const QByteArray& path, int& fd, const char*& name);
    // The open folder of the given bytes (not empty), opened when no slot holds it; its slot,
    // or -1 where it cannot be opened.
    int LocateFolder(const char* folder, size_t size);
    // The bytes of a target given as folder and name, each encoded on its own: m_targetFolder
    // and m_targetName, or the whole path in m_targetBytes where the name reaches into a
    // subfolder. False when the text cannot name a file.
    bool EncodeTarget(const QString& folder, QStringView name);
    // Where the target encoded last is to go: its open folder and its name's bytes.
    bool LocateTarget(int& fd, const char*& name);
    // The same for the bytes of the source, remembered until another source or folder comes.
    bool LocateSource(const QByteArray& path, int& fd, const char*& name);
    // The bytes of a source path: a file is read and then moved by the same text, encoded once.
    const QByteArray& EncodeSource(const QString& path, bool& ok);

    static constexpr int kOpenFolders = 2; // a source folder and a target folder
    OpenFolder m_open[kOpenFolders];
    int m_nextSlot = 0;
    QString m_source; // holds its text, so equal data means the same text
    QByteArray m_sourceBytes;
    bool m_sourceOk = false;
    static constexpr int kNotLocated = -2;
    static constexpr int kWorkingFolder = -1;
    int m_sourceSlot = kNotLocated;     // where the source's folder is open, once located
    const char* m_sourceName = nullptr; // its name within m_sourceBytes
    QByteArray m_targetBytes;           // the last target's bytes, its room used again
    // The folder of the last target given in pieces: its text (held, so equal data means the
    // same text), its bytes, and its slot once located.
    QString m_targetFolder;
    QByteArray m_targetFolderBytes;
    bool m_targetFolderOk = false;
    int m_targetSlot = kNotLocated;
    QByteArray m_targetName;    // the last target's name bytes, its room used again
    bool m_targetWhole = false; // the name holds '/': m_targetBytes holds the whole target
};
