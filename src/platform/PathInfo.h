// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a path's kind, times and size, and listing a folder, never following symbolic links.
#pragma once

#include "platform/FileTicks.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include <sys/stat.h>

class FolderLookups;

// What every reading of a path asks statx for: all that FillPathInfo fills.
inline constexpr unsigned kPathInfoMask =
    STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME | STATX_INO;

struct PathInfo {
    bool isDirectory = false; // a real folder; a symbolic link is never one
    std::uint64_t size = 0;
    FileTicks creationTime = 0; // 0 where the file system keeps no birth time
    FileTicks lastWriteTime = 0;
    // Which file this is: a path later naming another device or inode names another file.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // False when only kind and identity were read (a walk's listing): size and times are 0
    // then, not the file's.
    bool sizeAndTimesRead = true;
};

// The bytes the file system sees for a path, through EncodeFileName (platform/PathCodec.h):
// escaped bytes turn back into themselves. *ok is false (and the bytes empty) for a text that
// cannot name a file; callers must not use the bytes then.
QByteArray EncodePath(const QString& path, bool* ok = nullptr);
// The text of bytes the file system gave, through DecodeFileName.
QString DecodePath(const QByteArray& bytes);

// The kind, times and size of a statx result asked for type, size, mtime and btime.
void FillPathInfo(const struct statx& st, PathInfo& info);

// The device number as stat() reports it in st_dev, from statx's major and minor numbers.
std::uint64_t DeviceNumber(unsigned major, unsigned minor);

// The birth time of a statx result in nanoseconds since 1970, 0 where the file system keeps
// none: what tells a file from a later one that took its inode.
std::int64_t BirthNanoseconds(const struct statx& st);

// Fills info from statx without following links; false with errno kept when the path
// cannot be read (EINVAL when its text cannot name a file).
bool ReadPathInfo(const QString& path, PathInfo& info);
// The same answer, the path read relative to its folder held open by `lookups`: for many paths
// in few folders.
bool ReadPathInfo(const QString& path, PathInfo& info, FolderLookups& lookups);

// The working folder as text, read from the system's bytes (QDir::currentPath() would turn a
// byte that is not UTF-8 into U+FFFD). Empty when it cannot be read.
QString CurrentFolderPath();

// A descriptor for the path opened with open(2) flags (O_CLOEXEC added); -1 with errno set when
// it cannot be opened (EINVAL when its text cannot name a file).
int OpenPath(const QString& path, int flags, unsigned mode = 0644);

struct FolderItem {
    QString name;
    PathInfo info;
};

// Every entry of a folder except "." and "..", dot files included, in the order the file
// system reports them; names are decoded with DecodeFileName, so no byte is lost. Items whose
// attributes vanish while listing are left out. False when the folder cannot be opened (errno
// EINVAL when its text cannot name a file).
bool ListFolder(const QString& folder, std::vector<FolderItem>& items);
