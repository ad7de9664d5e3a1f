// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the renaming plan of a list of files and folders with arbitrary proposed names
// and target folders, checked against a small real tree. The plan of the rows a proposal
// involves marks and moves what the whole plan does, and the ordered moves, played one after
// another on a model of the tree, never reach a taken path, never move a row that stays, and
// leave every moving row at its target.
#include "list/Columns.h"
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "platform/PathCodec.h"
#include "rename/RenamePlan.h"

#include "FuzzProperty.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A small tree, so that proposals often meet other rows and entries on disk: folders end in
// '/'. Every entry exists on disk; "q" does not.
const char* const kPaths[] = {"a",   "b",  "A", "d/",  "d/a",  "d/e/",  "d/e/c", "f/",
                              "f/b", ".h", "c", "d/b", "f/g/", "f/g/a", "e/"};
const char* const kNames[] = {"a",   "b",   "c",    "d",      "e",  "f",           "A", "x",
                              "d/a", "e/c", "",     "..",     "a/", ".h",          "g", "y/z",
                              "a.b", "./a", "d/e/", "x/../a", "b ", "\xEC\x82\xAC"};
const char* const kFolders[] = {"", "d", "d/e", "f", "f/g", "e", "q", nullptr};

template <size_t N> const char* Pick(const char* const (&table)[N], std::uint8_t byte) {
    return table[byte % N];
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path);
}

// The tree is made once and never changed: the plan only reads the disk.
const QString& TreeRoot() {
    static const QString root = [] {
        char pattern[] = "/tmp/fuzz-rename-plan-XXXXXX";
        FUZZ_REQUIRE(mkdtemp(pattern) != nullptr);
        const std::string base = pattern;
        for (const char* path : kPaths) {
            const std::string full = base + '/' + path;
            if (full.back() == '/') {
                FUZZ_REQUIRE(mkdir(full.c_str(), 0700) == 0);
            } else {
                const int fd = open(full.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
                FUZZ_REQUIRE(fd >= 0);
                close(fd);
            }
        }
        static std::string removeAtExit = base;
        std::atexit([] { nftw(removeAtExit.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); });
        return DecodeFileName(QByteArray::fromStdString(base));
    }();
    return root;
}

QString InTree(const char* relative) {
    return *relative ? TreeRoot() + u'/' + QString::fromUtf8(relative) : TreeRoot();
}

bool IsInsideFolder(const QString& path, const QString& folder) {
    return path.size() > folder.size() && path.startsWith(folder) && path[folder.size()] == u'/';
}

// Where a path named as the disk stands before the pass ends up once every folder moved: the
// deepest moving folder above it carries it to that folder's own end place.
QString FinalPlace(const QString& path, const std::map<QString, QString>& folderMoves, int depth) {
    FUZZ_REQUIRE(depth < 32);
    const std::pair<const QString, QString>* deepest = nullptr;
    for (const auto& move : folderMoves)
        if (IsInsideFolder(path, move.first) &&
            (!deepest || move.first.size() > deepest->first.size()))
            deepest = &move;
    if (!deepest)
        return path;
    return FinalPlace(deepest->second, folderMoves, depth + 1) + path.mid(deepest->first.size());
}

// "from>to" of each move, temporary names cut at their prefix.
std::vector<QString> MovesText(const RenamePlan& plan) {
    std::vector<QString> text;
    for (const PlannedMove& move : MoveList(plan)) {
        const auto shown = [](const QString& path) {
            const qsizetype temp = path.indexOf(TemporaryNamePrefix());
            return temp < 0 ? path : path.left(temp) + u'~';
        };
        text.push_back(shown(move.from) + u'>' + shown(move.to));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FileList list;
    // Three bytes a row: the source, the proposed name, the target folder.
    for (std::size_t i = 0; i + 3 <= size && list.RowCount() < 24; i += 3) {
        QString path = InTree(Pick(kPaths, data[i]));
        const bool folder = path.endsWith(u'/');
        if (folder)
            path.chop(1);
        auto entry = std::make_unique<FileEntry>();
        entry->path = path;
        entry->isDirectory = folder ? 1 : 0;
        const int row = AddEntryRow(list, std::move(entry), 0);
        list.SetText(row, COL_NEW, QString::fromUtf8(Pick(kNames, data[i + 1])));
        if (const char* target = Pick(kFolders, data[i + 2]))
            list.SetText(row, COL_FOLDER, InTree(target));
    }

    RenamePlan whole = BuildRenamePlan(list);
    std::vector<int> listRows;
    const RenamePlan ofList = BuildListPlanOfInvolvedRows(list, listRows);
    FUZZ_REQUIRE(listRows.size() == ofList.rows.size());
    FUZZ_REQUIRE(ofList.problemCount == whole.problemCount);
    std::vector<char> kept(whole.rows.size(), 0);
    for (std::size_t i = 0; i < ofList.rows.size(); ++i) {
        const std::size_t row = static_cast<std::size_t>(listRows[i]);
        FUZZ_REQUIRE(row < whole.rows.size() && !kept[row]);
        FUZZ_REQUIRE(i == 0 || listRows[i - 1] < listRows[i]);
        kept[row] = 1;
        FUZZ_REQUIRE(ofList.rows[i].state == whole.rows[row].state);
        FUZZ_REQUIRE(ofList.rows[i].problem == whole.rows[row].problem);
    }
    for (std::size_t row = 0; row < whole.rows.size(); ++row)
        FUZZ_REQUIRE(kept[row] || whole.rows[row].state == RowState::Unchanged);

    FUZZ_REQUIRE(CheckPlanOnDisk(whole));
    OrderPlan(whole);
    const RenamePlan involved = BuildRenamePlanOfInvolvedRows(list, listRows);
    FUZZ_REQUIRE(involved.problemCount == whole.problemCount);
    FUZZ_REQUIRE(MovesText(involved) == MovesText(whole));
    for (std::size_t i = 0; i < involved.rows.size(); ++i) {
        const PlanRow& same = whole.rows[static_cast<std::size_t>(listRows[i])];
        FUZZ_REQUIRE(involved.rows[i].state == same.state &&
                     involved.rows[i].problem == same.problem);
    }

    // The model holds every entry of the tree, by the row that lists it (-1: not listed); a move
    // must find its row's entry at its source and nothing at its target.
    std::map<QString, int> tree;
    for (std::size_t row = 0; row < whole.rows.size(); ++row)
        tree.emplace(whole.rows[row].source, static_cast<int>(row));
    for (const char* path : kPaths) {
        QString full = InTree(path);
        if (full.endsWith(u'/'))
            full.chop(1);
        tree.emplace(full, -1);
    }
    std::map<QString, QString> folderMoves;
    for (const PlanRow& row : whole.rows)
        if (row.state == RowState::Moves && row.isDirectory)
            folderMoves.emplace(row.source, row.Target());
    for (const PlannedMove& move : MoveList(whole)) {
        FUZZ_REQUIRE(move.row >= 0 && static_cast<std::size_t>(move.row) < whole.rows.size());
        FUZZ_REQUIRE(whole.rows[static_cast<std::size_t>(move.row)].state == RowState::Moves);
        const auto from = tree.find(move.from);
        FUZZ_REQUIRE(from != tree.end() && from->second == move.row);
        FUZZ_REQUIRE(!tree.contains(move.to));
        // A folder carries everything inside it.
        std::vector<std::pair<QString, int>> carried;
        for (auto it = tree.begin(); it != tree.end();) {
            if (it->first == move.from || IsInsideFolder(it->first, move.from)) {
                carried.emplace_back(move.to + it->first.mid(move.from.size()), it->second);
                it = tree.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& [path, row] : carried)
            FUZZ_REQUIRE(tree.emplace(path, row).second);
    }
    // Every row ends where the plan says: a moving row at its target, any other row where it
    // was (or inside a folder that moved), each once.
    std::map<int, QString> placeOfRow;
    for (const auto& [path, row] : tree)
        if (row >= 0)
            FUZZ_REQUIRE(placeOfRow.emplace(row, path).second);
    for (std::size_t r = 0; r < whole.rows.size(); ++r) {
        const PlanRow& row = whole.rows[r];
        const auto place = placeOfRow.find(static_cast<int>(r));
        if (place == placeOfRow.end()) {
            FUZZ_REQUIRE(row.state == RowState::Problem);
            continue; // listed twice: the earlier row carries the file
        }
        const QString expected = row.state == RowState::Moves ? row.Target() : row.source;
        FUZZ_REQUIRE(place->second == FinalPlace(expected, folderMoves, 0));
    }
    return 0;
}
