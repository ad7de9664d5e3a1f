// SPDX-License-Identifier: GPL-3.0-or-later
// Passes that make the target folders they need: which folders a plan makes, the pass that makes
// them before its first move, and the undo that removes them again once they are empty, after a
// whole pass, a pass killed at any step, and folders that others touched meanwhile.
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "platform/PathInfo.h"
#include "rename/Journal.h"
#include "rename/JournalReader.h"
#include "rename/JournalRecords.h"
#include "rename/ProposalCheck.h"
#include "rename/RenamePass.h"
#include "rename/RenamePlan.h"
#include "rename/Undo.h"
#include "support/TempTree.h"
#include "support/Text.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Snapshot = std::map<QString, QByteArray>;

class NewFoldersTest : public ::testing::Test {
protected:
    QString P(const QString& relative) const { return m_tree.Path(relative); }
    QString Folder() const { return m_state.Path(S("journal")); }

    // A row for the file at relative, to be moved to target (relative to the tree).
    void AddRow(const char* relative, const char* target) {
        auto entry = std::make_unique<FileEntry>();
        entry->path = P(S(relative));
        PathInfo info;
        EXPECT_TRUE(ReadPathInfo(entry->path, info)) << relative;
        entry->isDirectory = info.isDirectory ? 1 : 0;
        const int row = m_list.RowCount();
        AddEntryRow(m_list, std::move(entry), 0);
        m_list.SetText(row, COL_FOLDER, m_tree.Root());
        m_list.SetText(row, COL_NEW, S(target));
    }

    RenamePlan Plan(bool makeFolders) const {
        RenamePlan plan = BuildRenamePlan(m_list);
        plan.makeFolders = makeFolders;
        CheckPlanOnDisk(plan);
        OrderPlan(plan);
        return plan;
    }

    QStringList Relative(const std::vector<QString>& paths) const {
        QStringList relative;
        for (const QString& path : paths)
            relative << path.mid(m_tree.Root().size() + 1);
        return relative;
    }

    RenameReport Apply(MoveLog* log) {
        const ProposalCheck check = CheckProposal(m_list);
        EXPECT_TRUE(check.IsOk()) << check.message.toStdString();
        PassHooks hooks;
        hooks.log = log;
        hooks.makeFolders = true;
        return RunRenamePass(m_list, 0, hooks);
    }

    RenameReport Apply() {
        Journal journal(Folder());
        return Apply(&journal);
    }

    UndoReport UndoLast() {
        Journal journal(Folder());
        return UndoJournal(LastJournal(Folder()), &journal);
    }

    TempTree m_tree;
    TempTree m_state;
    FileList m_list;
};

// Which folders a plan makes, and which rows cannot move even so.
TEST_F(NewFoldersTest, PlanMakesEachMissingFolderOnceParentsFirst) {
    struct Row {
        const char* source;
        const char* target;
        RowProblem withFolders;
        RowProblem without;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        QStringList newFolders;
    };
    const Case cases[] = {
        {"nested folders, shared by two rows, after an existing one",
         {{"a.jpg", "2024/05/a.jpg", RowProblem::None, RowProblem::FolderMissing},
          {"b.jpg", "2024/05/b.jpg", RowProblem::None, RowProblem::FolderMissing},
          {"c.jpg", "2024/06/c.jpg", RowProblem::None, RowProblem::FolderMissing},
          {"d.jpg", "old/2023/d.jpg", RowProblem::None, RowProblem::FolderMissing},
          {"e.jpg", "old/e.jpg", RowProblem::None, RowProblem::None}},
         {S("2024"), S("2024/05"), S("2024/06"), S("old/2023")}},
        {"Korean names and a dot folder",
         {{"a.jpg", "사진/.숨김/a.jpg", RowProblem::None, RowProblem::FolderMissing}},
         {S("사진"), S("사진/.숨김")}},
        {"a file where a folder would go is no folder",
         {{"a.jpg", "note.txt/x/a.jpg", RowProblem::FolderMissing, RowProblem::FolderMissing},
          {"b.jpg", "new/b.jpg", RowProblem::None, RowProblem::FolderMissing}},
         {S("new")}},
        {"a link leading nowhere is no folder either",
         {{"a.jpg", "dangling/a.jpg", RowProblem::FolderMissing, RowProblem::FolderMissing}},
         {}},
        {"a row moving to where a new folder goes cannot",
         {{"a.jpg", "set/a.jpg", RowProblem::None, RowProblem::FolderMissing},
          {"b.jpg", "set", RowProblem::NewFolderTarget, RowProblem::None}},
         {S("set")}},
        {"a folder no moving row needs is not made",
         {{"a.jpg", "gone/a.jpg", RowProblem::DuplicateTarget, RowProblem::DuplicateTarget},
          {"b.jpg", "gone/a.jpg", RowProblem::DuplicateTarget, RowProblem::DuplicateTarget}},
         {}},
    };
    m_tree.MakeFolder(S("old"));
    m_tree.WriteFile(S("note.txt"), "n");
    ASSERT_EQ(symlink("nowhere", EncodePath(P(S("dangling"))).constData()), 0);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
        m_tree.WriteFile(S(name), name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_list.RemoveAllRows();
        for (const Row& row : c.rows)
            AddRow(row.source, row.target);
        const RenamePlan without = Plan(false);
        const RenamePlan with = Plan(true);
        EXPECT_TRUE(without.newFolders.empty());
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            SCOPED_TRACE(c.rows[r].target);
            EXPECT_EQ(with.rows[r].problem, c.rows[r].withFolders);
            EXPECT_EQ(without.rows[r].problem, c.rows[r].without);
        }
        EXPECT_EQ(Relative(with.newFolders), c.newFolders);
    }
    EXPECT_EQ(m_tree.Snapshot().count(S("2024")), 0u) << "planning makes nothing";
}

TEST_F(NewFoldersTest, PassMakesFoldersAndUndoRemovesThemButKeepsOneSomeoneFilled) {
    m_tree.WriteFile(S("a.jpg"), "A");
    m_tree.WriteFile(S("b.jpg"), "B");
    m_tree.WriteFile(S("c.jpg"), "C");
    const Snapshot before = m_tree.Snapshot();
    AddRow("a.jpg", "2024/05/a.jpg");
    AddRow("b.jpg", "2024/05/b.jpg");
    AddRow("c.jpg", "2025/01/c.jpg");

    const RenameReport pass = Apply();
    EXPECT_TRUE(pass.failures.empty()) << pass.message.toStdString();
    EXPECT_EQ(pass.movedCount, 3);
    EXPECT_EQ(Relative({pass.madeFolders.cbegin(), pass.madeFolders.cend()}),
              (QStringList{S("2024"), S("2024/05"), S("2025"), S("2025/01")}));
    EXPECT_TRUE(pass.message.endsWith(S("새 폴더 4개를 만들었습니다.")))
        << pass.message.toStdString();
    EXPECT_EQ(m_tree.ReadFile(S("2024/05/b.jpg")), "B");
    // Made as any program makes a folder: 0777 less the umask.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(EncodePath(P(S("2024/05"))).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0777 & ~mask);

    // The journal names the folders before any move, and what became of each.
    JournalContents journal;
    QString error;
    ASSERT_TRUE(ReadJournal(LastJournal(Folder()), journal, error)) << error.toStdString();
    EXPECT_EQ(journal.version, kJournalVersionWithFolders);
    ASSERT_EQ(journal.newFolders.size(), 4u);
    for (const NewFolderRecord& folder : journal.newFolders)
        EXPECT_EQ(folder.outcome, NewFolderRecord::Outcome::Made);

    // Someone saves a file into one of the new folders: the undo keeps it and says so.
    m_tree.WriteFile(S("2025/01/mine.txt"), "M");
    const UndoReport undo = UndoLast();
    EXPECT_EQ(undo.movedCount, 3);
    EXPECT_EQ(Relative({undo.removedFolders.cbegin(), undo.removedFolders.cend()}),
              (QStringList{S("2024/05"), S("2024")}));
    EXPECT_EQ(Relative({undo.keptFolders.cbegin(), undo.keptFolders.cend()}),
              (QStringList{S("2025/01"), S("2025")}));
    ASSERT_EQ(undo.problems.size(), 2);
    EXPECT_TRUE(undo.message.contains(P(S("2025/01")))) << undo.message.toStdString();
    EXPECT_TRUE(undo.message.contains(S("폴더 2개를 지웠습니다"))) << undo.message.toStdString();
    Snapshot expected = before;
    expected[S("2025")] = "<dir>";
    expected[S("2025/01")] = "<dir>";
    expected[S("2025/01/mine.txt")] = "M";
    EXPECT_EQ(m_tree.Snapshot(), expected);

    // Once emptied, a second undo finds nothing to move and removes what is left.
    ASSERT_EQ(unlink(EncodePath(P(S("2025/01/mine.txt"))).constData()), 0);
    const UndoReport again = UndoJournal(journal.path, nullptr);
    EXPECT_TRUE(again.problems.isEmpty()) << again.message.toStdString();
    EXPECT_EQ(again.removedFolders.size(), 2);
    EXPECT_EQ(m_tree.Snapshot(), before);
}

// Between the plan and the pass another program makes one of the folders, or puts a link where
// one goes: its folder is used but never removed by the undo; the link is not followed.
TEST_F(NewFoldersTest, FoldersThatAppearAfterThePlanAreNotThePasses) {
    TempTree elsewhere;
    m_tree.WriteFile(S("a.jpg"), "A");
    m_tree.WriteFile(S("b.jpg"), "B");
    m_tree.WriteFile(S("c.jpg"), "C");
    AddRow("a.jpg", "theirs/a.jpg");
    AddRow("b.jpg", "linked/sub/b.jpg");
    AddRow("c.jpg", "ours/c.jpg");
    RenamePlan plan = Plan(true);
    ASSERT_EQ(Relative(plan.newFolders),
              (QStringList{S("linked"), S("linked/sub"), S("ours"), S("theirs")}));
    m_tree.MakeFolder(S("theirs"));
    ASSERT_EQ(
        symlink(EncodePath(elsewhere.Root()).constData(), EncodePath(P(S("linked"))).constData()),
        0);

    Journal journal(Folder());
    const PlanRun run = ExecutePlan(plan, {&journal});
    ASSERT_EQ(run.folders.size(), 4u);
    EXPECT_FALSE(run.folders[0].ok) << "a link is no folder of the pass";
    EXPECT_FALSE(run.folders[1].ok) << "nor is anything inside it made";
    EXPECT_TRUE(run.folders[2].ok && run.folders[2].ours);
    EXPECT_TRUE(run.folders[3].ok && !run.folders[3].ours);
    EXPECT_EQ(elsewhere.Snapshot(), Snapshot{});
    EXPECT_EQ(m_tree.ReadFile(S("theirs/a.jpg")), "A");
    EXPECT_EQ(m_tree.ReadFile(S("ours/c.jpg")), "C");
    EXPECT_EQ(m_tree.ReadFile(S("b.jpg")), "B");
    for (std::size_t i = 0; i < plan.moves.size(); ++i) {
        if (plan.moves[i].row != 1)
            continue;
        EXPECT_FALSE(run.ResultOf(i).ok);
        EXPECT_TRUE(run.ResultOf(i).reason.contains(P(S("linked"))))
            << run.ResultOf(i).reason.toStdString();
    }

    const UndoReport undo = UndoLast();
    EXPECT_TRUE(undo.problems.isEmpty()) << undo.message.toStdString();
    EXPECT_EQ(Relative({undo.removedFolders.cbegin(), undo.removedFolders.cend()}),
              QStringList{S("ours")});
    EXPECT_TRUE(m_tree.Exists(S("theirs")));
    EXPECT_EQ(m_tree.ReadFile(S("a.jpg")), "A");
}

// A journal that ends the process at one step of making the folders, as a kill would.
class JournalKilledAt : public Journal {
public:
    enum Step { FolderMadeNotRecorded, FolderRecorded, FoldersReadyBeforeAnyMove, FirstMoveDone };
    JournalKilledAt(const QString& folder, Step step, std::size_t folderIndex)
        : Journal(folder), m_step(step), m_folderIndex(folderIndex) {}
    void FolderMade(std::size_t index, bool ours, std::uint64_t device, std::uint64_t inode,
                    std::int64_t birth) override {
        if (m_step == FolderMadeNotRecorded && index == m_folderIndex)
            _exit(9);
        Journal::FolderMade(index, ours, device, inode, birth);
        if (m_step == FolderRecorded && index == m_folderIndex)
            _exit(9);
    }
    void FoldersReady() override {
        Journal::FoldersReady();
        if (m_step == FoldersReadyBeforeAnyMove)
            _exit(9);
    }
    void MoveDone(std::size_t index, const PlannedMove& move, std::int64_t birth) override {
        Journal::MoveDone(index, move, birth); // buffered: lost with the process
        if (m_step == FirstMoveDone)
            _exit(9);
    }

private:
    Step m_step;
    std::size_t m_folderIndex;
};

// Killed after making any folder and before its record, after its record, before the first
// move and after it: the undo leaves nothing behind that the pass made, and a folder made
// meanwhile by someone else at a path the pass never reached stays.
TEST_F(NewFoldersTest, PassKilledWhileMakingFoldersIsUndoneWithoutAFolderLeft) {
    m_tree.WriteFile(S("a.jpg"), "A");
    m_tree.WriteFile(S("b.jpg"), "B");
    const Snapshot before = m_tree.Snapshot();
    AddRow("a.jpg", "x/y/a.jpg");
    AddRow("b.jpg", "z/b.jpg");
    const ProposalCheck check = CheckProposal(m_list);
    ASSERT_TRUE(check.IsOk());
    struct Kill {
        JournalKilledAt::Step step;
        std::size_t folder;
    };
    std::vector<Kill> kills;
    for (std::size_t folder = 0; folder < 3; ++folder) {
        kills.push_back({JournalKilledAt::FolderMadeNotRecorded, folder});
        kills.push_back({JournalKilledAt::FolderRecorded, folder});
    }
    kills.push_back({JournalKilledAt::FoldersReadyBeforeAnyMove, 0});
    kills.push_back({JournalKilledAt::FirstMoveDone, 0});
    for (const Kill& kill : kills) {
        SCOPED_TRACE(::testing::Message()
                     << "step " << static_cast<int>(kill.step) << ", folder " << kill.folder);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            JournalKilledAt journal(Folder(), kill.step, kill.folder);
            PassHooks hooks;
            hooks.log = &journal;
            hooks.makeFolders = true;
            RunRenamePass(m_list, 0, hooks);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "killed at the step";
        // A folder the pass had not reached, made by someone else in the meantime.
        const bool reachedZ = kill.folder == 2 || kill.step == JournalKilledAt::FirstMoveDone ||
                              kill.step == JournalKilledAt::FoldersReadyBeforeAnyMove;
        if (!reachedZ)
            m_tree.MakeFolder(S("z"));

        const UndoReport undo = UndoLast();
        EXPECT_FALSE(undo.refused) << undo.message.toStdString();
        EXPECT_TRUE(undo.problems.isEmpty()) << undo.message.toStdString();
        Snapshot expected = before;
        if (!reachedZ)
            expected[S("z")] = "<dir>";
        EXPECT_EQ(m_tree.Snapshot(), expected);
        if (!reachedZ) {
            ASSERT_EQ(rmdir(EncodePath(P(S("z"))).constData()), 0);
        }
    }
}

// An undo killed after its moves and before the folders went: its continuation removes them.
TEST_F(NewFoldersTest, ContinuedUndoRemovesTheFoldersOfThePass) {
    m_tree.WriteFile(S("a.jpg"), "A");
    m_tree.WriteFile(S("b.jpg"), "B");
    const Snapshot before = m_tree.Snapshot();
    AddRow("a.jpg", "new/a.jpg");
    AddRow("b.jpg", "new/deeper/b.jpg");
    ASSERT_EQ(Apply().movedCount, 2);
    const QString pass = LastJournal(Folder());
    JournalContents contents;
    QString error;
    ASSERT_TRUE(ReadJournal(pass, contents, error));
    const UndoPlan plan = PlanUndo(contents);
    ASSERT_EQ(plan.moves.size(), 2u);
    {
        // The undo, killed after its first move: no end record.
        Journal killed(Folder());
        killed.SetUndoOf(pass);
        ASSERT_TRUE(killed.BeginPass(plan.moves, error));
        ASSERT_TRUE(MoveWithoutReplacing(plan.moves[0].from, plan.moves[0].to).ok);
        killed.MoveDone(0, plan.moves[0], 0);
        killed.StopPass();
    }
    const UndoReport undo = UndoLast();
    EXPECT_TRUE(undo.continued);
    EXPECT_TRUE(undo.problems.isEmpty()) << undo.message.toStdString();
    EXPECT_EQ(undo.removedFolders.size(), 2);
    EXPECT_EQ(m_tree.Snapshot(), before);
}

// The records of the folders are held to the order the pass writes them; a journal cut after its
// plan is still read, and never claims a folder it did not record.
TEST_F(NewFoldersTest, JournalOfFoldersIsReadStrictly) {
    m_tree.WriteFile(S("a.jpg"), "A");
    AddRow("a.jpg", "n/m/a.jpg");
    ASSERT_EQ(Apply().movedCount, 1);
    QFile file(LastJournal(Folder()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    const QString path = file.fileName();
    const qsizetype planned = whole.indexOf('\n', whole.indexOf("\nplanned ") + 1) + 1;
    ASSERT_TRUE(whole.contains("\nfolder 0 n\nfolder 1 n/m\nmove 0 ")) << whole.constData();
    // Each folder: about to be made, then made; the outcomes before the first move.
    const auto lineAt = [&](const char* start) { return whole.indexOf(start, planned); };
    const qsizetype starts[] = {lineAt("make 0\n"), lineAt("make 1\n")};
    const qsizetype outcomes[] = {lineAt("made 0 "), lineAt("made 1 ")};
    ASSERT_EQ(starts[0], planned);
    ASSERT_TRUE(starts[0] < outcomes[0] && outcomes[0] < starts[1] && starts[1] < outcomes[1]);
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(::testing::Message() << "cut at byte " << cut);
        JournalContents contents;
        QString error;
        const bool read = ParseJournal(whole.first(cut), path, contents, error);
        ASSERT_EQ(read, cut >= planned) << error.toStdString();
        if (!read)
            continue;
        ASSERT_EQ(contents.newFolders.size(), 2u);
        // Only a whole line counts: a record cut short tells nothing.
        for (int i = 0; i < 2; ++i) {
            const auto isWhole = [&](qsizetype start) { return cut > whole.indexOf('\n', start); };
            const NewFolderRecord::Outcome expected =
                isWhole(outcomes[i]) ? NewFolderRecord::Outcome::Made
                : isWhole(starts[i]) ? NewFolderRecord::Outcome::Started
                                     : NewFolderRecord::Outcome::NotRecorded;
            EXPECT_EQ(contents.newFolders[static_cast<std::size_t>(i)].outcome, expected) << i;
        }
    }

    const QByteArray plan = whole.first(planned);
    const QByteArray make0 = whole.mid(starts[0], outcomes[0] - starts[0]);
    const QByteArray made0 = whole.mid(outcomes[0], starts[1] - outcomes[0]);
    const QByteArray make1 = whole.mid(starts[1], outcomes[1] - starts[1]);
    const QByteArray made1 =
        whole.mid(outcomes[1], whole.indexOf('\n', outcomes[1]) + 1 - outcomes[1]);
    const QByteArray first = make0 + made0;
    const QByteArray second = make1 + made1;
    const struct Case {
        const char* what;
        QByteArray after;
    } refused[] = {
        {"out of order", second + first},
        {"twice", first + first},
        {"after a move", first + "done 0\n" + second},
        {"a folder the plan lacks", "make 2\n"},
        {"an identity cut short", make0 + "made 0 1 2\n"},
        {"after the end", "end 0\n" + first},
        {"an outcome without its start", made0},
        {"the outcome of another folder", make0 + made1},
        {"the next folder before an outcome", make0 + second},
        {"a move while a folder is being made", make0 + "done 0\n"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        JournalContents contents;
        QString error;
        EXPECT_FALSE(ParseJournal(plan + c.after, path, contents, error));
    }
    // A folder line in a journal of the version before, which never has one.
    QByteArray older = plan;
    older.replace("brevolium-journal 4", "brevolium-journal 3");
    JournalContents contents;
    QString error;
    EXPECT_FALSE(ParseJournal(older, path, contents, error));
}

} // namespace
