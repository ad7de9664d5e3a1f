// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/SplitPath.h"

#include "list/PathParts.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The runs of code units a path stands for, in order: at most three.
struct SplitPathRuns {
    std::array<QStringView, 3> runs;
    int count = 0;

    explicit SplitPathRuns(const SplitPath& path) {
        static constexpr char16_t kSlash[] = u"/";
        runs[count++] = path.head;
        if (path.joined) {
            runs[count++] = QStringView(kSlash, 1);
            runs[count++] = path.tail;
        }
    }
};

// Equal code units; the sizes are known equal.
bool SameSplitPathUnits(QStringView a, QStringView b) {
    return a.isEmpty() ||
           std::memcmp(a.data(), b.data(), static_cast<size_t>(a.size()) * sizeof(QChar)) == 0;
}

} // namespace

QChar SplitPath::At(qsizetype index) const {
    if (!joined || index < head.size())
        return head[index];
    return index == head.size() ? QChar(u'/') : tail[index - head.size() - 1];
}

SplitPath SplitPath::Prefix(qsizetype length) const {
    if (!joined || length <= head.size())
        return Whole(head.first(length));
    // head + "/" alone is head joined with an empty name.
    return Join(head, tail.first(length - head.size() - 1));
}

SplitPath SplitPath::FolderPart() const {
    if (joined) {
        const qsizetype slash = FindLastSlash(tail);
        return slash < 0 ? Whole(head) : Join(head, tail.first(slash));
    }
    const qsizetype slash = FindLastSlash(head);
    return Whole(slash < 0 ? QStringView() : head.first(slash));
}

QStringView SplitPath::LastPart() const {
    const QStringView end = joined ? tail : head;
    return end.sliced(FindLastSlash(end) + 1);
}

bool SplitPath::IsInside(QStringView folder) const {
    return size() > folder.size() && At(folder.size()) == u'/' &&
           SamePath(Prefix(folder.size()), Whole(folder));
}

QString SplitPath::ToString() const {
    if (!joined)
        return head.toString();
    // One allocation: a failure line or a moved row makes one path at a time.
    QString path(size(), Qt::Uninitialized);
    QChar* out = path.data();
    out = std::copy(head.cbegin(), head.cend(), out);
    *out++ = u'/';
    std::copy(tail.cbegin(), tail.cend(), out);
    return path;
}

bool SamePath(const SplitPath& a, const SplitPath& b) {
    if (a.size() != b.size())
        return false;
    // The usual meetings first: two whole texts, a target and a whole path, two targets cut
    // at the same place. Names are compared before the folders they follow: paths of a list
    // share their folders and differ in their names.
    if (!a.joined && !b.joined)
        return SameSplitPathUnits(a.head, b.head);
    if (a.joined != b.joined) {
        const SplitPath& joined = a.joined ? a : b;
        const QStringView whole = a.joined ? b.head : a.head;
        const qsizetype cut = joined.head.size();
        return whole[cut] == u'/' && SameSplitPathUnits(whole.sliced(cut + 1), joined.tail) &&
               SameSplitPathUnits(whole.first(cut), joined.head);
    }
    if (a.head.size() == b.head.size())
        return SameSplitPathUnits(a.tail, b.tail) && SameSplitPathUnits(a.head, b.head);
    // Cut at different places: the runs of the two are walked side by side, each stretch
    // compared where neither ends.
    const SplitPathRuns left(a), right(b);
    int li = 0, ri = 0;
    qsizetype lat = 0, rat = 0;
    while (li < left.count && ri < right.count) {
        const QStringView l = left.runs[static_cast<size_t>(li)];
        const QStringView r = right.runs[static_cast<size_t>(ri)];
        const qsizetype step = std::min(l.size() - lat, r.size() - rat);
        if (step > 0 && std::memcmp(l.data() + lat, r.data() + rat,
                                    static_cast<size_t>(step) * sizeof(QChar)) != 0)
            return false;
        lat += step;
        rat += step;
        if (lat == l.size()) {
            ++li;
            lat = 0;
        }
        if (rat == r.size()) {
            ++ri;
            rat = 0;
        }
    }
    return true;
}

void PathHasher::Add(QStringView units) {
    const char16_t* data = units.utf16();
    size_t size = static_cast<size_t>(units.size());
    m_size += size;
    // A block begun by an earlier piece is filled first, so the cut between pieces leaves no
    // mark on the hash. Blocks are taken from the units' bytes alike in both ways.
    if (m_pendingCount != 0) {
        const size_t fill = std::min(size, static_cast<size_t>(kBlock - m_pendingCount));
        for (size_t i = 0; i < fill; ++i)
            m_pending[static_cast<size_t>(m_pendingCount) + i] = data[i];
        m_pendingCount += static_cast<int>(fill);
        data += fill;
        size -= fill;
        if (m_pendingCount < kBlock)
            return;
        MixBlock(m_pending);
        m_pendingCount = 0;
    }
    for (; size >= kBlock; size -= kBlock, data += kBlock)
        MixBlock(data);
    // Fewer units than a block: copied one by one rather than by a call.
    for (size_t i = 0; i < size; ++i)
        m_pending[i] = data[i];
    m_pendingCount = static_cast<int>(size);
}

void PathHasher::Add(const SplitPath& path) {
    Add(path.head);
    if (path.joined) {
        Add(QStringView(u"/"));
        Add(path.tail);
    }
}

std::uint64_t PathHasher::Value() const {
    char16_t units[kBlock] = {};
    for (int i = 0; i < m_pendingCount; ++i)
        units[i] = m_pending[i];
    std::uint64_t low, high;
    std::memcpy(&low, units, sizeof low);
    std::memcpy(&high, units + 4, sizeof high);
    std::uint64_t hash = (m_hash ^ low ^ (m_size * 0x9E3779B97F4A7C15ull)) * 0x94D049BB133111EBull;
    hash = (hash ^ high ^ (hash >> 29)) * 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 32);
}

std::uint32_t HashPath32(const SplitPath& path, std::uint64_t seed) {
    PathHasher hasher(seed);
    hasher.Add(path);
    return static_cast<std::uint32_t>(hasher.Value());
}

std::uint32_t HashPath32(PathHasher hasher, QStringView rest) {
    hasher.Add(rest);
    return static_cast<std::uint32_t>(hasher.Value());
}
