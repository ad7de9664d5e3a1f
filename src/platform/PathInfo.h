// Reading a path's kind, times and size, and listing a folder, never following symbolic links.
#pragma once

#include "platform/FileTicks.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

struct PathInfo {
    bool isDirectory = false; // a real folder; a symbolic link is never one
    std::uint64_t size = 0;
    FileTicks creationTime = 0; // 0 where the file system keeps no birth time
    FileTicks lastWriteTime = 0;
};

// The bytes the file system sees for a path (UTF-8, as Qt encodes file names).
QByteArray EncodePath(const QString& path);

// Fills info from statx without following links; false with errno kept when the path
// cannot be read.
bool ReadPathInfo(const QString& path, PathInfo& info);

struct FolderItem {
    QString name;
    PathInfo info;
};

// Every entry of a folder except "." and "..", dot files included, in the order the file
// system reports them. Items whose attributes vanish while listing are left out. False when
// the folder cannot be opened.
bool ListFolder(const QString& folder, std::vector<FolderItem>& items);
