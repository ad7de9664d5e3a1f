// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderListing.h"

#include "platform/PathInfo.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <unistd.h>
#include <vector>

namespace {

// About one call of a listing per this many bytes of folder.
constexpr std::int64_t kListedBytesPerCall = 32768;

// The longest name a listing can hold, in bytes.
constexpr qsizetype kLongestListedName = 255;

} // namespace

bool ListingTakesFewerCalls(std::int64_t folderSize, std::int64_t asked) {
    return folderSize / kListedBytesPerCall + 2 < asked;
}

bool FolderListing::Read(int fd) {
    m_names.clear();
    m_entries.clear();
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return false;
    }
    struct Listed {
        std::size_t start;
        std::size_t length;
        Entry entry;
    };
    std::vector<Listed> listed;
    for (;;) {
        errno = 0;
        const dirent* ent = readdir(dir);
        if (!ent)
            break;
        const std::size_t length = std::strlen(ent->d_name);
        listed.push_back(
            {m_names.size(), length, {static_cast<std::uint64_t>(ent->d_ino), ent->d_type}});
        m_names.append(ent->d_name, length);
    }
    const bool whole = errno == 0;
    closedir(dir);
    if (!whole) {
        m_names.clear();
        return false;
    }
    // Views into one text: thousands of names make no allocation each.
    m_entries.reserve(listed.size());
    const std::string_view names(m_names);
    for (const Listed& one : listed)
        m_entries.emplace(names.substr(one.start, one.length), one.entry);
    return true;
}

const FolderListing::Entry* FolderListing::Find(std::string_view bytes) const {
    const auto found = m_entries.find(bytes);
    return found == m_entries.end() ? nullptr : &found->second;
}

bool ListedNameBytes(QStringView name, std::string& bytes) {
    if (name.isEmpty() || name.size() > kLongestListedName)
        return false;
    // A plain ASCII name without U+0000 is its own bytes; any other goes through the codec.
    const auto size = static_cast<std::size_t>(name.size());
    bytes.resize(size);
    const char16_t* units = name.utf16();
    char* out = bytes.data();
    unsigned other = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned unit = units[i];
        other |= static_cast<unsigned>(unit - 1u >= 0x7Fu);
        out[i] = static_cast<char>(unit);
    }
    if (other == 0)
        return true;
    bool encoded = false;
    const QByteArray encodedName = EncodePath(name.toString(), &encoded);
    if (!encoded || encodedName.isEmpty() || encodedName.size() > kLongestListedName)
        return false;
    bytes.assign(encodedName.constData(), static_cast<std::size_t>(encodedName.size()));
    return true;
}
