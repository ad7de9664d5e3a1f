// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/RenamePass.h"
#include "support/Text.h"

#include "gather/PathGatherer.h"
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "platform/FolderWalk.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "rename/MoveLog.h"
#include "rename/ProposalCheck.h"
#include "support/TempTree.h"

#include <QSignalSpy>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Snapshot = std::map<QString, QByteArray>;

// The report message expected when nothing failed, and also for an empty list.
const QString kDone = S("파일 이름을 변경하였습니다.");

// Column bits with only COL_PATH set. Passing them keeps the path column refreshed.
std::uint32_t PathShown() {
    std::uint32_t bits = 0;
    SetBit(bits, COL_PATH, 1);
    return bits;
}

class RenamePassTest : public ::testing::Test {
protected:
    TempTree m_tree;
    FileList m_list;

    struct Outcome {
        ProposalCheck check;
        RenameReport report;
    };

    QString P(const char* relative) const { return m_tree.Path(S(relative)); }

    // Reads the path's kind, size, times, device and inode into the row's entry. The pass compares
    // these to tell a replaced source. EXPECT rather than ASSERT lets the row still be added and
    // the failure reported.
    int AddRow(const QString& path, std::uint32_t columnBits = 0) {
        auto entry = std::make_unique<FileEntry>();
        entry->path = path;
        PathInfo info;
        EXPECT_TRUE(ReadPathInfo(path, info)) << path.toStdString();
        entry->isDirectory = info.isDirectory ? 1 : 0;
        entry->size = info.size;
        entry->lastWriteTime = info.lastWriteTime;
        entry->device = info.device;
        entry->inode = info.inode;
        return AddEntryRow(m_list, std::move(entry), columnBits);
    }

    void Propose(int row, const QString& name) { m_list.SetText(row, COL_NEW, name); }

    // What the window does once the user has confirmed; the command line reads its sources at
    // each move instead of before the pass.
    Outcome Apply(std::uint32_t columnBits = 0, SourceCheck sources = SourceCheck::BeforePass) {
        Outcome outcome;
        m_list.DeselectAll();
        outcome.check = CheckProposal(m_list);
        // A refused check marks the offending rows and returns a default report, without running
        // the pass.
        if (!outcome.check.IsOk()) {
            MarkProposalProblem(m_list, outcome.check);
            return outcome;
        }
        // No log and no progress callback are given here. The SourceCheck chooses whether sources
        // are read again before the pass or at each move.
        outcome.report = RunRenamePass(m_list, columnBits, {}, sources);
        return outcome;
    }

    // The failure line of a row and the reason under it.
    QString FailureLine(const QString& from, const QString& to, const QString& reason) const {
        return from + S(" -> ") + to + S(" 변경 실패.\n  ") + reason + u'\n';
    }
};

TEST_F(RenamePassTest, MovesFilesAndFoldersInOnePassAndRefreshesTheirRows) {
    m_tree.WriteFile(S("a.txt"), "A");
    m_tree.WriteFile(S("b.jpg"), "B");
    m_tree.WriteFile(S("dir/inner.txt"), "I");
    m_tree.WriteFile(S("c.txt"), "C");
    m_tree.MakeFolder(S("other"));
    // The same bits go to AddRow and to the pass, so the path column is filled and refreshed.
    const std::uint32_t bits = PathShown();
    AddRow(P("a.txt"), bits);
    AddRow(P("dir"), bits);
    AddRow(P("b.jpg"), bits);
    AddRow(P("c.txt"), bits);
    // Row 0 gets a new name, row 1 (a folder) gets a new name, row 2 stays as it is, and row 3
    // keeps its name but goes to another folder.
    Propose(0, S("x.md"));
    Propose(1, S("photos.d"));
    m_list.SetText(3, COL_FOLDER, P("other"));
    // Selection and focus are set to show that the pass clears them.
    m_list.SetSelected(2, true);
    m_list.SetFocused(2, true);
    // The size text is kept to check that refreshing a row leaves its size column alone.
    const QString sizeText = m_list.Text(2, COL_SIZE);
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);

    const Outcome out = Apply(bits);
    ASSERT_TRUE(out.check.IsOk());
    EXPECT_EQ(out.report.message, kDone);
    EXPECT_TRUE(out.report.failureText.isEmpty());
    // Three rows change and the unchanged row 2 is counted as skipped.
    EXPECT_EQ(out.report.movedCount, 3);
    EXPECT_EQ(out.report.skippedCount, 1);
    // All refreshed rows are announced in one dataChanged signal.
    EXPECT_EQ(changes.count(), 1) << "the rows change in one batch";

    struct Expected {
        const char* name;
        QString folder;
        int image;
    };
    // The image is looked up by the new extension, and folders by the directory flag, so row 0's
    // icon must follow ".txt" becoming ".md".
    const Expected rows[] = {
        {"x.md", m_tree.Root(), m_list.Icons().LookupIconIndex(S(".md"), 0)},
        {"photos.d", m_tree.Root(), m_list.Icons().LookupIconIndex(QString(), 1)},
        {"b.jpg", m_tree.Root(), m_list.Icons().LookupIconIndex(S(".jpg"), 0)},
        {"c.txt", P("other"), m_list.Icons().LookupIconIndex(S(".txt"), 0)},
    };
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const Expected& e = rows[row];
        const QString path = e.folder + u'/' + S(e.name);
        EXPECT_EQ(m_list.ItemData(row)->path, path);
        EXPECT_EQ(m_list.Text(row, COL_CURRENT), S(e.name));
        EXPECT_EQ(m_list.Text(row, COL_NEW), S(e.name));
        EXPECT_EQ(m_list.Text(row, COL_FOLDER), e.folder);
        EXPECT_EQ(m_list.Text(row, COL_PATH), path);
        EXPECT_EQ(m_list.Image(row), e.image);
    }
    EXPECT_EQ(m_list.ItemData(1)->isDirectory, 1);
    EXPECT_EQ(m_list.Text(2, COL_SIZE), sizeText);
    EXPECT_FALSE(m_list.HasSelection());
    EXPECT_EQ(m_list.FocusedRow(), -1);
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("x.md"), "A"},
                                           {S("b.jpg"), "B"},
                                           {S("photos.d"), "<dir>"},
                                           {S("photos.d/inner.txt"), "I"},
                                           {S("other"), "<dir>"},
                                           {S("other/c.txt"), "C"}}));
}

TEST_F(RenamePassTest, PathColumnIsRefreshedOnlyWhileShown) {
    m_tree.WriteFile(S("a.txt"), "A");
    m_tree.WriteFile(S("b.txt"), "B");
    AddRow(P("a.txt"), PathShown());
    AddRow(P("b.txt"), PathShown());
    Propose(0, S("a2.txt"));
    Propose(1, S("b2.txt"));

    const Outcome out = Apply(0);
    EXPECT_EQ(out.report.movedCount, 2);
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), S("a2.txt"));
    // The pass ran with no column bits, so the row's path column still shows the old path even
    // though its entry path below was updated.
    EXPECT_EQ(m_list.Text(0, COL_PATH), P("a.txt")) << "hidden: left for the next showing";
    EXPECT_EQ(m_list.ItemData(1)->path, P("b2.txt"));
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("a2.txt"), "A"}, {S("b2.txt"), "B"}}));
}

TEST_F(RenamePassTest, EmptyNameAnywhereMovesNothingAndSelectsThatRowAlone) {
    for (const char* name : {"a", "b", "c", "d"})
        AddRow(m_tree.WriteFile(S(name), name));
    const Snapshot before = m_tree.Snapshot();
    Propose(0, S("n0"));
    Propose(1, S("n1"));
    // Rows 0 and 1 are fine, and row 2's empty name makes the check refuse.
    Propose(2, QString());
    m_list.SetSelected(0, true);
    m_list.SetSelected(3, true);
    m_list.SetFocused(3, true);
    // Spies on requests to scroll a row into view.
    QSignalSpy scrolled(&m_list, &FileList::EnsureVisibleRequested);

    const Outcome out = Apply();
    EXPECT_EQ(out.check.kind, ProposalCheck::EmptyName);
    EXPECT_EQ(out.check.message, S("이름이 지정되지 않은 경우가 있습니다."));
    EXPECT_EQ(m_tree.Snapshot(), before) << "not even the rows before it move";
    EXPECT_EQ(m_list.ItemData(0)->path, P("a"));
    EXPECT_EQ(m_list.Text(0, COL_NEW), S("n0")) << "proposals stay in place";
    // Rows 0 and 3 lose their selection, and only the offending row is selected, focused and
    // scrolled to, once.
    EXPECT_EQ(m_list.SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(m_list.FocusedRow(), 2);
    ASSERT_EQ(scrolled.count(), 1);
    EXPECT_EQ(scrolled.at(0).at(0).toInt(), 2);
}

TEST_F(RenamePassTest, RepeatedTargetsMoveNothingAndSelectBothRows) {
    for (const char* name : {"a.txt", "b.txt", "d.txt"})
        AddRow(m_tree.WriteFile(S(name), name));
    const Snapshot before = m_tree.Snapshot();
    Propose(0, S("report.txt"));
    // Row 1 differs only in case, so it is a distinct target. The repeat is rows 0 and 2.
    Propose(1, S("Report.txt"));
    Propose(2, S("report.txt"));
    m_list.SetSelected(1, true);
    QSignalSpy scrolled(&m_list, &FileList::EnsureVisibleRequested);

    const Outcome out = Apply();
    EXPECT_EQ(out.check.kind, ProposalCheck::DuplicateTarget);
    EXPECT_EQ(out.check.message, S("중복되는 이름이 있습니다.\n") + P("report.txt"));
    EXPECT_EQ(m_list.SelectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(m_list.FocusedRow(), 0) << "the earlier row is focused last";
    ASSERT_EQ(scrolled.count(), 1);
    EXPECT_EQ(scrolled.at(0).at(0).toInt(), 2) << "the later row is scrolled into view";
    EXPECT_EQ(m_tree.Snapshot(), before);
}

TEST_F(RenamePassTest, EqualNamesInDifferentFoldersBothMove) {
    AddRow(m_tree.WriteFile(S("one/a.txt"), "1"));
    AddRow(m_tree.WriteFile(S("two/b.txt"), "2"));
    Propose(0, S("same.txt"));
    Propose(1, S("same.txt"));

    const Outcome out = Apply();
    EXPECT_EQ(out.report.message, kDone);
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("one"), "<dir>"},
                                           {S("one/same.txt"), "1"},
                                           {S("two"), "<dir>"},
                                           {S("two/same.txt"), "2"}}));
}

TEST_F(RenamePassTest, ChangeOfCaseAloneIsARealMove) {
    AddRow(m_tree.WriteFile(S("a.txt"), "a"));
    AddRow(m_tree.WriteFile(S("sub/b.txt"), "b"));
    Propose(0, S("A.txt"));
    // Only the case differs from the real folder "sub", and the tree has no "SUB" folder.
    m_list.SetText(1, COL_FOLDER, P("SUB")); // another folder, which does not exist

    const Outcome out = Apply();
    EXPECT_EQ(out.report.movedCount, 1);
    EXPECT_EQ(out.report.skippedCount, 0);
    // With one failure, the message is that row's failure line alone, never kDone.
    EXPECT_EQ(out.report.message,
              FailureLine(P("sub/b.txt"), P("SUB/b.txt"), S("대상 폴더가 없습니다.")))
        << "a failure, never reported as done";
    EXPECT_EQ(m_tree.Snapshot(),
              (Snapshot{{S("A.txt"), "a"}, {S("sub"), "<dir>"}, {S("sub/b.txt"), "b"}}));
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), S("A.txt"));
    EXPECT_EQ(m_list.ItemData(1)->path, P("sub/b.txt"));
}

TEST_F(RenamePassTest, SwapRotationAndShiftReachTheEndStateTheListShows) {
    // '%' sequences in paths must reach the rows as they are.
    AddRow(m_tree.WriteFile(S("%1.txt"), "first"));
    AddRow(m_tree.WriteFile(S("%2.txt"), "second"));
    AddRow(m_tree.WriteFile(S("r/a"), "A"));
    AddRow(m_tree.WriteFile(S("r/b"), "B"));
    AddRow(m_tree.WriteFile(S("r/c"), "C"));
    AddRow(m_tree.WriteFile(S("s/1"), "one"));
    AddRow(m_tree.WriteFile(S("s/2"), "two"));
    AddRow(m_tree.WriteFile(S("s/3"), "three"));
    // Rows 0 and 1 swap, rows 2 to 4 rotate a to b, b to c and c to a, and rows 5 to 7 shift 1 to
    // 2, 2 to 3 and 3 to 4 into the free name 4.
    const char* names[] = {"%2.txt", "%1.txt", "b", "c", "a", "2", "3", "4"};
    for (int row = 0; row < 8; ++row)
        Propose(row, S(names[row]));

    const Outcome out = Apply();
    EXPECT_EQ(out.report.message, kDone);
    EXPECT_EQ(out.report.movedCount, 8);
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("%1.txt"), "second"},
                                           {S("%2.txt"), "first"},
                                           {S("r"), "<dir>"},
                                           {S("r/a"), "C"},
                                           {S("r/b"), "A"},
                                           {S("r/c"), "B"},
                                           {S("s"), "<dir>"},
                                           {S("s/2"), "one"},
                                           {S("s/3"), "two"},
                                           {S("s/4"), "three"}}))
        << "no temporary name is left behind";
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(m_list.Text(row, COL_CURRENT), S(names[row])) << row;
}

TEST_F(RenamePassTest, FolderAndTheFilesInsideItMoveInOnePass) {
    // Row 0 is the folder itself, row 1 is a file in it that gets a new name, and row 2 is a file
    // in it that stays. An unlisted file sits beside them.
    AddRow(m_tree.MakeFolder(S("d")));
    AddRow(m_tree.WriteFile(S("d/x.txt"), "x"));
    AddRow(m_tree.WriteFile(S("d/stays.txt"), "s"));
    m_tree.WriteFile(S("d/unlisted.txt"), "u");
    const std::uint32_t bits = PathShown();
    Propose(0, S("e"));
    Propose(1, S("y.txt"));

    const Outcome out = Apply(bits);
    EXPECT_EQ(out.report.message, kDone);
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("e"), "<dir>"},
                                           {S("e/y.txt"), "x"},
                                           {S("e/stays.txt"), "s"},
                                           {S("e/unlisted.txt"), "u"}}));
    EXPECT_EQ(m_list.ItemData(1)->path, P("e/y.txt")) << "the row shows its final path";
    EXPECT_EQ(m_list.Text(1, COL_FOLDER), P("e"));
    EXPECT_EQ(m_list.Text(1, COL_PATH), P("e/y.txt"));
    // A row with no proposal still gets its path and folder texts updated when its folder moves.
    EXPECT_EQ(m_list.ItemData(2)->path, P("e/stays.txt")) << "an unchanged row follows its folder";
    EXPECT_EQ(m_list.Text(2, COL_FOLDER), P("e"));
    EXPECT_EQ(m_list.Text(2, COL_NEW), S("stays.txt"));
}

TEST_F(RenamePassTest, FolderTakingTheNameOfAnotherMovesNoWrongFile) {
    // Row order would rename d, then give f the name d, then rename the file in the new d.
    AddRow(m_tree.MakeFolder(S("d")));
    AddRow(m_tree.MakeFolder(S("f")));
    AddRow(m_tree.WriteFile(S("d/x.txt"), "from d"));
    m_tree.WriteFile(S("f/x.txt"), "from f");
    Propose(0, S("e"));
    Propose(1, S("d"));
    Propose(2, S("renamed.txt"));

    const Outcome out = Apply();
    EXPECT_EQ(out.report.message, kDone);
    // f's file stays inside the folder now called d, untouched, while d's file is renamed inside
    // e.
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("d"), "<dir>"},
                                           {S("d/x.txt"), "from f"},
                                           {S("e"), "<dir>"},
                                           {S("e/renamed.txt"), "from d"}}));
    EXPECT_EQ(m_list.ItemData(2)->path, P("e/renamed.txt"));
    EXPECT_EQ(m_list.Text(2, COL_CURRENT), S("renamed.txt"));
}

TEST_F(RenamePassTest, SourceReplacedOrGoneSinceGatheringFailsThatRowOnly) {
    // Gathered with every detail or only the identity the listings give, read again before the
    // pass or only just before each move: a source replaced or gone gives the same answer, its
    // row fails with the same reason, and every other row moves.
    struct Case {
        const char* label;
        WalkReads reads;
        SourceCheck sources;
    };
    // Three ways of gathering and checking sources: all must give the same failures.
    for (const Case& c :
         {Case{"window", WalkReads::SizeAndTimes, SourceCheck::BeforePass},
          Case{"command line", WalkReads::IdentityOnly, SourceCheck::AtMove},
          Case{"listed, read before", WalkReads::IdentityOnly, SourceCheck::BeforePass}}) {
        SCOPED_TRACE(c.label);
        TempTree tree;
        m_list.RemoveAllRows();
        const auto at = [&tree](const char* name) { return tree.Path(S(name)); };
        tree.WriteFile(S("a.txt"), "gathered");
        tree.WriteFile(S("b.txt"), "b");
        tree.WriteFile(S("c.txt"), "gone");
        FolderAnswer answer = FOLDER_FILES;
        // Three rows are expected, one each for a.txt, b.txt and c.txt.
        ASSERT_EQ(GatherPaths(m_list, {tree.Root()}, answer, nullptr, 0, {}, false, c.reads).added,
                  3);
        // An editor saves: a new file renamed over the old name.
        const QString newer = tree.WriteFile(S("save.tmp"), "newer");
        // Renaming a newer file over a.txt leaves the same path with another file behind it.
        ASSERT_EQ(rename(EncodePath(newer).constData(), EncodePath(at("a.txt")).constData()), 0);
        ASSERT_EQ(unlink(EncodePath(at("c.txt")).constData()), 0);
        Propose(0, S("a2.txt"));
        Propose(1, S("b2.txt"));
        Propose(2, S("c2.txt"));

        const Outcome out = Apply(0, c.sources);
        // Both failures appear in row order. a.txt is not the gathered file and c.txt is missing,
        // while b.txt moves.
        EXPECT_EQ(out.report.message,
                  FailureLine(at("a.txt"), at("a2.txt"), S("원본이 추가할 때의 파일이 아닙니다.")) +
                      FailureLine(at("c.txt"), at("c2.txt"), S("원본 파일이 없습니다.")));
        EXPECT_EQ(out.report.movedCount, 1);
        EXPECT_EQ(tree.Snapshot(), (Snapshot{{S("a.txt"), "newer"}, {S("b2.txt"), "b"}}));
        // A failed row keeps its old path.
        EXPECT_EQ(m_list.ItemData(0)->path, at("a.txt"));
    }
}

// Listings that give other inodes than the files' own (as overlay's may): taken at their word,
// no row would move, since the check just before each move finds another file; recognised, the
// walk reads those files one by one and every row moves.
TEST_F(RenamePassTest, RowsListedWithWrongInodesNeverMoveAnotherFile) {
    // The destructor clears the listing hook even when an ASSERT returns early, so no later test
    // gathers with it.
    struct HookReset {
        ~HookReset() { SetListingTestHook({}); }
    } reset;
    constexpr std::uint64_t kShift = std::uint64_t{1} << 40;
    for (const bool recognised : {false, true}) {
        SCOPED_TRACE(recognised ? "recognised" : "taken at its word");
        TempTree tree;
        m_list.RemoveAllRows();
        for (const char* name : {"a", "b", "sub/c"})
            tree.WriteFile(S(name), name);
        SetListingTestHook({kShift, recognised});
        FolderAnswer answer = FOLDER_FILES;
        ASSERT_EQ(GatherPaths(m_list, {tree.Root()}, answer, nullptr, 0, {}, false,
                              WalkReads::IdentityOnly)
                      .added,
                  3);
        SetListingTestHook({});
        for (int row = 0; row < 3; ++row)
            Propose(row, S("x_") + m_list.Text(row, COL_CURRENT));
        const Snapshot before = tree.Snapshot();

        const Outcome out = Apply(0, SourceCheck::AtMove);
        if (recognised) {
            EXPECT_EQ(out.report.message, kDone);
            EXPECT_EQ(tree.Snapshot(), (Snapshot{{S("x_a"), "a"},
                                                 {S("x_b"), "b"},
                                                 {S("sub"), "<dir>"},
                                                 {S("sub/x_c"), "sub/c"}}));
        } else {
            // Taken at their word, all three rows fail as not the gathered file, and the disk is
            // untouched.
            ASSERT_EQ(out.report.failures.size(), 3u);
            for (const RenameFailure& failure : out.report.failures)
                EXPECT_EQ(failure.reason, S("원본이 추가할 때의 파일이 아닙니다."));
            EXPECT_EQ(tree.Snapshot(), before);
        }
    }
}

// A removed file's inode may be given to a folder made at the same path at once, so device and
// inode alone would take that folder for the row's file (and a file for a folder row). Read
// before the pass or only just before the move, such a row fails and nothing moves.
TEST_F(RenamePassTest, SameNumbersOfAnotherKindAreNotTheRowsFile) {
    for (const SourceCheck sources : {SourceCheck::BeforePass, SourceCheck::AtMove}) {
        SCOPED_TRACE(sources == SourceCheck::BeforePass ? "read before" : "read at the move");
        TempTree tree;
        m_list.RemoveAllRows();
        // A folder and a file are made; each row below is told it is of the other kind.
        const QString folder = tree.MakeFolder(S("was a file"));
        const QString file = tree.WriteFile(S("was a folder"), "file");
        // Each row is what the path held before the numbers went to the other kind.
        for (const QString& path : {folder, file}) {
            const int row = AddRow(path);
            // Device and inode match what is on disk, but the directory flag is flipped, so only
            // the kind can reveal the mismatch.
            m_list.ItemData(row)->isDirectory = path == folder ? 0 : 1;
            Propose(row, S("moved ") + m_list.Text(row, COL_CURRENT));
        }
        const Snapshot before = tree.Snapshot();

        const Outcome out = Apply(0, sources);
        // Both rows fail as not the gathered file, whichever SourceCheck is used.
        EXPECT_EQ(out.report.movedCount, 0);
        ASSERT_EQ(out.report.failures.size(), 2u);
        for (const RenameFailure& failure : out.report.failures)
            EXPECT_EQ(failure.reason, S("원본이 추가할 때의 파일이 아닙니다."));
        EXPECT_EQ(tree.Snapshot(), before);
    }
}

TEST_F(RenamePassTest, FileReplacedDuringThePassIsNotMoved) {
    AddRow(m_tree.WriteFile(S("a"), "gathered"));
    AddRow(m_tree.WriteFile(S("b"), "b"));
    Propose(0, S("a2"));
    Propose(1, S("b2"));
    // The pass stages run by hand: build, check on disk, order, then execute. The replacement
    // below falls between the check and the moves.
    RenamePlan plan = BuildRenamePlan(m_list);
    CheckPlanOnDisk(plan);
    OrderPlan(plan);
    ASSERT_EQ(plan.moves.size(), 2u);
    const QString newer = m_tree.WriteFile(S("save.tmp"), "newer");
    ASSERT_EQ(rename(EncodePath(newer).constData(), EncodePath(P("a")).constData()), 0);

    const PlanRun run = ExecutePlan(plan);
    EXPECT_FALSE(run.ResultOf(0).ok);
    // The replaced source shows up as ESTALE at its move, and row b still moves.
    EXPECT_EQ(run.ResultOf(0).error, ESTALE);
    EXPECT_TRUE(run.ResultOf(1).ok);
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("a"), "newer"}, {S("b2"), "b"}}));
}

// Moves after a folder moved follow the paths as they are then: here A's old name is given to
// another folder before a file moves into "A".
TEST_F(RenamePassTest, MovesAfterAFolderMovedGoWhereTheirPathsNowLead) {
    m_tree.WriteFile(S("A/f"), "f");
    m_tree.WriteFile(S("B/in-b"), "b");
    m_tree.WriteFile(S("x"), "x");
    const struct {
        const char* from;
        const char* to;
    } steps[] = {{"A/f", "A/g"}, {"A", "T"}, {"B", "A"}, {"x", "A/x"}};
    RenamePlan plan;
    for (const auto& step : steps) {
        // lstat reads the device and inode each row expects, before anything moves.
        struct stat st {};
        ASSERT_EQ(lstat(EncodePath(P(step.from)).constData(), &st), 0) << step.from;
        PlanRow row;
        row.source = P(step.from);
        const QString to = P(step.to);
        row.folder = to.left(to.lastIndexOf(u'/'));
        row.name = to.mid(to.lastIndexOf(u'/') + 1);
        row.isDirectory = S_ISDIR(st.st_mode);
        row.device = st.st_dev;
        row.inode = st.st_ino;
        plan.rows.push_back(row);
        // Each row gets one move, in table order, and OrderPlan is not called, so the moves run
        // exactly as listed.
        plan.moves.push_back({static_cast<int>(plan.moves.size())});
    }

    const PlanRun run = ExecutePlan(plan);
    for (size_t i = 0; i < run.moves.size(); ++i)
        EXPECT_TRUE(run.ResultOf(i).ok) << run.ResultOf(i).reason.toStdString();
    // f becomes g, A becomes T, B takes the name A, and x lands in that new A beside in-b.
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("A"), "<dir>"},
                                           {S("A/in-b"), "b"},
                                           {S("A/x"), "x"},
                                           {S("T"), "<dir>"},
                                           {S("T/g"), "f"}}));
}

// Records what a pass tells its log, and may refuse the pass.
struct RecordingLog : MoveLog {
    bool refuse = false;
    std::vector<PlannedMove> planned;
    std::vector<std::size_t> done;
    std::vector<std::int64_t> births; // read by the check just before each move
    int ended = 0;

    bool BeginPass(const MoveList& moves, QString& error) override {
        planned = moves.ToVector();
        if (refuse)
            error = S("journal cannot be written");
        return !refuse;
    }
    void MoveDone(std::size_t index, const PlannedMove&, std::int64_t birth) override {
        done.push_back(index);
        births.push_back(birth);
    }
    void EndPass() override { ++ended; }
};

// Swapping a and b needs a hop through a temporary name: a to the temporary name, b to a, then the
// temporary name to b.
TEST_F(RenamePassTest, LogHearsEveryMoveBeforeAndAsItHappens) {
    AddRow(m_tree.WriteFile(S("a"), "A"));
    AddRow(m_tree.WriteFile(S("b"), "B"));
    Propose(0, S("b"));
    Propose(1, S("a"));
    RecordingLog log;
    ASSERT_TRUE(CheckProposal(m_list).IsOk());

    const RenameReport report = RunRenamePass(m_list, 0, {&log});
    EXPECT_EQ(report.message, kDone);
    ASSERT_EQ(log.planned.size(), 3u) << "the hop through a temporary name is two moves";
    EXPECT_TRUE(log.planned[0].toTemporary);
    EXPECT_EQ(log.planned[0].from, P("a"));
    EXPECT_EQ(log.planned[2].to, P("b"));
    EXPECT_NE(log.planned[0].inode, 0u);
    // Every planned move is reported done, by index and in plan order.
    EXPECT_EQ(log.done, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(log.ended, 1);

    RecordingLog refusing;
    refusing.refuse = true;
    const Snapshot before = m_tree.Snapshot();
    Propose(0, S("c"));
    // Row 0's new proposal would move a file, but the log refuses before anything moves.
    const RenameReport refused = RunRenamePass(m_list, 0, {&refusing});
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.message, S("journal cannot be written"));
    EXPECT_EQ(m_tree.Snapshot(), before) << "nothing moves";
    // A refused pass leaves the proposal in the row.
    EXPECT_EQ(m_list.Text(0, COL_NEW), S("c"));
}

TEST_F(RenamePassTest, StopAskedByProgressEndsThePassOnceNoFileWaitsUnderATemporaryName) {
    // The swap inside the folder runs first, through a temporary name; the folder after it.
    AddRow(m_tree.WriteFile(S("dir/a"), "A"));
    AddRow(m_tree.WriteFile(S("dir/b"), "B"));
    AddRow(P("dir"));
    Propose(0, S("b"));
    Propose(1, S("a"));
    Propose(2, S("dir2"));
    std::vector<qint64> reported;
    // The callback returns false on its first call, asking to stop. The total of 4 is the swap's
    // three moves plus the folder's move.
    const WorkProgress progress{[&](qint64 done, qint64 total) {
        reported.push_back(done);
        EXPECT_EQ(total, 4);
        return false; // stop at once
    }};

    const RenameReport report = RunRenamePass(m_list, 0, {nullptr, &progress});
    EXPECT_TRUE(report.stopped);
    // The stop is honoured only after the third report, once no file is left under a temporary
    // name.
    EXPECT_EQ(reported, (std::vector<qint64>{1, 2, 3})) << "the swap is finished first";
    // Rows 0 and 1 are counted moved, and the folder's row fails as stopped.
    EXPECT_EQ(report.movedCount, 2);
    EXPECT_EQ(report.message, FailureLine(P("dir"), P("dir2"), S("중지되어 옮기지 않았습니다.")));
    EXPECT_EQ(m_tree.Snapshot(),
              (Snapshot{{S("dir"), "<dir>"}, {S("dir/a"), "B"}, {S("dir/b"), "A"}}));
    EXPECT_EQ(m_list.Text(2, COL_NEW), S("dir2")) << "the row not moved keeps its proposal";
}

TEST_F(RenamePassTest, ExistingFileOutsideTheListIsNotOverwritten) {
    AddRow(m_tree.WriteFile(S("a.txt"), "new"));
    m_tree.WriteFile(S("keep.txt"), "old");
    const Snapshot before = m_tree.Snapshot();
    Propose(0, S("keep.txt"));

    const Outcome out = Apply();
    // The check does not look at the disk, so the file already there is met only by the pass,
    // which refuses to overwrite it.
    EXPECT_TRUE(out.check.IsOk()) << "the disk is not part of validation";
    EXPECT_EQ(out.report.message,
              FailureLine(P("a.txt"), P("keep.txt"), S("대상 경로에 이미 파일이 있습니다.")));
    EXPECT_EQ(m_tree.Snapshot(), before);
}

TEST_F(RenamePassTest, MissingTargetFolderFailsAndIsReported) {
    AddRow(m_tree.WriteFile(S("a.txt"), "a"));
    const Snapshot before = m_tree.Snapshot();
    m_list.SetText(0, COL_FOLDER, P("nowhere"));

    const Outcome out = Apply();
    EXPECT_EQ(out.report.message,
              FailureLine(P("a.txt"), P("nowhere/a.txt"), S("대상 폴더가 없습니다.")));
    ASSERT_EQ(out.report.failures.size(), 1u);
    // The missing folder is reported with error ENOENT.
    EXPECT_EQ(out.report.failures[0].move.error, ENOENT);
    EXPECT_EQ(m_list.Text(0, COL_FOLDER), P("nowhere")) << "a failed row stays as it was";
    EXPECT_EQ(m_list.ItemData(0)->path, P("a.txt"));
    EXPECT_EQ(m_tree.Snapshot(), before);
}

TEST_F(RenamePassTest, NameHoldingASlashMovesIntoTheSubfolder) {
    AddRow(m_tree.WriteFile(S("a.txt"), "a"));
    AddRow(m_tree.MakeFolder(S("dir")));
    AddRow(m_tree.MakeFolder(S("e")));
    m_tree.MakeFolder(S("sub"));
    Propose(0, S("sub/a2.txt"));
    Propose(1, S("sub/dir"));
    // "e2/" ends with an empty part, so its row fails, while the other two rows move into the
    // existing "sub".
    Propose(2, S("e2/")); // would leave the row without a name

    const Outcome out = Apply();
    EXPECT_EQ(out.report.message,
              FailureLine(P("e"), P("e2/"), S("이름에 빈 부분이나 '.' 부분이 있습니다.")));
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), S("a2.txt"));
    EXPECT_EQ(m_list.Text(0, COL_FOLDER), P("sub"));
    EXPECT_EQ(m_list.Text(1, COL_CURRENT), S("dir"));
    EXPECT_EQ(m_list.Text(1, COL_FOLDER), P("sub"));
    EXPECT_EQ(m_list.ItemData(2)->path, P("e"));
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("e"), "<dir>"},
                                           {S("sub"), "<dir>"},
                                           {S("sub/a2.txt"), "a"},
                                           {S("sub/dir"), "<dir>"}}));
}

TEST_F(RenamePassTest, AcrossFileSystemsAFileMovesAndAFolderFailsWithoutLoss) {
    // The test needs /dev/shm to be a separate file system, and it is skipped when it is missing
    // or on the same device as the tree.
    TempTree shm(S("/dev/shm"));
    struct stat a {
    }, b{};
    if (!shm.IsValid() || stat(EncodePath(shm.Root()).constData(), &a) != 0 ||
        stat(EncodePath(m_tree.Root()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "/dev/shm is not a file system of its own here";
    AddRow(m_tree.WriteFile(S("a.txt"), "whole"));
    AddRow(m_tree.MakeFolder(S("dir")));
    m_tree.WriteFile(S("dir/inner.txt"), "inner");
    m_list.SetText(0, COL_FOLDER, shm.Root());
    m_list.SetText(1, COL_FOLDER, shm.Root());

    const Outcome out = Apply();
    ASSERT_EQ(out.report.failures.size(), 1u);
    // The folder fails with EXDEV and stays whole at its source, while the file arrives across
    // file systems with its content.
    EXPECT_EQ(out.report.failures[0].move.error, EXDEV);
    EXPECT_EQ(out.report.message,
              FailureLine(P("dir"), shm.Path(S("dir")), out.report.failures[0].move.reason));
    EXPECT_EQ(m_list.Text(0, COL_FOLDER), shm.Root());
    EXPECT_EQ(m_list.ItemData(0)->path, shm.Path(S("a.txt")));
    EXPECT_EQ(shm.Snapshot(), (Snapshot{{S("a.txt"), "whole"}}));
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("dir"), "<dir>"}, {S("dir/inner.txt"), "inner"}}));
}

TEST_F(RenamePassTest, EmptyListReportsSuccess) {
    const Outcome out = Apply();
    EXPECT_TRUE(out.check.IsOk());
    EXPECT_EQ(out.report.message, kDone);
    EXPECT_EQ(out.report.movedCount, 0);
    // The confirmation question is fixed text, shown even for an empty list.
    EXPECT_EQ(RenameConfirmationText(), S("실제 파일 이름을 변경하시겠습니까?"));
}

// Linux keeps names as bytes: case and bytes that are not UTF-8 tell files apart, and each
// row must reach exactly its own file.
TEST_F(RenamePassTest, CaseAndStrayBytesNameDifferentFiles) {
    // stray holds a byte that is not UTF-8, and replacement holds a real U+FFFD. They are two
    // different files on disk.
    const QString stray = DecodeFileName("x\xff.txt");
    const QString replacement = S("x\uFFFD.txt");
    m_tree.WriteFile(S("notes.txt"), "lower");
    m_tree.WriteFile(S("Notes.txt"), "upper");
    m_tree.WriteFile(S("photo.JPG"), "jpeg");
    m_tree.WriteFile(stray, "byte ff");
    m_tree.WriteFile(replacement, "real fffd");
    m_tree.WriteFile(S("same.txt"), "same");
    FolderAnswer answer = FOLDER_FILES;
    ASSERT_EQ(GatherPaths(m_list, {m_tree.Root()}, answer, nullptr, 0).added, 6)
        << "names differing in case or bytes are all listed";

    // photo.JPG changes case only, same.txt stays, and every other file gets the prefix "p_".
    for (int row = 0; row < m_list.RowCount(); ++row) {
        const QString name = m_list.Text(row, COL_CURRENT);
        if (name == S("photo.JPG"))
            Propose(row, S("photo.jpg"));
        else if (name != S("same.txt"))
            Propose(row, S("p_") + name);
    }
    const Outcome out = Apply();
    ASSERT_TRUE(out.check.IsOk()) << out.check.message.toStdString();
    EXPECT_EQ(out.report.message, kDone);
    EXPECT_EQ(out.report.movedCount, 5) << "a change of case alone is carried out";
    EXPECT_EQ(out.report.skippedCount, 1);
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("p_notes.txt"), "lower"},
                                           {S("p_Notes.txt"), "upper"},
                                           {S("photo.jpg"), "jpeg"},
                                           {S("p_") + stray, "byte ff"},
                                           {S("p_") + replacement, "real fffd"},
                                           {S("same.txt"), "same"}}));
    QStringList paths;
    for (int row = 0; row < m_list.RowCount(); ++row)
        paths << m_list.ItemData(row)->path;
    // Row paths keep the stray-byte form, not the U+FFFD one, so each row names its real file.
    EXPECT_TRUE(paths.contains(P("p_") + stray)) << "the row keeps the real bytes";
}

// Names already taken in a target folder, whatever they are; the folder is asked per target
// when few rows move into it, and listed once when many do.
struct TakenTargetsCase {
    const char* label;
    // The extra rows raise the number of moves into "to", so the folder is either asked per target
    // or listed once.
    int freeRows; // rows moving to free names besides those moving onto taken ones
    SourceCheck sources;
};

class TakenTargetsTest : public RenamePassTest,
                         public ::testing::WithParamInterface<TakenTargetsCase> {};

TEST_P(TakenTargetsTest, EveryTakenNameFailsItsRowAndTheFreeOnesMove) {
    const QString stray = DecodeFileName("\xff.txt");
    m_tree.WriteFile(S("to/taken.txt"), "taken");
    m_tree.WriteFile(S("to/.hidden"), "hidden");
    m_tree.WriteFile(S("to/") + stray, "stray byte");
    m_tree.MakeFolder(S("to/sub"));
    // A symbolic link to nothing: following the link finds no file, yet the name is taken.
    ASSERT_EQ(symlink("nowhere", EncodePath(P("to/dangling")).constData()), 0);
    const QStringList taken = {S("taken.txt"), S(".hidden"), stray, S("sub"), S("dangling")};
    QStringList names = taken;
    for (int i = 0; i < GetParam().freeRows; ++i)
        names << S("free%1").arg(i);
    // Row r's source is from/f<r>, moved to to/names[r]. The first five rows aim at the five taken
    // names.
    for (int row = 0; row < names.size(); ++row) {
        AddRow(m_tree.WriteFile(S("from/f%1").arg(row), QByteArray::number(row)));
        m_list.SetText(row, COL_FOLDER, P("to"));
        Propose(row, names[row]);
    }
    const Snapshot before = m_tree.Snapshot();

    const Outcome out = Apply(0, GetParam().sources);
    ASSERT_TRUE(out.check.IsOk());
    ASSERT_EQ(out.report.failures.size(), static_cast<size_t>(taken.size()));
    for (int row = 0; row < taken.size(); ++row) {
        // Failures come in row order, one for each taken name, all with the same reason.
        EXPECT_EQ(out.report.failures[static_cast<size_t>(row)].row, row);
        EXPECT_EQ(out.report.failures[static_cast<size_t>(row)].reason,
                  S("대상 경로에 이미 파일이 있습니다."))
            << taken[row].toStdString();
    }
    EXPECT_EQ(out.report.movedCount, GetParam().freeRows);
    Snapshot expected = before;
    for (int row = taken.size(); row < names.size(); ++row) {
        expected.erase(S("from/f%1").arg(row));
        expected[S("to/") + names[row]] = QByteArray::number(row);
    }
    EXPECT_EQ(m_tree.Snapshot(), expected) << "nothing taken was replaced";
}

// With 0 free rows few targets go to "to", and with 40 the folder is listed, checked once with
// sources read before the pass and once at each move.
INSTANTIATE_TEST_SUITE_P(
    Folders, TakenTargetsTest,
    ::testing::Values(TakenTargetsCase{"AskedPerTarget", 0, SourceCheck::BeforePass},
                      TakenTargetsCase{"Listed", 40, SourceCheck::BeforePass},
                      TakenTargetsCase{"ListedSourcesReadAtTheMove", 40, SourceCheck::AtMove}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RenamePassTest, TargetsAlternatingBetweenFoldersAreLookedForEachInItsOwn) {
    // Rows one after another aim at two folders in turn; each folder is listed once, and a name
    // is taken only where it lies: a/n4 and b/n9 block their rows, b/n6 and a/n7 block nothing.
    m_tree.WriteFile(S("a/n4"), "a4");
    m_tree.WriteFile(S("b/n9"), "b9");
    m_tree.WriteFile(S("b/n6"), "b6");
    m_tree.WriteFile(S("a/n7"), "a7");
    for (int row = 0; row < 20; ++row) {
        AddRow(m_tree.WriteFile(S("from/f%1").arg(row), QByteArray::number(row)));
        // Even rows go to a and odd rows to b. So a/n4 blocks row 4 and b/n9 blocks row 9, while
        // b/n6 blocks nothing because row 6 goes to a, and a/n7 blocks nothing because row 7 goes
        // to b.
        m_list.SetText(row, COL_FOLDER, P(row % 2 ? "b" : "a"));
        Propose(row, S("n%1").arg(row));
    }
    const Snapshot before = m_tree.Snapshot();
    for (const SourceCheck sources : {SourceCheck::BeforePass, SourceCheck::AtMove}) {
        RenamePlan plan = BuildRenamePlan(m_list);
        ASSERT_TRUE(CheckPlanOnDisk(plan, {}, sources));
        std::vector<int> blocked;
        // Only the rows the plan marked as problems are collected, and each must be TargetExists.
        for (size_t r = 0; r < plan.rows.size(); ++r)
            if (plan.rows[r].state == RowState::Problem) {
                EXPECT_EQ(plan.rows[r].problem, RowProblem::TargetExists) << r;
                blocked.push_back(static_cast<int>(r));
            }
        EXPECT_EQ(blocked, (std::vector<int>{4, 9}));
    }
    const Outcome out = Apply();
    ASSERT_TRUE(out.check.IsOk());
    // 20 rows less the 2 blocked ones gives 18.
    EXPECT_EQ(out.report.movedCount, 18);
    ASSERT_EQ(out.report.failures.size(), 2u);
    Snapshot expected = before;
    for (int row = 0; row < 20; ++row) {
        if (row == 4 || row == 9)
            continue;
        expected.erase(S("from/f%1").arg(row));
        expected[S(row % 2 ? "b/n%1" : "a/n%1").arg(row)] = QByteArray::number(row);
    }
    EXPECT_EQ(m_tree.Snapshot(), expected);
}

TEST_F(RenamePassTest, TargetTakenAfterThePlanLookedFailsThatRowAtItsMove) {
    // Enough rows that the target folder is listed once: what another program puts there
    // afterwards is not in that listing, and the move itself refuses to replace it.
    for (int row = 0; row < 12; ++row) {
        AddRow(m_tree.WriteFile(S("f%1").arg(row), "mine"));
        Propose(row, S("g%1").arg(row));
    }
    RenamePlan plan = BuildRenamePlan(m_list);
    ASSERT_TRUE(CheckPlanOnDisk(plan, {}, SourceCheck::AtMove));
    OrderPlan(plan);
    ASSERT_EQ(plan.problemCount, 0);
    ASSERT_EQ(plan.moves.size(), 12u);
    // Another file appears at g5 after the plan has looked.
    m_tree.WriteFile(S("g5"), "theirs");

    const PlanRun run = ExecutePlan(plan);
    for (size_t i = 0; i < run.moves.size(); ++i) {
        const MoveResult done = run.ResultOf(i);
        // Only row 5's move fails, with EEXIST. The new g5 and the source f5 both keep their
        // content.
        EXPECT_EQ(done.ok, plan.moves[i].row != 5) << i;
        if (plan.moves[i].row == 5) {
            EXPECT_EQ(done.error, EEXIST);
        }
    }
    EXPECT_EQ(m_tree.ReadFile(S("g5")), "theirs");
    EXPECT_EQ(m_tree.ReadFile(S("f5")), "mine");
}

// A target is its row's folder and name, never a text of its own until the move: each way of
// cutting a path must reach the same file, and the rows and the report must show the paths
// the disk ended with.
TEST_F(RenamePassTest, TargetsCutAnywhereReachTheFilesTheirJoinedPathsName) {
    const QString stray = DecodeFileName("\xff");
    struct Row {
        const char* path;   // relative to the tree
        const char* folder; // the target folder, relative; nullptr: the row's own
        QString name;       // the proposed name; empty: unchanged
    };
    // Cases: a name with a slash that takes the place another row leaves; two rows swapping
    // folders; a file moving into a folder that is itself renamed (it ends in d/crate); unchanged
    // rows beside moving ones; and a stray byte inside the folder part of a name.
    const struct Case {
        const char* what;
        std::vector<QString> folders;
        std::vector<const char*> files;
        std::vector<Row> rows;
        std::vector<QString> pathsAfter; // each row's path after the pass, relative
        Snapshot disk;                   // files only, relative
    } cases[] = {
        {"a name reaching into the subfolder where another row leaves",
         {S("d/sub")},
         {"d/sub/old", "d/other"},
         {{"d/sub/old", nullptr, S("new")}, {"d/other", "d", S("sub/old")}},
         {S("d/sub/new"), S("d/sub/old")},
         {{S("d/sub/new"), "d/sub/old"}, {S("d/sub/old"), "d/other"}}},
        {"a target typed as another row's path, from another folder",
         {S("d/sub")},
         {"d/a", "d/sub/b"},
         {{"d/a", "d/sub", S("a")}, {"d/sub/b", "d", S("a")}},
         {S("d/sub/a"), S("d/a")},
         {{S("d/sub/a"), "d/a"}, {S("d/a"), "d/sub/b"}}},
        {"a row moving into a folder that moves",
         {S("d/box")},
         {"d/f"},
         {{"d/f", "d", S("box/f2")}, {"d/box", nullptr, S("crate")}},
         {S("d/crate/f2"), S("d/crate")},
         {{S("d/crate/f2"), "d/f"}}},
        {"unchanged rows beside moving ones",
         {},
         {"d/keep", "d/go"},
         {{"d/keep", nullptr, QString()}, {"d/go", nullptr, S("went")}},
         {S("d/keep"), S("d/went")},
         {{S("d/keep"), "d/keep"}, {S("d/went"), "d/go"}}},
        {"bytes that are not UTF-8, in the folder part of a name",
         {S("d/sub/") + stray},
         {"d/x"},
         {{"d/x", "d", S("sub/") + stray + S("/y")}},
         {S("d/sub/") + stray + S("/y")},
         {{S("d/sub/") + stray + S("/y"), "d/x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree;
        m_list.RemoveAllRows();
        for (const QString& folder : c.folders)
            tree.MakeFolder(folder);
        for (const char* file : c.files)
            tree.WriteFile(S(file), file);
        for (size_t r = 0; r < c.rows.size(); ++r) {
            const Row& row = c.rows[r];
            AddRow(tree.Path(S(row.path)));
            if (row.folder)
                m_list.SetText(static_cast<int>(r), COL_FOLDER, tree.Path(S(row.folder)));
            if (!row.name.isEmpty())
                Propose(static_cast<int>(r), row.name);
        }
        const Outcome out = Apply();
        ASSERT_TRUE(out.check.IsOk()) << out.check.message.toStdString();
        EXPECT_EQ(out.report.message, kDone);
        // The report keeps one path from before the pass for each row.
        ASSERT_EQ(out.report.pathsBefore.size(), c.rows.size());
        for (size_t r = 0; r < c.rows.size(); ++r) {
            EXPECT_EQ(m_list.ItemData(static_cast<int>(r))->path, tree.Path(c.pathsAfter[r])) << r;
            EXPECT_EQ(out.report.pathsBefore.Path(r), tree.Path(S(c.rows[r].path))) << r;
        }
        // Folders are left out, and disk lists each file's final place with its content, which is
        // the file's original relative path.
        Snapshot files;
        for (const auto& [path, content] : tree.Snapshot())
            if (content != "<dir>")
                files.emplace(path, content);
        EXPECT_EQ(files, c.disk);
    }
}

// Targets equal only once joined are one target: the check refuses them before anything moves.
TEST_F(RenamePassTest, OneTargetCutTwoWaysMovesNothing) {
    m_tree.MakeFolder(S("d/sub"));
    AddRow(m_tree.WriteFile(S("d/a"), "a"));
    AddRow(m_tree.WriteFile(S("d/b"), "b"));
    // Row 0's "d" + "sub/c" and row 1's "d/sub" + "c" join to the same d/sub/c.
    Propose(0, S("sub/c"));
    m_list.SetText(1, COL_FOLDER, P("d/sub"));
    Propose(1, S("c"));
    const Snapshot before = m_tree.Snapshot();

    const Outcome out = Apply();
    EXPECT_EQ(out.check.kind, ProposalCheck::DuplicateTarget);
    // The message shows the joined target, not either row's texts.
    EXPECT_EQ(out.check.message, S("중복되는 이름이 있습니다.\n") + P("d/sub/c"));
    EXPECT_EQ(m_tree.Snapshot(), before);
}

} // namespace
