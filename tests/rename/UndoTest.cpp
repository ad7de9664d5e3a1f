// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Undo.h"
#include "support/Text.h"

#include "list/EntryRows.h"
#include "list/FileList.h"
#include "platform/FileMove.h"
#include "platform/FolderWalk.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "rename/FileIdentity.h"
#include "rename/Journal.h"
#include "rename/JournalFolder.h"
#include "rename/ProposalCheck.h"
#include "rename/RenamePass.h"
#include "support/TempTree.h"

#include <QFile>
#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Snapshot = std::map<QString, QByteArray>;

class UndoTest : public ::testing::Test {
protected:
    QString P(const char* relative) const { return m_tree.Path(S(relative)); }
    QString Folder() const { return m_state.Path(S("journal")); }

    void AddRow(const QString& path) {
        auto entry = std::make_unique<FileEntry>();
        entry->path = path;
        PathInfo info;
        EXPECT_TRUE(ReadPathInfo(path, info)) << path.toStdString();
        entry->isDirectory = info.isDirectory ? 1 : 0;
        // As a walk gathers it: the identity the pass must find again.
        entry->device = info.device;
        entry->inode = info.inode;
        AddEntryRow(m_list, std::move(entry), 0);
    }

    void Propose(int row, const QString& name) { m_list.SetText(row, COL_NEW, name); }

    // The pass as the window runs it once confirmed, with a journal; the command line leaves
    // its sources to the check at each move.
    RenameReport Apply(SourceCheck sources = SourceCheck::BeforePass) {
        const ProposalCheck check = CheckProposal(m_list);
        EXPECT_TRUE(check.IsOk()) << check.message.toStdString();
        Journal journal(Folder());
        return RunRenamePass(m_list, 0, {&journal}, sources);
    }

    UndoReport UndoLast() {
        Journal journal(Folder());
        return UndoJournal(LastJournal(Folder()), &journal);
    }

    TempTree m_tree;
    TempTree m_state;
    FileList m_list;
};

TEST_F(UndoTest, ApplyThenUndoRestoresEveryNameAndContent) {
    m_tree.WriteFile(S("a.txt"), "A");
    const QString latin1 = DecodeFileName(QByteArrayView("caf\xe9 \xff"));
    m_tree.WriteFile(latin1, "L1");
    m_tree.WriteFile(S("name with\nbreak %s"), "N");
    m_tree.WriteFile(S("dir/inner.txt"), "I");
    m_tree.WriteFile(S("dir/deeper/leaf"), "L");
    m_tree.MakeFolder(S("target"));
    const Snapshot before = m_tree.Snapshot();
    AddRow(P("a.txt"));
    AddRow(P("name with\nbreak %s"));
    AddRow(P("dir"));
    AddRow(m_tree.Path(latin1));
    Propose(0, S("사진 1.txt"));
    Propose(1, S("plain"));
    Propose(2, S("renamed"));
    Propose(3, latin1 + DecodeFileName(QByteArrayView("\x80")));
    m_list.SetText(0, COL_FOLDER, P("target"));
    ASSERT_EQ(Apply().movedCount, 4);
    ASSERT_NE(m_tree.Snapshot(), before);

    const UndoReport undo = UndoLast();
    EXPECT_FALSE(undo.refused);
    EXPECT_TRUE(undo.problems.isEmpty()) << undo.message.toStdString();
    EXPECT_EQ(undo.movedCount, 4);
    EXPECT_EQ(undo.message, S("이름 4개를 되돌렸습니다."));
    EXPECT_EQ(m_tree.Snapshot(), before);
    // Last move first, each with the row it belongs to.
    ASSERT_EQ(undo.restored.size(), 4u);
    EXPECT_EQ(undo.restored[0].row, 3);
    EXPECT_EQ(undo.restored[0].to, m_tree.Path(latin1));
    EXPECT_EQ(undo.restored[1].row, 2);
    EXPECT_EQ(undo.restored[1].from, P("renamed"));
    EXPECT_EQ(undo.restored[1].to, P("dir"));
    EXPECT_EQ(undo.restored[3].from, P("target/사진 1.txt"));

    // The undo is a pass with its own journal, and the undone pass is marked.
    ASSERT_FALSE(undo.undoJournal.isEmpty());
    EXPECT_EQ(LastJournal(Folder()), undo.undoJournal);
    JournalContents undone;
    QString error;
    ASSERT_TRUE(ReadJournal(undo.journal, undone, error));
    EXPECT_EQ(undone.undoneBy, undo.undoJournal);
    JournalContents own;
    ASSERT_TRUE(ReadJournal(undo.undoJournal, own, error));
    EXPECT_EQ(own.undoOf, undo.journal);
    EXPECT_TRUE(own.finished);
    EXPECT_EQ(own.doneCount, 4);

    // Undoing the same journal again finds every file back home: nothing to do, nothing wrong.
    Journal again(Folder());
    const UndoReport twice = UndoJournal(undo.journal, &again);
    EXPECT_EQ(twice.movedCount, 0);
    EXPECT_TRUE(twice.problems.isEmpty());
    EXPECT_EQ(twice.message, S("되돌릴 변경이 없습니다."));
    EXPECT_EQ(m_tree.Snapshot(), before);
}

TEST_F(UndoTest, UndoAfterPartialFailureUndoesOnlyWhatMoved) {
    for (const char* name : {"a", "b", "c"})
        AddRow(m_tree.WriteFile(S(name), name));
    m_tree.WriteFile(S("taken"), "taken");
    Propose(0, S("a2"));
    Propose(1, S("taken")); // fails: the target exists
    Propose(2, S("c2"));
    const RenameReport pass = Apply();
    EXPECT_EQ(pass.movedCount, 2);
    ASSERT_EQ(pass.failures.size(), 1u);

    const UndoReport undo = UndoLast();
    EXPECT_EQ(undo.movedCount, 2);
    EXPECT_TRUE(undo.problems.isEmpty()) << undo.message.toStdString();
    EXPECT_EQ(m_tree.Snapshot(),
              (Snapshot{{S("a"), "a"}, {S("b"), "b"}, {S("c"), "c"}, {S("taken"), "taken"}}));
}

// Whether the plan read each source's birth time, or only the check just before its move did.
class UndoAfterEitherPassTest : public UndoTest,
                                public ::testing::WithParamInterface<SourceCheck> {};

INSTANTIATE_TEST_SUITE_P(SourcesRead, UndoAfterEitherPassTest,
                         ::testing::Values(SourceCheck::BeforePass, SourceCheck::AtMove),
                         [](const ::testing::TestParamInfo<SourceCheck>& info) {
                             return info.param == SourceCheck::AtMove ? "AtTheMove"
                                                                      : "BeforeThePass";
                         });

TEST_P(UndoAfterEitherPassTest, UndoNeverReplacesAFileThatTookAnOldNameAndRestoresTheRest) {
    for (const char* name : {"a", "b", "c", "d"})
        AddRow(m_tree.WriteFile(S(name), name));
    for (int row = 0; row < 4; ++row)
        Propose(row, m_list.Text(row, COL_CURRENT) + u'2');
    ASSERT_EQ(Apply(GetParam()).movedCount, 4);
    const FileIdentity movedC = ReadFileIdentity(P("c2"));
    m_tree.WriteFile(S("a"), "new a"); // a new file at an old name
    // Saved over as editors save: a new file renamed over the old one.
    m_tree.WriteFile(S("b2.new"), "other b2");
    ASSERT_EQ(
        rename(QFile::encodeName(P("b2.new")).constData(), QFile::encodeName(P("b2")).constData()),
        0);
    // Deleted, and a new file made under the same name: file systems hand the freed inode out
    // again at once, so only the birth time tells the two apart.
    ASSERT_EQ(unlink(QFile::encodeName(P("c2")).constData()), 0);
    m_tree.WriteFile(S("c2"), "other c2");
    const FileIdentity newC = ReadFileIdentity(P("c2"));
    if (newC.inode == movedC.inode && (newC.birth == 0 || newC.birth == movedC.birth))
        GTEST_SKIP() << "this file system keeps no birth times to tell a reused inode by";

    const UndoReport undo = UndoLast();
    EXPECT_FALSE(undo.refused);
    EXPECT_EQ(undo.movedCount, 1);
    const auto line = [this](const char* from, const char* to, const char* reason) {
        return P(from) + S(" -> ") + P(to) + S(": ") + S(reason);
    };
    EXPECT_EQ(undo.problems, (QStringList{line("c2", "c", "새 경로에 없거나 같은 파일이 아닙니다"),
                                          line("b2", "b", "새 경로에 없거나 같은 파일이 아닙니다"),
                                          line("a2", "a", "원래 경로에 다른 파일이 있습니다")}));
    EXPECT_TRUE(undo.message.startsWith(S("이름 1개를 되돌렸습니다.\n되돌리지 않은 항목:\n")));
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("a"), "new a"},
                                           {S("a2"), "a"},
                                           {S("b2"), "other b2"},
                                           {S("c2"), "other c2"},
                                           {S("d"), "d"}}));
}

// The lines of what an undo did, one a row: hops of a row through temporary names are one line,
// a later hop that failed leaves the row's line failed, moves of no row are lines of their own.
// The same whether the rows are places of a list as long as the moves or lie far apart.
TEST(UndoRowsTest, EachRowIsOneLineFromWhereItWasToWhereItIsNow) {
    for (const int offset : {0, 2000000000}) {
        SCOPED_TRACE(offset);
        const auto row = [offset](int r) { return r < 0 ? r : r + offset; };
        UndoReport report;
        report.restored = {
            {row(0), S("/a"), S("/.t1")}, {row(1), S("/b"), S("/a")},  {row(0), S("/.t1"), S("/b")},
            {row(-1), S("/x"), S("/y")},  {row(-1), S("/y"), S("/z")}, {row(2), S("/c"), S("/.t2")},
        };
        report.failed = {{row(2), S("/.t2"), S("/d"), S("reason"), 6},
                         {row(3), S("/e"), S("/f"), S("reason"), 7}};
        if (offset > 0)
            report.restored.push_back({INT_MAX, S("/g"), S("/h")});
        std::vector<UndoRow> expected = {
            {S("/a"), S("/b"), true}, {S("/b"), S("/a"), true},    {S("/x"), S("/y"), true},
            {S("/y"), S("/z"), true}, {S("/c"), S("/.t2"), false},
        };
        if (offset > 0)
            expected.push_back({S("/g"), S("/h"), true});
        expected.push_back({S("/e"), S("/f"), false});
        const std::vector<UndoRow> rows = UndoRows(report);
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].before, expected[i].before);
            EXPECT_EQ(rows[i].after, expected[i].after);
            EXPECT_EQ(rows[i].moved, expected[i].moved);
        }
    }
}

// What happens to a file after the pass moved it, before the undo.
enum class AfterPass {
    Untouched,
    Removed,
    RenamedAway,    // to another name in its folder
    Replaced,       // a new file renamed over it, as editors save
    ReplacedByLink, // a hard link to another file renamed over it
    LinkAdded,      // a second name for the same file: still the file the pass moved
    OldNameTaken,   // a new file at the name it had before the pass
};

// Folders with enough moves in them that undo reads each from one listing, names of every kind,
// and moves within a folder and into another: the undo moves back exactly the files the pass
// moved and finds where it put them, reports each other one, and replaces nothing.
TEST_P(UndoAfterEitherPassTest, UndoFromListingsMovesBackOnlyTheFilesThePassMoved) {
    const QString nonUtf8 = DecodeFileName(QByteArrayView("caf\xe9 \xff"));
    const struct {
        QString name;
        AfterPass after;
    } cases[] = {
        {S("한글 이름.txt"), AfterPass::Untouched},
        {S("line\nbreak"), AfterPass::Removed},
        {nonUtf8, AfterPass::RenamedAway},
        {S("sixteen-bytes-ab"), AfterPass::Replaced},
        {S("back\\slash and space"), AfterPass::ReplacedByLink},
        {S("seventeen-bytes-a\t한"), AfterPass::LinkAdded},
        {S(".hidden"), AfterPass::OldNameTaken},
        {nonUtf8 + S(" 2"), AfterPass::Untouched},
    };
    constexpr int kPlainFiles = 40; // renamed in their own folder, beside the cases
    const auto encoded = [this](const QString& relative) {
        return EncodePath(m_tree.Path(relative));
    };
    Snapshot expected;
    int row = 0;
    for (int i = 0; i < kPlainFiles; ++i) {
        const QString name = S("a/p") + QString::number(i);
        AddRow(m_tree.WriteFile(name, name.toUtf8()));
        Propose(row++, S("x_p") + QString::number(i));
        expected[name] = name.toUtf8();
    }
    m_tree.MakeFolder(S("b"));
    m_tree.WriteFile(S("other"), "other");
    expected[S("other")] = "other";
    expected[S("a")] = "<dir>";
    expected[S("b")] = "<dir>";
    for (const auto& one : cases) {
        AddRow(m_tree.WriteFile(S("a/") + one.name, one.name.toUtf8()));
        Propose(row, S("y_") + one.name);
        m_list.SetText(row++, COL_FOLDER, P("b"));
    }
    ASSERT_EQ(Apply(GetParam()).movedCount, row);

    std::set<QString> leftAlone; // sources of the moves the undo must not make
    for (const auto& one : cases) {
        const QString source = S("a/") + one.name;
        const QString target = S("b/y_") + one.name;
        const QByteArray content = one.name.toUtf8();
        switch (one.after) {
        case AfterPass::Untouched:
            expected[source] = content;
            continue;
        case AfterPass::Removed:
            ASSERT_EQ(unlink(encoded(target).constData()), 0);
            break;
        case AfterPass::RenamedAway:
            ASSERT_EQ(rename(encoded(target).constData(), encoded(S("b/away")).constData()), 0);
            expected[S("b/away")] = content;
            break;
        case AfterPass::Replaced:
            m_tree.WriteFile(S("b/new"), "new");
            ASSERT_EQ(rename(encoded(S("b/new")).constData(), encoded(target).constData()), 0);
            expected[target] = "new";
            break;
        case AfterPass::ReplacedByLink:
            ASSERT_EQ(link(encoded(S("other")).constData(), encoded(S("b/link")).constData()), 0);
            ASSERT_EQ(rename(encoded(S("b/link")).constData(), encoded(target).constData()), 0);
            expected[target] = "other";
            break;
        case AfterPass::LinkAdded:
            ASSERT_EQ(link(encoded(target).constData(), encoded(S("second name")).constData()), 0);
            expected[S("second name")] = content;
            expected[source] = content;
            continue;
        case AfterPass::OldNameTaken:
            m_tree.WriteFile(source, "taken");
            expected[source] = "taken";
            expected[target] = content;
            break;
        }
        leftAlone.insert(m_tree.Path(source));
    }

    const UndoReport undo = UndoLast();
    EXPECT_FALSE(undo.refused);
    EXPECT_EQ(undo.movedCount, row - static_cast<int>(leftAlone.size()));
    std::set<QString> reported;
    for (const UndoProblem& problem : undo.failed) {
        reported.insert(problem.to);
        EXPECT_EQ(problem.reason, problem.to == m_tree.Path(S("a/.hidden"))
                                      ? S("원래 경로에 다른 파일이 있습니다")
                                      : S("새 경로에 없거나 같은 파일이 아닙니다"))
            << problem.to.toStdString();
    }
    EXPECT_EQ(reported, leftAlone);
    EXPECT_EQ(m_tree.Snapshot(), expected);
}

// A pass that leaves its sources to the check just before each move learns their birth times
// only there; the journal keeps them with the completed moves, and undo goes by them.
TEST_F(UndoTest, BirthTimeReadAtTheMoveIsRecordedAndGuardsTheUndo) {
    AddRow(m_tree.WriteFile(S("a"), "a"));
    AddRow(m_tree.WriteFile(S("b"), "b"));
    Propose(0, S("a2"));
    Propose(1, S("b2"));
    ASSERT_EQ(Apply(SourceCheck::AtMove).movedCount, 2);
    const FileIdentity moved = ReadFileIdentity(P("a2"));
    if (moved.birth == 0)
        GTEST_SKIP() << "this file system keeps no birth times";
    const QString path = LastJournal(Folder());
    JournalContents journal;
    QString error;
    ASSERT_TRUE(ReadJournal(path, journal, error)) << error.toStdString();
    ASSERT_EQ(journal.moves.size(), 2u);
    EXPECT_EQ(journal.moves[0].move.birth, 0) << "the plan did not read the source";
    EXPECT_EQ(journal.moves[0].doneInode, moved.inode);
    EXPECT_EQ(journal.moves[0].doneBirth, moved.birth);

    // Another birth time on record: the file at a2 is then a later one that took the inode.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    const QByteArray done = "done 0 " + QByteArray::number(moved.device) + ' ' +
                            QByteArray::number(moved.inode) + ' ' +
                            QByteArray::number(moved.birth) + '\n';
    ASSERT_TRUE(text.contains(done)) << text.toStdString();
    text.replace(done, "done 0 " + QByteArray::number(moved.device) + ' ' +
                           QByteArray::number(moved.inode) + ' ' +
                           QByteArray::number(moved.birth + 1) + '\n');
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(text), text.size());
    file.close();

    const UndoReport undo = UndoLast();
    EXPECT_EQ(undo.movedCount, 1);
    EXPECT_EQ(undo.problems, QStringList{P("a2") + S(" -> ") + P("a") +
                                         S(": 새 경로에 없거나 같은 파일이 아닙니다")});
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("a2"), "a"}, {S("b"), "b"}}));
}

// An interrupted undo is continued by what is on disk. A later file that took the inode of one
// the undo moved back is not taken for it: the moves before it are then not known to have run,
// and those whose files are gone are named, not passed over.
TEST_F(UndoTest, ContinuedUndoTellsALaterFileOnAReusedInodeFromTheOneItMoved) {
    for (const char* name : {"a", "b", "c"})
        AddRow(m_tree.WriteFile(S(name), name));
    for (int row = 0; row < 3; ++row)
        Propose(row, m_list.Text(row, COL_CURRENT) + u'2');
    ASSERT_EQ(Apply(SourceCheck::AtMove).movedCount, 3);
    WorkProgress stopAfterTwo;
    stopAfterTwo.report = [](qint64 done, qint64) { return done < 2; };
    Journal stoppedJournal(Folder());
    const UndoReport stopped = UndoJournal(LastJournal(Folder()), &stoppedJournal, &stopAfterTwo);
    ASSERT_EQ(stopped.movedCount, 2);
    JournalContents undo;
    QString error;
    ASSERT_TRUE(ReadJournal(stopped.undoJournal, undo, error)) << error.toStdString();
    ASSERT_EQ(undo.moves.size(), 3u);
    const PlannedMove first = undo.moves[0].move;
    const PlannedMove second = undo.moves[1].move;
    const FileIdentity back = ReadFileIdentity(second.to);

    // The first file moved back is gone since; the second is deleted and a new file made under
    // its name, which file systems give the freed inode at once.
    ASSERT_EQ(unlink(QFile::encodeName(first.to).constData()), 0);
    ASSERT_EQ(unlink(QFile::encodeName(second.to).constData()), 0);
    QFile later(second.to);
    ASSERT_TRUE(later.open(QIODevice::WriteOnly));
    later.write("later");
    later.close();
    const FileIdentity now = ReadFileIdentity(second.to);
    if (now.inode != back.inode || now.birth == 0 || now.birth == back.birth)
        GTEST_SKIP() << "no inode handed out again, or no birth times to tell it by";

    const UndoReport continued = UndoLast();
    EXPECT_TRUE(continued.continued);
    EXPECT_EQ(continued.movedCount, 1) << "the move the stop left is made";
    const QString reason = S(": 새 경로에 없거나 같은 파일이 아닙니다");
    EXPECT_EQ(continued.problems, (QStringList{first.from + S(" -> ") + first.to + reason,
                                               second.from + S(" -> ") + second.to + reason}));
}

// Undo reads what is at each target from one listing per folder. Listings that give other
// inodes than the files' own (as overlay's may): taken at their word, no file is found where the
// pass put it and none moves; recognised, those files are read one by one and every name comes
// back.
TEST_F(UndoTest, ListingsWithWrongInodesNeverMoveAnotherFile) {
    struct HookReset {
        ~HookReset() { SetListingTestHook({}); }
    } reset;
    constexpr int kFiles = 8; // enough for undo to list the folder rather than ask per file
    for (const bool recognised : {false, true}) {
        SCOPED_TRACE(recognised ? "recognised" : "taken at its word");
        TempTree tree;
        m_list.RemoveAllRows();
        for (int i = 0; i < kFiles; ++i) {
            const QString name = QString::number(i);
            AddRow(tree.WriteFile(name, name.toUtf8()));
            Propose(i, S("x_") + name);
        }
        const Snapshot before = tree.Snapshot();
        ASSERT_EQ(Apply(SourceCheck::AtMove).movedCount, kFiles);
        const Snapshot renamed = tree.Snapshot();
        SetListingTestHook({std::uint64_t{1} << 40, recognised});
        const UndoReport undo = UndoLast();
        SetListingTestHook({});
        if (recognised) {
            EXPECT_EQ(undo.movedCount, kFiles);
            EXPECT_TRUE(undo.problems.isEmpty()) << undo.message.toStdString();
            EXPECT_EQ(tree.Snapshot(), before);
        } else {
            EXPECT_EQ(undo.movedCount, 0);
            EXPECT_EQ(undo.failed.size(), static_cast<std::size_t>(kFiles));
            EXPECT_EQ(tree.Snapshot(), renamed);
        }
    }
}

TEST_F(UndoTest, MoveToAnotherFileSystemIsUndoneByTheIdentityRecordedAtItsTarget) {
    TempTree shm(S("/dev/shm"));
    if (!shm.IsValid())
        GTEST_SKIP() << "no /dev/shm";
    AddRow(m_tree.WriteFile(S("a.txt"), "across"));
    AddRow(m_tree.WriteFile(S("b.txt"), "stays"));
    const Snapshot before = m_tree.Snapshot();
    m_list.SetText(0, COL_FOLDER, shm.Root());
    Propose(1, S("b2.txt"));
    ASSERT_EQ(Apply().movedCount, 2);
    ASSERT_EQ(shm.Snapshot(), (Snapshot{{S("a.txt"), "across"}}));
    JournalContents journal;
    QString error;
    ASSERT_TRUE(ReadJournal(LastJournal(Folder()), journal, error));
    ASSERT_EQ(journal.moves.size(), 2u);
    EXPECT_TRUE(journal.moves[0].crossesDevice);
    EXPECT_EQ(journal.moves[0].doneInode, ReadFileIdentity(shm.Path(S("a.txt"))).inode);
    EXPECT_FALSE(journal.moves[1].crossesDevice);

    const UndoReport undo = UndoLast();
    EXPECT_EQ(undo.movedCount, 2);
    EXPECT_TRUE(undo.problems.isEmpty()) << undo.message.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), before);
    EXPECT_TRUE(shm.Snapshot().empty());
}

TEST_F(UndoTest, UndoOfAnUndoRedoesThePass) {
    for (const char* name : {"a", "b"})
        AddRow(m_tree.WriteFile(S(name), name));
    Propose(0, S("x"));
    Propose(1, S("y"));
    ASSERT_EQ(Apply().movedCount, 2);
    const Snapshot applied = m_tree.Snapshot();
    ASSERT_EQ(UndoLast().movedCount, 2);
    ASSERT_NE(m_tree.Snapshot(), applied);

    const UndoReport redo = UndoLast();
    EXPECT_EQ(redo.movedCount, 2);
    EXPECT_TRUE(redo.problems.isEmpty()) << redo.message.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), applied);
}

TEST_F(UndoTest, JournalThatCannotBeWrittenRefusesThePassBeforeAnythingMoves) {
    for (const char* name : {"a", "b"})
        AddRow(m_tree.WriteFile(S(name), name));
    const QString blocker = m_state.WriteFile(S("file"), "x");
    const Snapshot before = m_tree.Snapshot();
    Propose(0, S("x"));
    Propose(1, S("y"));
    const ProposalCheck check = CheckProposal(m_list);
    Journal journal(blocker + S("/journal"));
    const RenameReport report = RunRenamePass(m_list, 0, {&journal});
    EXPECT_TRUE(report.refused);
    EXPECT_EQ(report.movedCount, 0);
    EXPECT_TRUE(report.message.startsWith(
        S("변경 기록을 쓸 수 없어 아무 파일도 바꾸지 않았습니다.\n") + blocker))
        << report.message.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), before);
    EXPECT_EQ(m_list.ItemData(0)->path, P("a"));
    EXPECT_EQ(m_list.Text(0, COL_NEW), S("x")) << "the proposal stays for another try";
}

// A pass with a swap through a temporary name, a file inside a folder moved before that folder,
// and a plain move, cut short after every possible number of moves, with part of the records of
// completed moves lost as a crash loses them.
TEST_F(UndoTest, UndoFromWhatIsOnDiskAfterAPassCutShortAtEveryPoint) {
    struct Step {
        const char* from;
        const char* to;
        bool temporary;
    };
    const Step steps[] = {
        {"a", ".swap-a", true},     {"b", "a", false},      {".swap-a", "b", false},
        {"dir/x", "dir/x2", false}, {"dir", "dir2", false}, {"c", "d", false},
    };
    const std::size_t count = std::size(steps);
    for (std::size_t cut = 0; cut <= count; ++cut) {
        SCOPED_TRACE(cut);
        TempTree tree;
        TempTree state;
        const QString folder = state.Path(S("journal"));
        for (const char* name : {"a", "b", "c", "dir/x", "dir/y"})
            tree.WriteFile(S(name), name);
        const Snapshot before = tree.Snapshot();

        // Identities as the planner sees them: the file each move carries when its turn comes.
        std::map<QString, std::pair<std::uint64_t, std::uint64_t>> identity;
        for (const char* name : {"a", "b", "c", "dir", "dir/x"}) {
            struct stat st {};
            ASSERT_EQ(lstat(QFile::encodeName(tree.Path(S(name))).constData(), &st), 0);
            identity[S(name)] = {st.st_dev, st.st_ino};
        }
        identity[S(".swap-a")] = identity[S("a")];
        std::vector<PlannedMove> moves;
        for (const Step& step : steps) {
            const auto& [device, inode] = identity.at(S(step.from));
            moves.push_back(
                {0, tree.Path(S(step.from)), tree.Path(S(step.to)), device, inode, step.temporary});
        }
        {
            Journal journal(folder);
            QString error;
            ASSERT_TRUE(journal.BeginPass(moves, error));
            for (std::size_t i = 0; i < cut; ++i) {
                ASSERT_TRUE(MoveWithoutReplacing(moves[i].from, moves[i].to).ok) << i;
                if (i < cut / 2)
                    journal.MoveDone(i, moves[i], 0); // buffered, so lost with the process
            }
            // Killed: no end record, the journal closed by the system.
        }
        JournalContents read;
        QString error;
        ASSERT_TRUE(ReadJournal(LastJournal(folder), read, error));
        EXPECT_FALSE(read.finished);
        EXPECT_EQ(FindUnfinishedJournal(folder), LastJournal(folder));

        Journal undoJournal(folder);
        const UndoReport undo = UndoJournal(LastJournal(folder), &undoJournal);
        EXPECT_TRUE(undo.problems.isEmpty()) << undo.message.toStdString();
        EXPECT_EQ(undo.movedCount, static_cast<int>(cut));
        EXPECT_EQ(tree.Snapshot(), before);
        EXPECT_TRUE(FindUnfinishedJournal(folder).isEmpty()) << "undone: no longer offered";
    }
}

// The pass both cut-short undos take apart, journalled in `folder`: a swap (a and b), a plain
// move, and a folder renamed together with a file inside it. `before` is the tree before it.
void ApplySwapAndFolderPass(TempTree& tree, const QString& folder, Snapshot& before) {
    for (const char* name : {"a", "b", "c", "dir/x", "dir/y"})
        tree.WriteFile(S(name), name);
    before = tree.Snapshot();
    FileList list;
    for (const char* name : {"a", "b", "c", "dir", "dir/x"}) {
        auto entry = std::make_unique<FileEntry>();
        entry->path = tree.Path(S(name));
        entry->isDirectory = QByteArray(name) == "dir";
        AddEntryRow(list, std::move(entry), 0);
    }
    for (const auto& [row, name] : std::vector<std::pair<int, const char*>>{
             {0, "b"}, {1, "a"}, {2, "c2"}, {3, "dir2"}, {4, "x2"}})
        list.SetText(row, COL_NEW, S(name));
    const ProposalCheck check = CheckProposal(list);
    ASSERT_TRUE(check.IsOk()) << check.message.toStdString();
    Journal journal(folder);
    ASSERT_EQ(RunRenamePass(list, 0, {&journal}).movedCount, 5);
}

// An undo killed after every possible number of its moves (a swap, a folder with a file inside
// it, plain moves), with part of its records lost: the next undo finishes it and never moves
// forward what it already moved back; undoing that redoes the whole pass.
TEST_F(UndoTest, UndoCutShortAtEveryPointIsFinishedNotReversed) {
    constexpr int kUndoMoves = 6; // the swap takes three
    for (int cut = 0; cut <= kUndoMoves; ++cut) {
        SCOPED_TRACE(cut);
        TempTree tree;
        TempTree state;
        const QString folder = state.Path(S("journal"));
        Snapshot before;
        ASSERT_NO_FATAL_FAILURE(ApplySwapAndFolderPass(tree, folder, before));
        const Snapshot applied = tree.Snapshot();
        const QString pass = LastJournal(folder);

        JournalContents contents;
        QString error;
        ASSERT_TRUE(ReadJournal(pass, contents, error)) << error.toStdString();
        const UndoPlan plan = PlanUndo(contents);
        ASSERT_EQ(plan.moves.size(), static_cast<std::size_t>(kUndoMoves));
        {
            // The undo, killed: no end record, the unsynced records lost with the process.
            Journal killed(folder);
            killed.SetUndoOf(pass);
            ASSERT_TRUE(killed.BeginPass(plan.moves, error));
            for (int i = 0; i < cut; ++i) {
                ASSERT_TRUE(MoveWithoutReplacing(plan.moves[i].from, plan.moves[i].to).ok) << i;
                if (i < cut / 2)
                    killed.MoveDone(static_cast<std::size_t>(i), plan.moves[i], 0);
            }
        }
        const QString interrupted = LastJournal(folder);
        EXPECT_EQ(FindUnfinishedJournal(folder), interrupted);

        Journal finishing(folder);
        const UndoReport finish = UndoJournal(interrupted, &finishing);
        EXPECT_TRUE(finish.continued);
        EXPECT_TRUE(finish.problems.isEmpty()) << finish.message.toStdString();
        EXPECT_EQ(finish.movedCount, kUndoMoves - cut);
        EXPECT_EQ(tree.Snapshot(), before);
        EXPECT_TRUE(FindUnfinishedJournal(folder).isEmpty()) << "finished: no longer offered";
        ASSERT_TRUE(ReadJournal(pass, contents, error));
        EXPECT_FALSE(contents.undoneBy.isEmpty()) << "the pass is marked undone";

        // Asked again, the finished undo is undone as one with the part cut short: the pass is
        // redone whole, and undone once more.
        Journal redo(folder);
        const UndoReport redone = UndoJournal(LastJournal(folder), &redo);
        EXPECT_FALSE(redone.continued);
        EXPECT_TRUE(redone.problems.isEmpty()) << redone.message.toStdString();
        EXPECT_EQ(tree.Snapshot(), applied);
        Journal again(folder);
        EXPECT_TRUE(UndoJournal(LastJournal(folder), &again).problems.isEmpty());
        EXPECT_EQ(tree.Snapshot(), before);
    }
}

// The journal at path without its last line: the mark an undo killed at its very end did not
// write.
void DropLastLine(const QString& path) {
    QByteArray bytes = TempTree::ReadPath(path);
    ASSERT_TRUE(bytes.endsWith('\n'));
    bytes.chop(1);
    bytes.truncate(bytes.lastIndexOf('\n') + 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An undo killed after its end record, before its marks: asked again, it writes the marks and
// moves nothing; it never undoes itself, which would redo the pass. Once marked, undoing it
// again is a redo as ever. The same for a continued undo, killed before either mark or
// between them.
TEST_F(UndoTest, UndoKilledBeforeItsMarksIsFinishedNotReversed) {
    enum { Plain, ContinuedNoMark, ContinuedOneMark };
    for (const int kind : {Plain, ContinuedNoMark, ContinuedOneMark}) {
        SCOPED_TRACE(kind);
        TempTree tree;
        TempTree state;
        const QString folder = state.Path(S("journal"));
        Snapshot before;
        ASSERT_NO_FATAL_FAILURE(ApplySwapAndFolderPass(tree, folder, before));
        const Snapshot applied = tree.Snapshot();
        const QString pass = LastJournal(folder);
        QString error;
        if (kind != Plain) {
            // An undo killed after its first move, with no record of it.
            JournalContents contents;
            ASSERT_TRUE(ReadJournal(pass, contents, error)) << error.toStdString();
            const UndoPlan plan = PlanUndo(contents);
            Journal killed(folder);
            killed.SetUndoOf(pass);
            ASSERT_TRUE(killed.BeginPass(plan.moves, error));
            ASSERT_TRUE(MoveWithoutReplacing(plan.moves[0].from, plan.moves[0].to).ok);
        }
        const QString interrupted = kind == Plain ? QString() : LastJournal(folder);
        Journal undoJournal(folder);
        const UndoReport undo = UndoJournal(LastJournal(folder), &undoJournal);
        ASSERT_TRUE(undo.problems.isEmpty()) << undo.message.toStdString();
        ASSERT_EQ(tree.Snapshot(), before);
        DropLastLine(pass);
        if (kind == ContinuedNoMark)
            DropLastLine(interrupted);
        JournalContents marked;
        ASSERT_TRUE(ReadJournal(pass, marked, error)) << error.toStdString();
        ASSERT_TRUE(marked.undoneBy.isEmpty());

        Journal again(folder);
        const UndoReport finish = UndoJournal(LastJournal(folder), &again);
        EXPECT_FALSE(finish.refused) << finish.message.toStdString();
        EXPECT_TRUE(finish.problems.isEmpty()) << finish.message.toStdString();
        EXPECT_EQ(finish.movedCount, 0);
        EXPECT_EQ(tree.Snapshot(), before) << "the pass is not redone";
        EXPECT_TRUE(again.Path().isEmpty()) << "nothing moved, no journal";
        ASSERT_TRUE(ReadJournal(pass, marked, error)) << error.toStdString();
        EXPECT_EQ(marked.undoneBy, undoJournal.Path());
        if (!interrupted.isEmpty()) {
            ASSERT_TRUE(ReadJournal(interrupted, marked, error)) << error.toStdString();
            EXPECT_EQ(marked.continuedBy, undoJournal.Path());
        }
        EXPECT_TRUE(FindUnfinishedJournal(folder).isEmpty());

        // Marked, the undo is undone like any other: the pass is redone.
        Journal redo(folder);
        const UndoReport redone = UndoJournal(LastJournal(folder), &redo);
        EXPECT_TRUE(redone.problems.isEmpty()) << redone.message.toStdString();
        EXPECT_EQ(tree.Snapshot(), applied);
    }
}

// An undo the user stops after every possible number of its moves (a swap through a temporary
// name among them) ends with no file under a temporary name, says what is back and what is
// not, and is finished by the next undo, itself stopped once more on the way.
TEST_F(UndoTest, UndoStoppedAtEveryPointLeavesNoTemporaryNameAndIsContinued) {
    constexpr int kUndoMoves = 6; // the swap takes three
    for (int stopAt = 0; stopAt <= kUndoMoves; ++stopAt) {
        SCOPED_TRACE(stopAt);
        TempTree tree;
        TempTree state;
        const QString folder = state.Path(S("journal"));
        Snapshot before;
        ASSERT_NO_FATAL_FAILURE(ApplySwapAndFolderPass(tree, folder, before));
        const Snapshot applied = tree.Snapshot();
        const QString pass = LastJournal(folder);
        // No file waits under a temporary name of the pass.
        const auto onlyKnownNames = [](const Snapshot& now) {
            for (const auto& [name, content] : now)
                if (name.contains(S(".brevolium-")))
                    return false;
            return true;
        };

        // Stops once `stopAt` moves are reported done (the first report comes before any).
        const auto stopAfter = [](int moves) {
            WorkProgress progress;
            progress.report = [moves](qint64 done, qint64) { return done < moves; };
            return progress;
        };
        const WorkProgress first = stopAfter(stopAt);
        Journal stoppedJournal(folder);
        const UndoReport stopped = UndoJournal(pass, &stoppedJournal, &first);
        EXPECT_TRUE(stopped.problems.isEmpty()) << stopped.message.toStdString();
        EXPECT_TRUE(onlyKnownNames(tree.Snapshot())) << "a stop waits for the temporary name";
        const int left = kUndoMoves - stopped.movedCount;
        EXPECT_EQ(stopped.stopped, left > 0);
        EXPECT_EQ(stopped.notTried.size(), static_cast<std::size_t>(left));
        EXPECT_GE(stopped.movedCount, stopAt);
        if (left == 0) {
            EXPECT_EQ(tree.Snapshot(), before);
            continue;
        }
        EXPECT_TRUE(stopped.message.startsWith(
            S("되돌리기를 멈추었습니다. 이름 %1개를 되돌렸고 %2개는 되돌리지 않았습니다.\n")
                .arg(stopped.movedCount)
                .arg(left)))
            << stopped.message.toStdString();
        JournalContents contents;
        QString error;
        ASSERT_TRUE(ReadJournal(pass, contents, error));
        EXPECT_TRUE(contents.undoneBy.isEmpty()) << "not undone yet";
        ASSERT_TRUE(ReadJournal(stopped.undoJournal, contents, error));
        EXPECT_TRUE(IsInterruptedUndo(contents));
        EXPECT_EQ(FindUnfinishedJournal(folder), stopped.undoJournal);

        // Continued, stopped again after one more move (unless that was the last), then finished.
        const WorkProgress second = stopAfter(1);
        Journal secondJournal(folder);
        const UndoReport again = UndoJournal(LastJournal(folder), &secondJournal, &second);
        EXPECT_TRUE(again.continued);
        EXPECT_TRUE(again.problems.isEmpty()) << again.message.toStdString();
        EXPECT_TRUE(onlyKnownNames(tree.Snapshot()));
        EXPECT_EQ(again.stopped, left > again.movedCount);
        int lastMoved = 0;
        if (again.stopped) {
            Journal lastJournal(folder);
            const UndoReport last = UndoJournal(LastJournal(folder), &lastJournal);
            EXPECT_TRUE(last.continued);
            EXPECT_FALSE(last.stopped);
            EXPECT_TRUE(last.problems.isEmpty()) << last.message.toStdString();
            lastMoved = last.movedCount;
        }
        EXPECT_EQ(stopped.movedCount + again.movedCount + lastMoved, kUndoMoves)
            << "no move back is made twice";
        EXPECT_EQ(tree.Snapshot(), before);
        EXPECT_TRUE(FindUnfinishedJournal(folder).isEmpty()) << "nothing left to offer";
        ASSERT_TRUE(ReadJournal(pass, contents, error));
        EXPECT_FALSE(contents.undoneBy.isEmpty()) << "the pass is marked undone";

        // Undoing that redoes the pass whole.
        Journal redo(folder);
        EXPECT_TRUE(UndoJournal(LastJournal(folder), &redo).problems.isEmpty());
        EXPECT_EQ(tree.Snapshot(), applied);
    }
}

// A journal that ends the process at one step of a move across file systems, as a kill would.
class JournalKilledAt : public Journal {
public:
    enum Step { CopyAboutToBeMade, CopyWhole, SourceAboutToHide, MoveDoneButNotRecorded };
    JournalKilledAt(const QString& folder, Step step) : Journal(folder), m_step(step) {}
    void CopyStarts(std::size_t index, const QString& temporary) override {
        Journal::CopyStarts(index, temporary);
        if (m_step == CopyAboutToBeMade)
            _exit(9);
    }
    void CopyMade(std::size_t index, std::uint64_t device, std::uint64_t inode,
                  std::int64_t birth) override {
        Journal::CopyMade(index, device, inode, birth);
        if (m_step == CopyWhole)
            _exit(9);
    }
    void SourceHides(std::size_t index, const QString& hidden) override {
        Journal::SourceHides(index, hidden);
        if (m_step == SourceAboutToHide)
            _exit(9);
    }
    void MoveDone(std::size_t index, const PlannedMove& move, std::int64_t birth) override {
        Journal::MoveDone(index, move, birth); // buffered: lost with the process
        if (m_step == MoveDoneButNotRecorded)
            _exit(9);
    }

private:
    Step m_step;
};

// A pass moving a file to another file system, killed before the copy, with the whole copy
// under its hidden name, with the copy under the target's name beside its source, and after
// the move before its record: the undo leaves both file systems as they were.
TEST_F(UndoTest, MoveToAnotherFileSystemKilledAtEveryStepIsUndone) {
    TempTree shm(S("/dev/shm"));
    if (!shm.IsValid())
        GTEST_SKIP() << "no /dev/shm to move to";
    const QByteArray big(3 * 1024 * 1024, 'p');
    AddRow(m_tree.WriteFile(S("a.txt"), big));
    const Snapshot before = m_tree.Snapshot();
    m_list.SetText(0, COL_FOLDER, shm.Root());
    const ProposalCheck check = CheckProposal(m_list);
    ASSERT_TRUE(check.IsOk());
    for (const auto step :
         {JournalKilledAt::CopyAboutToBeMade, JournalKilledAt::CopyWhole,
          JournalKilledAt::SourceAboutToHide, JournalKilledAt::MoveDoneButNotRecorded}) {
        SCOPED_TRACE(static_cast<int>(step));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            JournalKilledAt journal(Folder(), step);
            RunRenamePass(m_list, 0, {&journal});
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "killed at the step";

        const UndoReport undo = UndoLast();
        EXPECT_FALSE(undo.refused) << undo.message.toStdString();
        EXPECT_TRUE(undo.problems.isEmpty()) << undo.message.toStdString();
        EXPECT_EQ(m_tree.Snapshot(), before);
        EXPECT_EQ(shm.Snapshot(), Snapshot{}) << "no copy, whole or partial, is left";
    }
}

} // namespace
