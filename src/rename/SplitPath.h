// SPDX-License-Identifier: GPL-3.0-or-later
// A path held in pieces (a whole text, or a folder and a name joined by '/'), hashed and
// compared exactly as the text it stands for, without making that text.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <cstring>

// A million targets are each their row's folder text and proposed name, both already held by
// the list: the plan keeps the two and compares them as "folder/name" would compare.
struct SplitPath {
    QStringView head;    // the whole path, or the folder when joined
    QStringView tail;    // the name that follows the '/', when joined
    bool joined = false; // head + "/" + tail; otherwise head alone

    static SplitPath Whole(QStringView path) { return {path, {}, false}; }
    static SplitPath Join(QStringView folder, QStringView name) { return {folder, name, true}; }

    qsizetype size() const { return joined ? head.size() + 1 + tail.size() : head.size(); }
    QChar At(qsizetype index) const;
    // The first `length` code units, still in pieces.
    SplitPath Prefix(qsizetype length) const;
    // The text before the last '/', and the one after it (as GetFolderPart and the name of a
    // path), still in pieces; a path without '/' has an empty folder.
    SplitPath FolderPart() const;
    QStringView LastPart() const;
    // Whether the path lies inside folder: folder, then '/', then more.
    bool IsInside(QStringView folder) const;
    QString ToString() const;
};

// Whether the two stand for the same text, code unit for code unit: "a/b" joined with "c" is
// "a" joined with "b/c", and is the whole text "a/b/c".
bool SamePath(const SplitPath& a, const SplitPath& b);

// A hash of the code units a path stands for, taken eight at a time: the same for every way of
// cutting the same text. Stops and starts where the pieces meet, so a run of rows with one
// folder can hash the folder and its '/' once and go on from a copy.
class PathHasher {
public:
    explicit PathHasher(std::uint64_t seed) : m_hash(seed) {}
    void Add(QStringView units);
    void Add(const SplitPath& path);
    // The hash of everything added; the hasher itself is left as it was.
    std::uint64_t Value() const;

private:
    static constexpr int kBlock = 8; // code units mixed in at a time

    void MixBlock(const char16_t* units) {
        std::uint64_t low, high;
        std::memcpy(&low, units, sizeof low);
        std::memcpy(&high, units + 4, sizeof high);
        m_hash = (m_hash ^ low) * 0xBF58476D1CE4E5B9ull;
        m_hash = (m_hash ^ high ^ (m_hash >> 31)) * 0x94D049BB133111EBull;
        m_hash ^= m_hash >> 29;
    }

    std::uint64_t m_hash;
    char16_t m_pending[kBlock] = {}; // units added since the last whole block
    int m_pendingCount = 0;
    std::uint64_t m_size = 0; // units added in all
};

// The hash of one path, in 32 bits: enough to sort a million paths into small groups.
std::uint32_t HashPath32(const SplitPath& path, std::uint64_t seed);
// The same from a hasher that already holds what comes before `rest`.
std::uint32_t HashPath32(PathHasher hasher, QStringView rest);
