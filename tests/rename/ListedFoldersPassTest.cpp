// SPDX-License-Identifier: GPL-3.0-or-later
// A pass right after the walk that gathered its rows: what the walk saw of a folder stands in
// for listing it again, only where every entry of that folder became a row.
#include "rename/RenamePass.h"
#include "support/Text.h"

#include "gather/PathGatherer.h"
#include "list/FileList.h"
#include "platform/ListedFolders.h"
#include "rename/ProposalCheck.h"
#include "support/TempTree.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

TEST(ListedFoldersPassTest, OnlyAFolderWhoseEveryEntryIsARowSkipsItsDiskCheck) {
    struct Case {
        const char* label;
        const char* before; // made in the folder before the walk ("sub/..." makes a subfolder)
        bool skipHidden;
        const char* target;      // the name row "a" is given; a file of that name is made after
                                 // the walk unless the walk saw one
        bool foundBeforeThePass; // the plan knows of the taken name: no move is tried
        RowProblem problem;
    } const cases[] = {
        {"every entry a row: a name taken after the walk fails its move", nullptr, false, "late",
         false, RowProblem::None},
        {"a hidden name left out is looked for", ".keep", true, ".keep", true,
         RowProblem::TargetExists},
        {"a subfolder is looked for", "sub/inner", false, "sub", true, RowProblem::TargetExists},
        {"a hidden name walked is a row: the folder is every entry's", ".keep", false, "late",
         false, RowProblem::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempTree tree;
        tree.WriteFile(S("f/a"), "a");
        tree.WriteFile(S("f/b"), "b");
        if (c.before)
            tree.WriteFile(S("f/") + S(c.before), "there");
        FileList list;
        FolderAnswer answer = FOLDER_FILES;
        const GatherReport gathered = GatherPaths(list, {tree.Path(S("f"))}, answer, {}, 0, {},
                                                  c.skipHidden, WalkReads::IdentityOnly);
        ASSERT_TRUE(gathered.problems.empty());
        const QString target = tree.Path(S("f/") + S(c.target));
        if (!tree.Exists(S("f/") + S(c.target)))
            tree.WriteFile(S("f/") + S(c.target), "made after the walk");
        const QByteArray targetBytes = TempTree::ReadPath(target);
        int rowA = -1;
        for (int row = 0; row < list.RowCount(); ++row) {
            const QString path = list.ItemData(row)->path;
            if (path == tree.Path(S("f/a"))) {
                rowA = row;
                list.SetText(row, COL_NEW, S(c.target));
            } else if (path == tree.Path(S("f/b"))) {
                list.SetText(row, COL_NEW, S("x_b"));
            }
        }
        ASSERT_GE(rowA, 0);
        ProposalCheck check = CheckProposal(list);
        ASSERT_TRUE(check.IsOk());
        PassHooks hooks;
        hooks.listed = &gathered.listed;
        const RenameReport report = RunRenamePass(list, 0, hooks, SourceCheck::AtMove);

        // Row a fails with its reason, and nothing else: b moves, every file keeps its bytes.
        ASSERT_EQ(report.failures.size(), 1u);
        EXPECT_EQ(report.failures[0].row, rowA);
        if (c.foundBeforeThePass) {
            EXPECT_EQ(report.failures[0].reason, ProblemReason(c.problem));
        } else {
            EXPECT_EQ(report.failures[0].move.error, EEXIST);
            EXPECT_TRUE(report.failures[0].reason.startsWith(S("rename: ")))
                << report.failures[0].reason.toStdString();
        }
        EXPECT_EQ(report.movedCount, 1);
        EXPECT_EQ(tree.ReadFile(S("f/a")), "a");
        EXPECT_EQ(tree.ReadFile(S("f/x_b")), "b");
        EXPECT_FALSE(tree.Exists(S("f/b")));
        EXPECT_EQ(TempTree::ReadPath(target), targetBytes);
    }
}

} // namespace
