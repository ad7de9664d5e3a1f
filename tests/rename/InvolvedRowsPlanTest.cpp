// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/RenamePlan.h"
#include "support/Text.h"

#include "list/EntryRows.h"
#include "list/FileList.h"
#include "platform/PathInfo.h"
#include "support/TempTree.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct RowIn {
    const char* path;             // relative to the tree; a folder when it ends in '/'
    const char* name = nullptr;   // proposed name; null keeps the current one
    const char* folder = nullptr; // target folder relative to the tree; null keeps the row's
};

struct InvolvedCase {
    const char* label;
    std::vector<const char*> others; // files on disk that are not listed
    std::vector<RowIn> rows;
};

// "row:problem" for every problem row, by list row.
QStringList ProblemsText(const RenamePlan& plan, const std::vector<int>& listRows) {
    QStringList text;
    for (size_t i = 0; i < plan.rows.size(); ++i)
        if (plan.rows[i].state == RowState::Problem)
            text << QStringLiteral("%1:%2")
                        .arg(listRows[i])
                        .arg(static_cast<int>(plan.rows[i].problem));
    return text;
}

// "row:state:problem" for every row that does not stay unchanged, by list row.
QStringList MarksText(const RenamePlan& plan, const std::vector<int>& listRows) {
    QStringList text;
    for (size_t i = 0; i < plan.rows.size(); ++i)
        if (plan.rows[i].state != RowState::Unchanged)
            text << QStringLiteral("%1:%2:%3")
                        .arg(listRows[i])
                        .arg(static_cast<int>(plan.rows[i].state))
                        .arg(static_cast<int>(plan.rows[i].problem));
    return text;
}

// The moves as "from>to", temporary names shown as "~".
QStringList MovesText(const RenamePlan& plan) {
    QStringList text;
    for (const PlannedMove& move : MoveList(plan)) {
        const auto shown = [](const QString& path) {
            const qsizetype temp = path.indexOf(TemporaryNamePrefix());
            return temp < 0 ? path : path.left(temp) + u'~';
        };
        text << shown(move.from) + u'>' + shown(move.to);
    }
    return text;
}

// The preview plans only the rows that move or meet another row; every problem and every move
// must be the ones the plan of the whole list has.
void ExpectInvolvedPlanAsWhole(const InvolvedCase& c) {
    TempTree tree;
    for (const char* other : c.others)
        tree.WriteFile(S(other));
    FileList list;
    for (const RowIn& in : c.rows) {
        QString relative = S(in.path);
        const bool folder = relative.endsWith(u'/');
        if (folder) {
            relative.chop(1);
            tree.MakeFolder(relative);
        } else if (!tree.Exists(relative)) {
            tree.WriteFile(relative);
        }
        auto entry = std::make_unique<FileEntry>();
        entry->path = tree.Path(relative);
        PathInfo info;
        ASSERT_TRUE(ReadPathInfo(entry->path, info));
        entry->isDirectory = folder ? 1 : 0;
        entry->device = info.device;
        entry->inode = info.inode;
        const int row = AddEntryRow(list, std::move(entry), 0);
        if (in.name)
            list.SetText(row, COL_NEW, S(in.name));
        if (in.folder)
            list.SetText(row, COL_FOLDER, tree.Path(S(in.folder)));
    }

    RenamePlan whole = BuildRenamePlan(list);
    std::vector<int> everyRow(static_cast<size_t>(list.RowCount()));
    for (int row = 0; row < list.RowCount(); ++row)
        everyRow[static_cast<size_t>(row)] = row;
    // Before the disk is asked, the list alone marks the same rows in the same way.
    std::vector<int> listRows;
    const RenamePlan ofList = BuildListPlanOfInvolvedRows(list, listRows);
    ASSERT_EQ(listRows.size(), ofList.rows.size());
    EXPECT_TRUE(std::is_sorted(listRows.cbegin(), listRows.cend()));
    EXPECT_EQ(MarksText(ofList, listRows), MarksText(whole, everyRow));
    EXPECT_EQ(ofList.problemCount, whole.problemCount);

    CheckPlanOnDisk(whole);
    OrderPlan(whole);
    const RenamePlan involved = BuildRenamePlanOfInvolvedRows(list, listRows);
    ASSERT_EQ(listRows.size(), involved.rows.size());
    EXPECT_EQ(ProblemsText(involved, listRows), ProblemsText(whole, everyRow));
    EXPECT_EQ(involved.problemCount, whole.problemCount);
    EXPECT_EQ(MovesText(involved), MovesText(whole));
    for (size_t i = 0; i < involved.rows.size(); ++i) {
        const PlanRow& row = involved.rows[i];
        const PlanRow& same = whole.rows[static_cast<size_t>(listRows[i])];
        EXPECT_EQ(row.source, same.source);
        EXPECT_EQ(row.Target(), same.Target());
        EXPECT_EQ(row.state, same.state) << row.source.toStdString();
    }
}

class InvolvedRowsPlanTest : public ::testing::TestWithParam<InvolvedCase> {};

TEST_P(InvolvedRowsPlanTest, GivesTheProblemsAndMovesOfTheWholeListsPlan) {
    ExpectInvolvedPlanAsWhole(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvolvedRowsPlanTest,
    ::testing::Values(
        InvolvedCase{"NothingMoves", {}, {{"a"}, {"b"}, {"sub/c"}}},
        InvolvedCase{"MoveOntoAListedFileThatStays", {}, {{"a", "b"}, {"b"}, {"c"}}},
        InvolvedCase{"SameFileListedTwice", {}, {{"a"}, {"b"}, {"a"}}},
        InvolvedCase{"MovingRowListedAgainBelow", {}, {{"a", "x"}, {"c", "y"}, {"a"}, {"b"}}},
        InvolvedCase{"ProblemNames", {}, {{"a", ""}, {"b", "x/../y"}, {"c", "d/"}, {"e"}}},
        InvolvedCase{"SwapBesideRowsThatStay", {}, {{"a", "b"}, {"c"}, {"b", "a"}, {"d"}}},
        InvolvedCase{"TargetOnDiskNotListed", {"z"}, {{"a", "z"}, {"b"}, {"c", "y"}}},
        InvolvedCase{
            "FolderMovesWithRowsInside", {}, {{"d/"}, {"d/f"}, {"d/g", "h"}, {"d/", "e"}, {"k"}}},
        InvolvedCase{
            "OtherFolderOntoAFileThatStays", {}, {{"sub/x"}, {"a", "x", "sub"}, {"b", "b", "sub"}}},
        InvolvedCase{"StayingRowHoldsAChain", {}, {{"a", "b"}, {"b", "c"}, {"c"}}},
        InvolvedCase{"EveryRowMoves", {"z"}, {{"a", "b"}, {"b", "a"}, {"c", "z"}, {"d", "e/"}}},
        InvolvedCase{"ThreeRowsOneTarget", {}, {{"a", "x"}, {"b"}, {"c", "x"}, {"d", "x"}}},
        // Empty names share the target "folder/": only a row with a name makes a duplicate.
        InvolvedCase{"EmptyNamesShareATarget", {}, {{"a", ""}, {"b", ""}, {"c", "x"}}},
        // One target text cut in two ways: a name holding '/' and a target folder.
        InvolvedCase{
            "OneTargetCutTwoWays", {}, {{"sub/y"}, {"a", "sub/x"}, {"b", "x", "sub"}, {"c"}}},
        // A row whose target is the source of a row listed twice, and a row moving onto it.
        InvolvedCase{"TargetListedTwice", {}, {{"a"}, {"b", "a"}, {"a"}, {"c", "b"}}}),
    [](const ::testing::TestParamInfo<InvolvedCase>& info) { return info.param.label; });

// Thousands of rows that stay, among them rows that meet the few that move: one taking a name
// that stays, a swap, a chain through a row that stays, two rows onto one target, a file listed
// twice and one listed again after moving. Whatever orders the paths by their hashes, at this
// size too, finds each of them.
TEST(InvolvedRowsPlan, ManyStayingRowsAmongCollidingTargets) {
    constexpr int kFiles = 6000;
    std::vector<std::string> paths;
    for (int at = 0; at < kFiles; ++at)
        paths.push_back((at % 2 ? "sub/f" : "f") + std::to_string(at));
    struct Meeting {
        int row;
        int takes; // the row whose name it takes (in its own folder), or -1 for "new"
    };
    const Meeting meetings[] = {{10, 12},     {400, 402}, {402, 400}, {1001, 1003}, {2000, 2002},
                                {2002, 2004}, {3000, -1}, {3002, -1}, {4000, 4010}, {4012, 4010}};
    std::vector<std::string> names(kFiles);
    for (const Meeting& meeting : meetings) {
        std::string& name = names[static_cast<size_t>(meeting.row)];
        name = "new";
        if (meeting.takes >= 0) {
            const std::string& taken = paths[static_cast<size_t>(meeting.takes)];
            name = taken.substr(taken.rfind('f'));
        }
    }
    InvolvedCase c{"many", {}, {}};
    for (int at = 0; at < kFiles; ++at)
        c.rows.push_back(
            {paths[static_cast<size_t>(at)].c_str(), names[static_cast<size_t>(at)].empty()
                                                         ? nullptr
                                                         : names[static_cast<size_t>(at)].c_str()});
    c.rows.push_back({paths[5000].c_str()});
    c.rows.push_back({paths[10].c_str()});
    ExpectInvolvedPlanAsWhole(c);
}

TEST(InvolvedRowsPlan, ListThatMovesNothingPlansNoRow) {
    TempTree tree;
    FileList list;
    for (const char* name : {"a", "b", "sub/c"}) {
        auto entry = std::make_unique<FileEntry>();
        entry->path = tree.WriteFile(S(name));
        AddEntryRow(list, std::move(entry), 0);
    }
    std::vector<int> listRows;
    const RenamePlan plan = BuildRenamePlanOfInvolvedRows(list, listRows);
    EXPECT_TRUE(plan.rows.empty());
    EXPECT_TRUE(listRows.empty());
    EXPECT_EQ(plan.problemCount, 0);
}

} // namespace
