// SPDX-License-Identifier: GPL-3.0-or-later
// One listing of a folder, read whole and looked up by name, for readers that ask about many
// names in the same folder.
#pragma once

#include <QStringView>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// Whether listing a folder of `folderSize` bytes (as stat gives it) takes fewer system calls
// than reading its `asked` paths one by one.
bool ListingTakesFewerCalls(std::int64_t folderSize, std::int64_t asked);

class FolderListing {
public:
    struct Entry {
        std::uint64_t inode = 0; // as the listing gives it (see ListedInode)
        unsigned char type = 0;  // DT_REG, DT_DIR, DT_UNKNOWN...
    };

    FolderListing() = default;
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;
    // The entries are views into the names: a move could leave them pointing at nothing.
    FolderListing(FolderListing&&) = delete;
    FolderListing& operator=(FolderListing&&) = delete;

    // Lists the open folder fd and closes it. False when the listing could not be read whole:
    // the listing is then empty, since a name left out would pass for one not there.
    bool Read(int fd);
    // The entry listed under a name's bytes (see ListedNameBytes); null when none is.
    const Entry* Find(std::string_view bytes) const;
    // How many entries the listing holds.
    std::size_t Size() const { return m_entries.size(); }

private:
    std::string m_names; // every listed name, one after another
    std::unordered_map<std::string_view, Entry> m_entries;
};

// The bytes a listing holds name under, into bytes. False when no listing can hold it (empty,
// longer than a name on disk, or not encodable): the caller then reads the path itself, which
// also says why.
bool ListedNameBytes(QStringView name, std::string& bytes);
