// SPDX-License-Identifier: GPL-3.0-or-later
// Random proposals over a small tree, compared with a model in which every move happens at once.
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "list/PathParts.h"
#include "platform/PathInfo.h"
#include "rename/ProposalCheck.h"
#include "rename/RenamePass.h"
#include "support/TempTree.h"
#include "support/Text.h"

#include <QHash>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace {

// Folders first, so that a file's folder exists when it is written.
const char* const kFolders[] = {"d1", "d2", "d1/s"};
// Every file's folder appears in kFolders.
const char* const kFiles[] = {"a", "b", "c", "d1/x", "d1/y", "d2/z", "d1/s/w"};
// The names include the folder names and some fresh ones, so a row can take a folder's name or a
// name nothing has.
const char* const kNames[] = {"a", "b", "c", "x", "y", "z", "w", "d1", "d2", "s", "n1", "n2"};
// The empty entry stands for the tree's root.
const char* const kTargetFolders[] = {"", "d1", "d2", "d1/s"};

// Returns the text before the last '/', or empty for a top-level item. For example, "d1/s/w" gives
// "d1/s" and "a" gives "".
QString Parent(const QString& relative) {
    const qsizetype slash = relative.lastIndexOf(u'/');
    return slash < 0 ? QString() : relative.left(slash);
}

// An empty folder yields the bare name, so places stay relative with no leading slash.
QString Join(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + u'/' + name;
}

// Where the item at `relative` (as the tree stood) ends when every row in `moved` moved at
// once: a moved row at its target, everything else at its own name, each inside wherever its
// folder ends. Empty when the proposal puts a folder inside itself.
std::optional<QString> ModelPlace(const QString& relative, const QHash<QString, QString>& moved,
                                  int depth = 0) {
    // The root is where every chain of folders ends.
    if (relative.isEmpty())
        return QString();
    // A chain of more than 32 folder hops is taken as a folder placed inside itself.
    if (depth > 32)
        return std::nullopt;
    const auto target = moved.constFind(relative);
    // A moved item goes to its target, and any other item keeps its own path.
    const QString place = target == moved.cend() ? relative : target.value();
    // The folder part of the place is resolved in turn, so an item follows wherever its folder
    // ends. For example, with "d1" moved to "d2/n1" and "d1/x" unmoved: "d1/x" has folder "d1",
    // which ends at "d2" joined with "n1", so the item ends at "d2/n1/x".
    const auto folder = ModelPlace(Parent(place), moved, depth + 1);
    if (!folder)
        return std::nullopt;
    return Join(*folder, place.mid(place.lastIndexOf(u'/') + 1));
}

// The parameter is the random seed.
class RenamePassModelTest : public ::testing::TestWithParam<unsigned> {
protected:
};

TEST_P(RenamePassModelTest, EveryFileEndsWhereTheModelSaysOrItsRowIsReported) {
    std::mt19937 random(GetParam());
    // Returns true with the given chance in percent.
    const auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    // Returns a uniformly chosen element of the array as a QString.
    const auto pick = [&random](const auto& array) {
        const size_t n = std::size(array);
        return S(array[std::uniform_int_distribution<size_t>(0, n - 1)(random)]);
    };
    // Counts the rounds whose proposal the model could place in full.
    int reachable = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(testing::Message() << "seed " << GetParam() << " round " << round);
        // Each round starts from a fresh tree and an empty list.
        TempTree tree;
        FileList list;
        std::vector<QString> items;
        for (const char* folder : kFolders)
            tree.MakeFolder(S(folder)), items.push_back(S(folder));
        for (const char* file : kFiles)
            tree.WriteFile(S(file), QByteArray("content of ") + file), items.push_back(S(file));
        const std::map<QString, QByteArray> before = tree.Snapshot();
        // Shuffling makes row order independent of creation order, so a folder's row can come
        // after the rows of files inside it.
        std::shuffle(items.begin(), items.end(), random);
        for (const QString& item : items) {
            auto entry = std::make_unique<FileEntry>();
            entry->path = tree.Path(item);
            PathInfo info;
            ASSERT_TRUE(ReadPathInfo(entry->path, info));
            entry->isDirectory = info.isDirectory ? 1 : 0;
            entry->device = info.device;
            entry->inode = info.inode;
            const int row = AddEntryRow(list, std::move(entry), 0);
            // 45% of rows get a new name and, separately, 20% get a new target folder. The rest
            // are unchanged.
            if (chance(45))
                list.SetText(row, COL_NEW, pick(kNames));
            if (chance(20)) {
                const QString folder = pick(kTargetFolders);
                list.SetText(row, COL_FOLDER, folder.isEmpty() ? tree.Root() : tree.Path(folder));
            }
        }

        // A proposal the check refuses must leave the disk exactly as it was.
        const ProposalCheck check = CheckProposal(list);
        if (!check.IsOk()) {
            EXPECT_EQ(tree.Snapshot(), before);
            continue;
        }
        // Every changed row, as the model moves it, relative to the tree.
        const qsizetype rootLength = tree.Root().size() + 1;
        QHash<QString, QString> wanted;
        // Every row is entered, including unchanged ones, each mapping its source to the relative
        // path its folder and name texts spell.
        for (int row = 0; row < list.RowCount(); ++row)
            wanted.insert(
                list.ItemData(row)->path.mid(rootLength),
                (list.Text(row, COL_FOLDER) + u'/' + list.Text(row, COL_NEW)).mid(rootLength));
        bool wantedReachable = true;
        // An item without a model place means the proposal puts a folder inside itself. Only then
        // may the pass report failures.
        for (const QString& item : items)
            wantedReachable = wantedReachable && ModelPlace(item, wanted).has_value();

        const RenameReport report = RunRenamePass(list, 0);
        std::vector<char> failed(static_cast<size_t>(list.RowCount()), 0);
        for (const RenameFailure& failure : report.failures)
            failed[static_cast<size_t>(failure.row)] = 1;
        if (wantedReachable) {
            ++reachable;
            EXPECT_TRUE(report.failures.empty()) << report.failureText.toStdString();
        }

        QHash<QString, QString> moved;
        QHash<QString, int> rowOf;
        for (int row = 0; row < list.RowCount(); ++row) {
            // This relies on row r having been added from items[r]: the rows were appended in that
            // order, one per item.
            const QString source = items[static_cast<size_t>(row)];
            rowOf.insert(source, row);
            // A failed row stays where it was, so only rows that really moved enter the model of
            // the result.
            if (!failed[static_cast<size_t>(row)])
                moved.insert(source, wanted.value(source));
        }
        std::map<QString, QByteArray> expected;
        for (const QString& item : items) {
            const auto place = ModelPlace(item, moved);
            // Even a subset of moves must not form a folder-in-itself chain.
            ASSERT_TRUE(place.has_value()) << "the rows that moved put a folder in itself";
            expected[*place] = before.at(item);
            // Each row's path must be updated to where its file really ended.
            EXPECT_EQ(list.ItemData(rowOf.value(item))->path, tree.Path(*place))
                << item.toStdString() << ": the row shows where its file is";
        }
        // Every file's content must be found at its model place, so no content was lost or
        // swapped.
        EXPECT_EQ(tree.Snapshot(), expected) << report.failureText.toStdString();
    }
    // Across the 40 rounds, at least one proposal has to be fully finishable, so the seed really
    // drives a complete pass.
    EXPECT_GT(reachable, 0) << "the seed gave no proposal the pass could finish";
}

// Five seeds of 40 rounds each.
INSTANTIATE_TEST_SUITE_P(Seeds, RenamePassModelTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

} // namespace
