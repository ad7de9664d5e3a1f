// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/RenamePlan.h"

#include "list/FileList.h"
#include "list/PathParts.h"
#include "platform/FolderListing.h"
#include "platform/FolderLookups.h"
#include "platform/FolderMaker.h"
#include "platform/ListedFolders.h"
#include "platform/PathInfo.h"
#include "platform/TextCompare.h"
#include "rename/HashOrder.h"
#include "rename/SourceListings.h"

#include <QCoreApplication>
#include <QHash>
#include <QHashFunctions>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest name part Linux file systems take, in bytes.
constexpr qsizetype kMaxNameBytes = 255;

void MarkProblem(PlanRow& row, RowProblem problem) {
    if (row.state == RowState::Problem)
        return;
    row.state = RowState::Problem;
    row.problem = problem;
}

RowProblem CheckName(QStringView name) {
    if (name.isEmpty())
        return RowProblem::EmptyName;
    // Most names are a single part: told with one look for a '/'.
    if (!name.contains(u'/')) {
        if (name == u"..")
            return RowProblem::ParentPart;
        if (name == u".")
            return RowProblem::EmptyPart;
        if (name.size() * 3 > kMaxNameBytes && EncodePath(name.toString()).size() > kMaxNameBytes)
            return RowProblem::NameTooLong;
        return RowProblem::None;
    }
    // A ".." part would lead the entry out of the folder the user chose, whatever follows.
    for (const QStringView part : name.tokenize(u'/'))
        if (part == u"..")
            return RowProblem::ParentPart;
    for (const QStringView part : name.tokenize(u'/')) {
        // The plan compares target paths as text; "a//b" or "./b" would name a path that
        // other rows spell differently.
        if (part.isEmpty() || part == u".")
            return RowProblem::EmptyPart;
        // No code unit takes more than three bytes, so only a long part can be too long.
        if (part.size() * 3 > kMaxNameBytes && EncodePath(part.toString()).size() > kMaxNameBytes)
            return RowProblem::NameTooLong;
    }
    return RowProblem::None;
}

bool SameUnits(const QChar* a, const QChar* b, qsizetype count) {
    return count == 0 || std::memcmp(a, b, static_cast<size_t>(count) * sizeof(QChar)) == 0;
}

// Whether path is folder + "/" + name, without making that text. The names differ first where
// they differ at all.
bool IsJoinedPath(QStringView path, QStringView folder, QStringView name) {
    const qsizetype length = folder.size();
    return path.size() == length + 1 + name.size() && path[length] == u'/' &&
           SameUnits(path.data() + length + 1, name.data(), name.size()) &&
           SameUnits(path.data(), folder.data(), length);
}

// The paths of the rows a plan is made of, read from plan rows already made.
class PlanRowPaths {
public:
    explicit PlanRowPaths(const std::vector<PlanRow>& rows) : m_rows(rows) {}
    size_t size() const { return m_rows.size(); }
    QStringView Source(size_t r) const { return m_rows[r].source; }
    QStringView Folder(size_t r) const { return m_rows[r].folder; }
    QStringView Name(size_t r) const { return m_rows[r].name; }

private:
    const std::vector<PlanRow>& m_rows;
};

// The same read from the list, before any plan row is made: the texts ReadPlanRow would share.
class ListRowPaths {
public:
    explicit ListRowPaths(const FileList& list) : m_list(list) {}
    size_t size() const { return static_cast<size_t>(m_list.RowCount()); }
    QStringView Source(size_t r) const { return m_list.ItemData(static_cast<int>(r))->path; }
    QStringView Folder(size_t r) const { return m_list.TextView(static_cast<int>(r), COL_FOLDER); }
    QStringView Name(size_t r) const { return m_list.TextView(static_cast<int>(r), COL_NEW); }

private:
    const FileList& m_list;
};

// The rows whose source and whose target is each path, while a plan is built: open addressing
// over the paths' hashes, so that a probe compares text only where the hashes agree (paths in
// a list share long folder prefixes), and one probe serves a row's target for both questions.
template <class Rows> class PathTable {
public:
    struct Slot {
        std::uint32_t tag = 0; // the high half of the path's hash
        int source = -1;       // the first row with this path as its source
        int target = -1;       // the first row with this path as its target
    };

    explicit PathTable(const Rows& rows) : m_rows(rows) {
        // A source and a target per row, the table at most four fifths full: its size is
        // chosen freely rather than rounded up to a power of two, which for a million rows
        // would hold some twenty megabytes of empty slots more. A probe compares a tag before
        // any text, so the longer runs of a fuller table cost little.
        m_slots.assign(rows.size() * 5 / 2 + 16, Slot{});
    }

    // The slot of a row's source; a new one, holding no row yet, when the path was not seen.
    Slot& FindSource(size_t r) {
        const SplitPath path = SplitPath::Whole(m_rows.Source(r));
        PathHasher hasher(m_seed);
        hasher.Add(path);
        return Find(path, hasher.Value());
    }
    // The same for a row's target: a source and a target meet here when their texts are equal,
    // the target's pieces compared as joined. The hasher of its folder and '/' is kept from the
    // row before when the two rows share the folder's text: rows come folder by folder.
    Slot& FindTarget(size_t r) {
        const QStringView folder = m_rows.Folder(r);
        if (!m_folderKnown || folder.data() != m_folder.data() ||
            folder.size() != m_folder.size()) {
            m_folderKnown = true;
            m_folder = folder;
            m_folderHash = PathHasher(m_seed);
            m_folderHash.Add(folder);
            m_folderHash.Add(QStringView(u"/"));
        }
        const QStringView name = m_rows.Name(r);
        PathHasher hasher = m_folderHash;
        hasher.Add(name);
        return Find(SplitPath::Join(folder, name), hasher.Value());
    }

private:
    Slot& Find(const SplitPath& path, std::uint64_t hash) {
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        // The low half of the hash, scaled to the table's size, is where the probe starts.
        const size_t size = m_slots.size();
        for (size_t i = static_cast<size_t>((hash & 0xFFFFFFFFu) * size >> 32);;
             i = i + 1 == size ? 0 : i + 1) {
            Slot& slot = m_slots[i];
            if (slot.source < 0 && slot.target < 0) {
                slot.tag = tag;
                return slot;
            }
            if (slot.tag == tag && SamePath(PathOf(slot), path))
                return slot;
        }
    }

    SplitPath PathOf(const Slot& slot) const {
        if (slot.source >= 0)
            return SplitPath::Whole(m_rows.Source(static_cast<size_t>(slot.source)));
        const auto r = static_cast<size_t>(slot.target);
        return SplitPath::Join(m_rows.Folder(r), m_rows.Name(r));
    }

    const Rows& m_rows;
    const size_t m_seed = QHashSeed::globalSeed();
    bool m_folderKnown = false;
    QStringView m_folder; // the folder whose hasher m_folderHash is
    PathHasher m_folderHash{0};
    std::vector<Slot> m_slots;
};

// What the rows' paths say of one another, by row, found once for the plan's marks.
struct PathLinks {
    std::vector<int> holder; // the first row whose source is the row's target; -1: none, or itself
    std::vector<int> firstTarget; // the first row with the row's target (the row itself when first)
    std::vector<char> listedTwice; // an earlier row has the same source
};

// Targets and sources are compared byte for byte, as CheckProposal and the file system do. The
// table goes before the caller makes anything more: for a list, before the plan's rows.
template <class Rows> PathLinks LinkPaths(const Rows& rows) {
    const size_t count = rows.size();
    PathLinks links;
    links.holder.resize(count);
    links.firstTarget.resize(count);
    links.listedTwice.assign(count, 0);
    PathTable<Rows> paths(rows);
    for (size_t r = 0; r < count; ++r) {
        auto& slot = paths.FindSource(r);
        if (slot.source >= 0)
            links.listedTwice[r] = 1;
        else
            slot.source = static_cast<int>(r);
    }
    for (size_t r = 0; r < count; ++r) {
        auto& slot = paths.FindTarget(r);
        if (slot.target < 0)
            slot.target = static_cast<int>(r);
        links.firstTarget[r] = slot.target;
        links.holder[r] = slot.source == static_cast<int>(r) ? -1 : slot.source;
    }
    return links;
}

// Calls visit with each folder that contains path, the nearest first, until visit returns
// true. The root folder (the empty text) is never visited: no row is the root.
void VisitAncestors(const QString& path, const std::function<bool(const QString&)>& visit) {
    for (qsizetype slash = path.lastIndexOf(u'/'); slash > 0;
         slash = path.lastIndexOf(u'/', slash - 1))
        if (visit(path.left(slash)))
            return;
}

// A row whose target is the source of a row that does not move cannot move either, nor can
// the row waiting for it, and so on down the chain.
void MarkHeldTargets(RenamePlan& plan) {
    const int count = static_cast<int>(plan.rows.size());
    std::vector<int> waiter(static_cast<size_t>(count), -1);
    std::vector<int> pending;
    for (int r = 0; r < count; ++r) {
        const PlanRow& row = plan.rows[static_cast<size_t>(r)];
        if (row.state != RowState::Moves || row.holder < 0)
            continue;
        waiter[static_cast<size_t>(row.holder)] = r;
        if (plan.rows[static_cast<size_t>(row.holder)].state != RowState::Moves)
            pending.push_back(r);
    }
    while (!pending.empty()) {
        const int r = pending.back();
        pending.pop_back();
        PlanRow& row = plan.rows[static_cast<size_t>(r)];
        if (row.state != RowState::Moves)
            continue;
        MarkProblem(row, RowProblem::TargetHeld);
        if (waiter[static_cast<size_t>(r)] >= 0)
            pending.push_back(waiter[static_cast<size_t>(r)]);
    }
}

void CountProblems(RenamePlan& plan) {
    plan.problemCount = 0;
    for (const PlanRow& row : plan.rows)
        if (row.state == RowState::Problem)
            ++plan.problemCount;
}

// Each row's state and the problems the list alone shows, from its paths' links.
void MarkRows(RenamePlan& plan, const PathLinks& links) {
    for (size_t r = 0; r < plan.rows.size(); ++r) {
        PlanRow& row = plan.rows[r];
        row.state = RowState::Unchanged;
        row.problem = RowProblem::None;
        if (row.nameProblem == NameProblem::RegexLimit)
            MarkProblem(row, RowProblem::RegexLimit);
        else if (const RowProblem problem = CheckName(row.Name()); problem != RowProblem::None)
            MarkProblem(row, problem);
        else if (!SamePath(row.TargetPieces(), SplitPath::Whole(row.source)))
            row.state = RowState::Moves;
        if (row.state == RowState::Moves && row.TargetPieces().IsInside(row.source))
            MarkProblem(row, RowProblem::IntoItself);
        // Every row sharing a target is marked, the first one once a later row with a name
        // meets it.
        const auto first = static_cast<size_t>(links.firstTarget[r]);
        if (first != r && !row.name.isEmpty()) {
            MarkProblem(plan.rows[first], RowProblem::DuplicateTarget);
            MarkProblem(row, RowProblem::DuplicateTarget);
        }
        if (links.listedTwice[r])
            MarkProblem(row, RowProblem::ListedTwice);
        row.holder = links.holder[r];
    }
    MarkHeldTargets(plan);
    CountProblems(plan);
}

// The folders that the rows still moving need made, each once, parents first.
void CollectNewFolders(RenamePlan& plan) {
    plan.newFolders.clear();
    if (plan.makeableFolders.isEmpty())
        return;
    QSet<QString> needed;
    for (const PlanRow& row : plan.rows) {
        if (row.state != RowState::Moves)
            continue;
        // The walk up stops at the first folder already counted: its parents are counted too.
        for (QString folder = row.TargetPieces().FolderPart().ToString();
             plan.makeableFolders.contains(folder) && !needed.contains(folder);
             folder = GetFolderPart(folder))
            needed.insert(folder);
    }
    plan.newFolders.assign(needed.cbegin(), needed.cend());
    std::sort(plan.newFolders.begin(), plan.newFolders.end(), FolderWalkLess);
}

QString TemporaryPathBeside(const PlanRow& row, std::uint64_t token, int serial) {
    return row.TargetPieces().FolderPart().ToString() + u'/' + TemporaryNamePrefix() +
           QString::number(token, 16).rightJustified(16, u'0') + u'-' + QString::number(getpid()) +
           u'-' + QString::number(serial);
}

// One ordering attempt. Returns the rows it could not order (empty when every moving row is
// in plan.moves).
std::vector<int> TryOrder(RenamePlan& plan) {
    std::vector<PlanRow>& rows = plan.rows;
    const size_t count = rows.size();
    plan.moves.clear();
    plan.temporaries.clear();

    QHash<QString, int> movingFolders;
    size_t moving = 0;
    for (size_t r = 0; r < count; ++r) {
        if (rows[r].state != RowState::Moves)
            continue;
        ++moving;
        if (rows[r].isDirectory)
            movingFolders.insert(rows[r].source, static_cast<int>(r));
    }
    // One move per moving row, but for the few that step aside to a temporary name: a million
    // moves are not copied on the way to their full count.
    plan.moves.reserve(moving);

    // The nearest folder that moves in this pass and holds path; -1 when none.
    const auto nearestMovingFolder = [&movingFolders](const QString& path) {
        int found = -1;
        if (!movingFolders.isEmpty())
            VisitAncestors(path, [&](const QString& folder) {
                const auto it = movingFolders.constFind(folder);
                if (it == movingFolders.cend())
                    return false;
                found = it.value();
                return true;
            });
        return found;
    };

    // A row's source leaves when its move (or its hop to a temporary name) runs; the row waiting
    // for that path may then go. A folder moves only after every move from or into it is done,
    // since those moves name it by the path it has before it moves.
    // Only a pass that moves folders counts what each folder waits for: a million files
    // renamed in their folders keep no such counts.
    const bool foldersMove = !movingFolders.isEmpty();
    std::vector<int> waiter(count, -1);
    std::vector<char> waitsForHolder(count, 0);
    std::vector<int> folderWaitCount(foldersMove ? count : 0, 0);
    std::vector<std::array<int, 2>> folderAfter(foldersMove ? count : 0, {-1, -1});
    const auto waitCountOf = [&](size_t r) { return foldersMove ? folderWaitCount[r] : 0; };
    const auto foldersOf = [&](size_t r) {
        return foldersMove ? folderAfter[r] : std::array<int, 2>{-1, -1};
    };
    for (size_t r = 0; r < count; ++r) {
        const PlanRow& row = rows[r];
        if (row.state != RowState::Moves)
            continue;
        if (row.holder >= 0) {
            waitsForHolder[r] = 1;
            waiter[static_cast<size_t>(row.holder)] = static_cast<int>(r);
        }
        if (!foldersMove)
            continue;
        const int fromFolder = nearestMovingFolder(row.source);
        // A target is made whole only where folders move at all.
        int toFolder = nearestMovingFolder(row.Target());
        if (toFolder == static_cast<int>(r))
            toFolder = -1;
        folderAfter[r] = {fromFolder, toFolder};
        for (const int folder : folderAfter[r])
            if (folder >= 0)
                ++folderWaitCount[static_cast<size_t>(folder)];
    }

    enum Phase : char { NotStarted, AtTemporary, Done };
    std::vector<Phase> phase(count, NotStarted);
    // Where the temporary name of each of the few rows that step aside is kept, by row.
    QHash<int, int> temporary;
    using MinHeap = std::priority_queue<int, std::vector<int>, std::greater<int>>;
    // Rows free to make their (last) move, by row order: room for every moving row, which a
    // pass renaming a million files in place puts here at once, taken at the start rather
    // than grown by doubling.
    std::vector<int> readyRoom;
    readyRoom.reserve(moving);
    MinHeap ready(std::greater<int>(), std::move(readyRoom));
    MinHeap openers; // rows whose target is held, that could step aside to a temporary name
    for (size_t r = 0; r < count; ++r) {
        if (rows[r].state != RowState::Moves || waitCountOf(r) != 0)
            continue;
        (waitsForHolder[r] ? openers : ready).push(static_cast<int>(r));
    }

    const auto sourceLeft = [&](int r) {
        const int w = waiter[static_cast<size_t>(r)];
        if (w < 0 || phase[static_cast<size_t>(w)] == Done)
            return;
        waitsForHolder[static_cast<size_t>(w)] = 0;
        if (waitCountOf(static_cast<size_t>(w)) == 0)
            ready.push(w);
    };
    const auto folderMayGo = [&](int folder) {
        if (folder < 0 || --folderWaitCount[static_cast<size_t>(folder)] != 0)
            return;
        (waitsForHolder[static_cast<size_t>(folder)] ? openers : ready).push(folder);
    };
    // A move out of a folder frees that folder to move; a move into one holds it until the
    // file is in. The hop to a temporary name leaves the source's folder but enters the
    // target's, so it frees only a source folder that is not also the target's.
    const auto leftSourceFolder = [&](int r) {
        const auto [from, to] = foldersOf(static_cast<size_t>(r));
        if (from != to)
            folderMayGo(from);
    };
    const auto rowDone = [&](int r, bool wasSplit) {
        phase[static_cast<size_t>(r)] = Done;
        const auto [from, to] = foldersOf(static_cast<size_t>(r));
        if (!wasSplit || from == to)
            folderMayGo(from);
        folderMayGo(to);
    };

    const std::uint64_t token = QRandomGenerator::global()->generate64();
    int serial = 0;
    for (;;) {
        while (!ready.empty()) {
            const int r = ready.top();
            ready.pop();
            const bool wasSplit = phase[static_cast<size_t>(r)] == AtTemporary;
            plan.moves.push_back({r, wasSplit ? temporary.value(r) : -1, false});
            if (!wasSplit)
                sourceLeft(r);
            rowDone(r, wasSplit);
        }
        // Every row left waits for another: a cycle of targets, or a file taking the name of
        // the folder it is in. The earliest row free of folder constraints steps aside to a
        // temporary name beside its target, which frees its source for the row waiting on it.
        int opener = -1;
        while (!openers.empty() && opener < 0) {
            const int r = openers.top();
            openers.pop();
            if (phase[static_cast<size_t>(r)] == NotStarted &&
                waitsForHolder[static_cast<size_t>(r)])
                opener = r;
        }
        if (opener < 0)
            break;
        const int aside = static_cast<int>(plan.temporaries.size());
        plan.temporaries.push_back(
            TemporaryPathBeside(rows[static_cast<size_t>(opener)], token, serial++));
        temporary.insert(opener, aside);
        plan.moves.push_back({opener, aside, true});
        phase[static_cast<size_t>(opener)] = AtTemporary;
        sourceLeft(opener);
        leftSourceFolder(opener);
    }

    std::vector<int> stuck;
    for (size_t r = 0; r < count; ++r)
        if (rows[r].state == RowState::Moves && phase[r] != Done)
            stuck.push_back(static_cast<int>(r));
    return stuck;
}

// The names in a folder, read from one listing: whether a name is taken costs no call.
class FolderNames {
public:
    // Lists the open folder fd (and closes it); false when the listing could not be read whole.
    bool Read(int fd) {
        DIR* dir = fdopendir(fd);
        if (!dir) {
            close(fd);
            return false;
        }
        std::vector<std::pair<size_t, size_t>> spans;
        for (;;) {
            errno = 0;
            const dirent* ent = readdir(dir);
            if (!ent)
                break;
            const size_t length = std::strlen(ent->d_name);
            spans.emplace_back(m_text.size(), length);
            m_text.append(ent->d_name, length);
        }
        const bool whole = errno == 0;
        closedir(dir);
        // Sorted views into one text: a listing of thousands of names makes no allocation per
        // name, and a look-up is a binary search.
        m_names.reserve(spans.size());
        for (const auto& [start, length] : spans)
            m_names.push_back(std::string_view(m_text).substr(start, length));
        std::sort(m_names.begin(), m_names.end());
        return whole;
    }
    bool Contains(QStringView name) const {
        // A plain ASCII name without U+0000 is its own bytes; any other is encoded as the
        // file system would take it.
        char bytes[kMaxNameBytes + 1];
        const qsizetype size = name.size();
        if (size <= kMaxNameBytes) {
            unsigned other = 0;
            for (qsizetype i = 0; i < size; ++i) {
                const unsigned u = name[i].unicode();
                other |= static_cast<unsigned>(u - 1u >= 0x7Fu);
                bytes[i] = static_cast<char>(u);
            }
            if (other == 0)
                return Holds(std::string_view(bytes, static_cast<size_t>(size)));
        }
        const QByteArray encoded = EncodePath(name.toString());
        return Holds(std::string_view(encoded.constData(), static_cast<size_t>(encoded.size())));
    }

private:
    bool Holds(std::string_view name) const {
        return std::binary_search(m_names.cbegin(), m_names.cend(), name);
    }

    std::string m_text; // every name, one after another
    std::vector<std::string_view> m_names;
};

// Is anything at each row's target in `folder`, and is there a folder to move into at all? A
// folder with a few targets is asked per target; one with more is listed once, when its
// listing takes fewer calls than asking per target does. Whatever happens between this look
// and the move, the move never replaces: a name taken since fails its row then.
void CheckTargetsInFolder(RenamePlan& plan, const QString& folder, const std::vector<int>& rows) {
    // A target the pass frees itself is that row's holder's to free; anything else there (a
    // dangling link included) stays and blocks the row.
    std::vector<int> looked;
    looked.reserve(rows.size());
    for (const int r : rows)
        if (plan.rows[static_cast<size_t>(r)].holder < 0)
            looked.push_back(r);
    bool encoded = false;
    const QByteArray folderBytes =
        EncodePath(folder.isEmpty() ? QStringLiteral("/") : folder, &encoded);
    const auto markAll = [&](RowProblem problem) {
        for (const int r : rows)
            MarkProblem(plan.rows[static_cast<size_t>(r)], problem);
    };
    if (encoded && looked.size() > 3) {
        const int fd = open(folderBytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
            markAll(RowProblem::FolderMissing);
            return;
        }
        if (fd < 0 && errno == ENAMETOOLONG) {
            markAll(RowProblem::PathTooLong);
            return;
        }
        struct stat fst {};
        const bool listing = fd >= 0 && fstat(fd, &fst) == 0 &&
                             ListingTakesFewerCalls(static_cast<std::int64_t>(fst.st_size),
                                                    static_cast<std::int64_t>(looked.size()));
        if (!listing && fd >= 0)
            close(fd);
        FolderNames names;
        if (listing && names.Read(fd)) {
            for (const int r : looked) {
                PlanRow& row = plan.rows[static_cast<size_t>(r)];
                if (names.Contains(row.TargetPieces().LastPart()))
                    MarkProblem(row, RowProblem::TargetExists);
            }
            return;
        }
        // Not listable (a folder one may enter but not read), its listing cut short, or too
        // big for the few targets asked of it: each target is asked.
    }
    struct stat fst {};
    const bool read = encoded && stat(folderBytes.constData(), &fst) == 0;
    if (!read || !S_ISDIR(fst.st_mode)) {
        markAll(!read && errno == ENAMETOOLONG ? RowProblem::PathTooLong
                                               : RowProblem::FolderMissing);
        return;
    }
    FolderLookups targets;
    for (const int r : looked) {
        PlanRow& row = plan.rows[static_cast<size_t>(r)];
        struct statx sx {};
        if (targets.Stat(row.Target(), STATX_TYPE, sx))
            MarkProblem(row, RowProblem::TargetExists);
        else if (errno == ENAMETOOLONG)
            MarkProblem(row, RowProblem::PathTooLong);
    }
}

} // namespace

QString TemporaryNamePrefix() {
    return QStringLiteral(".brevolium-rename-in-progress-");
}

QString ProblemReason(RowProblem problem) {
    switch (problem) {
    case RowProblem::None:
        return QString();
    case RowProblem::EmptyName:
        return QCoreApplication::translate("Core", "이름이 비어 있습니다.");
    case RowProblem::ParentPart:
        return QCoreApplication::translate("Core", "이름에 상위 폴더(..)가 있습니다.");
    case RowProblem::DuplicateTarget:
        return QCoreApplication::translate("Core", "다른 행과 대상 경로가 같습니다.");
    case RowProblem::NameTooLong:
        return QCoreApplication::translate("Core", "이름이 너무 깁니다 (255바이트 초과).");
    case RowProblem::EmptyPart:
        return QCoreApplication::translate("Core", "이름에 빈 부분이나 '.' 부분이 있습니다.");
    case RowProblem::IntoItself:
        return QCoreApplication::translate("Core", "폴더를 자기 안으로 옮길 수 없습니다.");
    case RowProblem::ListedTwice:
        return QCoreApplication::translate("Core", "같은 파일이 앞 행에 있습니다.");
    case RowProblem::SourceGone:
        return QCoreApplication::translate("Core", "원본 파일이 없습니다.");
    case RowProblem::SourceChanged:
        return QCoreApplication::translate("Core", "원본이 추가할 때의 파일이 아닙니다.");
    case RowProblem::FolderMissing:
        return QCoreApplication::translate("Core", "대상 폴더가 없습니다.");
    case RowProblem::TargetExists:
        return QCoreApplication::translate("Core", "대상 경로에 이미 파일이 있습니다.");
    case RowProblem::TargetHeld:
        return QCoreApplication::translate("Core", "대상 경로의 파일이 옮겨지지 않습니다.");
    case RowProblem::Unordered:
        return QCoreApplication::translate("Core", "옮길 순서를 정할 수 없습니다.");
    case RowProblem::PathTooLong:
        return QCoreApplication::translate("Core",
                                           "경로가 시스템이 받는 길이보다 깁니다 (ENAMETOOLONG).");
    case RowProblem::RegexLimit:
        return QCoreApplication::translate("Core", "정규식 검사 한도를 넘었습니다.");
    case RowProblem::NewFolderTarget:
        return QCoreApplication::translate("Core",
                                           "대상 경로에 다른 행을 위해 새 폴더를 만듭니다.");
    }
    return QString();
}

PlanRow ReadPlanRow(const FileList& list, int row) {
    const FileEntry& entry = *list.ItemData(row);
    // Made whole at once: the texts are shared, each with one count taken, for a million rows.
    return PlanRow{.source = entry.path,
                   .folder = list.Text(row, COL_FOLDER),
                   .name = list.Text(row, COL_NEW),
                   .device = entry.device,
                   .inode = entry.inode,
                   .holder = -1,
                   .isDirectory = entry.isDirectory != 0,
                   .nameProblem = entry.nameProblem,
                   .state = RowState::Unchanged,
                   .problem = RowProblem::None};
}

RenamePlan BuildRenamePlan(const FileList& list) {
    // The rows' paths are linked from the list's own texts first: a million rows never hold
    // the table of their paths beside their plan rows.
    const PathLinks links = LinkPaths(ListRowPaths(list));
    RenamePlan plan;
    plan.rows.reserve(static_cast<size_t>(list.RowCount()));
    for (int r = 0; r < list.RowCount(); ++r)
        plan.rows.push_back(ReadPlanRow(list, r));
    MarkRows(plan, links);
    return plan;
}

RenamePlan BuildListPlanOfInvolvedRows(const FileList& list, std::vector<int>& listRows) {
    const int count = list.RowCount();
    // A row that stays meets another row when its path is another row's source or target. Paths
    // are compared by a hash: two paths sharing one keep a row that could have been left
    // out, and the plan treats it like any other. Each entry is (hash, row) for a source and
    // (hash, kTarget) for the target of a row that does not stay; runs of equal hashes of
    // length one are paths no other row names. A 32-bit hash keeps the entries small; among
    // a million paths only a few hundred rows share one.
    constexpr std::uint32_t kTarget = UINT32_MAX;
    // Seeded differently from run to run, so no set of names collides on purpose.
    const std::uint64_t seed = QHashSeed::globalSeed();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> paths;
    // The rows that do not stay are planned as they are met, in row order, each list row read
    // once; the rows that stay join them only if they meet another row.
    std::vector<PlanRow> moving;
    std::vector<int> movingRows;
    std::vector<char> leftOut(static_cast<size_t>(count), 0);
    bool anyLeftOut = false;
    for (int r = 0; r < count; ++r) {
        const QString& source = list.ItemData(r)->path;
        const QString& folder = list.Text(r, COL_FOLDER);
        // A view: most rows of a large list stay, and their names need no copy to tell it.
        const QStringView name = list.TextView(r, COL_NEW);
        const bool stays = IsJoinedPath(source, folder, name) &&
                           CheckName(name) == RowProblem::None &&
                           list.ItemData(r)->nameProblem == NameProblem::None;
        if (stays && !anyLeftOut) {
            // Until a row stays no row can be left out, and the paths need no hash: when every
            // row moves, none is hashed.
            paths.reserve(static_cast<size_t>(count));
            for (int earlier = 0; earlier < r; ++earlier)
                paths.emplace_back(HashPath32(SplitPath::Whole(list.ItemData(earlier)->path), seed),
                                   static_cast<std::uint32_t>(earlier));
            anyLeftOut = true;
        }
        if (anyLeftOut)
            paths.emplace_back(HashPath32(SplitPath::Whole(source), seed),
                               static_cast<std::uint32_t>(r));
        if (stays) {
            leftOut[static_cast<size_t>(r)] = 1;
            continue;
        }
        moving.push_back(ReadPlanRow(list, r));
        movingRows.push_back(r);
    }
    if (anyLeftOut)
        for (const PlanRow& row : moving)
            paths.emplace_back(HashPath32(row.TargetPieces(), seed), kTarget);
    // The sources stand in ascending row order, the targets behind them: ordered by hash alone,
    // each run of one hash keeps that order.
    SortByHashKeepingOrder(paths);
    size_t staysInvolved = 0;
    for (size_t at = 0; at < paths.size();) {
        size_t end = at + 1;
        while (end < paths.size() && paths[end].first == paths[at].first)
            ++end;
        if (end - at > 1)
            for (size_t k = at; k < end; ++k)
                if (paths[k].second != kTarget && leftOut[paths[k].second]) {
                    leftOut[paths[k].second] = 0;
                    ++staysInvolved;
                }
        at = end;
    }
    paths = std::vector<std::pair<std::uint32_t, std::uint32_t>>();
    if (staysInvolved == 0) {
        listRows = std::move(movingRows);
        return BuildRenamePlan(std::move(moving));
    }
    // The rows that stay and meet another row take their places among the moving ones.
    std::vector<PlanRow> rows;
    rows.reserve(moving.size() + staysInvolved);
    listRows.clear();
    listRows.reserve(moving.size() + staysInvolved);
    size_t next = 0;
    for (int r = 0; r < count; ++r) {
        if (next < movingRows.size() && movingRows[next] == r)
            rows.push_back(std::move(moving[next++]));
        else if (!leftOut[static_cast<size_t>(r)])
            rows.push_back(ReadPlanRow(list, r));
        else
            continue;
        listRows.push_back(r);
    }
    return BuildRenamePlan(std::move(rows));
}

RenamePlan BuildRenamePlanOfInvolvedRows(const FileList& list, std::vector<int>& listRows,
                                         SourceCheck sources, bool makeFolders) {
    RenamePlan plan = BuildListPlanOfInvolvedRows(list, listRows);
    plan.makeFolders = makeFolders;
    CheckPlanOnDisk(plan, {}, sources);
    OrderPlan(plan);
    return plan;
}

RenamePlan BuildRenamePlan(std::vector<PlanRow> rows) {
    RenamePlan plan;
    plan.rows = std::move(rows);
    MarkRows(plan, LinkPaths(PlanRowPaths(plan.rows)));
    return plan;
}

bool CheckPlanOnDisk(RenamePlan& plan, const std::function<bool()>& stop, SourceCheck sources,
                     const ListedFolders* listed) {
    // What is at each target folder's path, asked once per path: 0 a folder; else why not
    // (ENOENT: nothing there). Only a plan that makes folders asks.
    QHash<QString, int> folderState;
    const auto stateOf = [&folderState](const QString& folder) {
        const auto known = folderState.constFind(folder);
        if (known != folderState.cend())
            return known.value();
        struct stat fst {};
        const QByteArray bytes = EncodePath(folder.isEmpty() ? QStringLiteral("/") : folder);
        int state = 0;
        if (stat(bytes.constData(), &fst) != 0)
            // A link leading nowhere is something there all the same: no folder can be made
            // in its place.
            state = errno == ENOENT && lstat(bytes.constData(), &fst) == 0 ? ENOTDIR : errno;
        else if (!S_ISDIR(fst.st_mode))
            state = ENOTDIR;
        folderState.insert(folder, state);
        return state;
    };
    // A missing folder can be made when the nearest folder above it that is there is a folder:
    // then it and every missing folder between are made.
    const auto makeable = [&](const QString& folder) {
        if (stateOf(folder) != ENOENT)
            return false;
        std::vector<QString> chain{folder};
        for (QString at = GetFolderPart(folder);; at = GetFolderPart(at)) {
            if (plan.makeableFolders.contains(at))
                break;
            const int state = stateOf(at);
            if (state == 0)
                break;
            if (state != ENOENT || at.isEmpty())
                return false;
            chain.push_back(at);
        }
        for (const QString& made : chain)
            plan.makeableFolders.insert(made);
        return true;
    };
    // Rows come folder by folder: sources are read in their open folders.
    FolderLookups sourceLookups;
    // The rows left to look for at their targets, by target folder in the order first met.
    std::vector<QString> folders;
    std::vector<std::vector<int>> rowsByFolder;
    QHash<QString, int> folderIndex;
    int lastFolder = -1; // the index of the folder last met
    size_t looked = 0;
    // Rows that may be hours old are read now, from listings of their folders where that
    // takes fewer calls.
    if (sources == SourceCheck::BeforePass && !ReadPlanSources(plan, stop))
        return false;
    for (size_t r = 0; r < plan.rows.size(); ++r) {
        PlanRow& row = plan.rows[r];
        if (row.state != RowState::Moves)
            continue;
        if (stop && ++looked % 256 == 0 && stop())
            return false;
        // A row read in this same run names the file it was read as; the identity check just
        // before its move finds it gone or replaced as surely as a reading now would. A row
        // without an identity has nothing for that check to compare, so it is read here.
        if (sources == SourceCheck::AtMove && row.device == 0 && row.inode == 0) {
            struct statx sx {};
            if (!sourceLookups.Stat(row.source, STATX_INO | STATX_BTIME, sx)) {
                // A path too long to name is no missing file: it is there, out of reach.
                MarkProblem(row, errno == ENAMETOOLONG ? RowProblem::PathTooLong
                                                       : RowProblem::SourceGone);
                continue;
            }
            // From here on the pass moves only the file that is there now.
            row.device = DeviceNumber(sx.stx_dev_major, sx.stx_dev_minor);
            row.inode = sx.stx_ino;
            plan.SetBirth(r, BirthNanoseconds(sx));
        }
        // Rows come folder by folder, and so mostly do their targets: the folder of the row
        // before is tried first, without making the folder's text.
        const SplitPath targetFolder = row.TargetPieces().FolderPart();
        if (lastFolder < 0 ||
            !SamePath(targetFolder, SplitPath::Whole(folders[static_cast<size_t>(lastFolder)]))) {
            QString folder = targetFolder.ToString();
            auto at = folderIndex.constFind(folder);
            if (at == folderIndex.cend()) {
                at = folderIndex.insert(folder, static_cast<int>(folders.size()));
                folders.push_back(std::move(folder));
                rowsByFolder.emplace_back();
            }
            lastFolder = at.value();
        }
        rowsByFolder[static_cast<size_t>(lastFolder)].push_back(static_cast<int>(r));
    }
    folderIndex.clear();
    for (size_t f = 0; f < folders.size(); ++f) {
        if (stop && stop())
            return false;
        // Nothing is inside a folder the pass is to make.
        if (plan.makeFolders && makeable(folders[f]))
            continue;
        if (listed && listed->AllHandedOver(folders[f]))
            continue;
        CheckTargetsInFolder(plan, folders[f], rowsByFolder[f]);
    }
    // A folder made for some rows takes the path that another row would move to.
    if (!plan.makeableFolders.isEmpty())
        for (PlanRow& row : plan.rows)
            if (row.state == RowState::Moves && plan.makeableFolders.contains(row.Target()))
                MarkProblem(row, RowProblem::NewFolderTarget);
    MarkHeldTargets(plan);
    CountProblems(plan);
    CollectNewFolders(plan);
    return true;
}

void OrderPlan(RenamePlan& plan) {
    // Rows that cannot be ordered are set aside and the rest ordered again; setting rows
    // aside only removes constraints, so this ends.
    for (;;) {
        const std::vector<int> stuck = TryOrder(plan);
        if (stuck.empty())
            break;
        for (const int r : stuck)
            MarkProblem(plan.rows[static_cast<size_t>(r)], RowProblem::Unordered);
        MarkHeldTargets(plan);
    }
    CountProblems(plan);
    CollectNewFolders(plan);
}
