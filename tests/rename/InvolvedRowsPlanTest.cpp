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

class InvolvedRowsPlanTest : public ::testing::TestWithParam<InvolvedCase> {};

// The preview plans only the rows that move or meet another row; every problem and every move
// must be the ones the plan of the whole list has.
TEST_P(InvolvedRowsPlanTest, GivesTheProblemsAndMovesOfTheWholeListsPlan) {
    const InvolvedCase& c = GetParam();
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
        InvolvedCase{"EveryRowMoves", {"z"}, {{"a", "b"}, {"b", "a"}, {"c", "z"}, {"d", "e/"}}}),
    [](const ::testing::TestParamInfo<InvolvedCase>& info) { return info.param.label; });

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
