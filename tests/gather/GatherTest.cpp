// SPDX-License-Identifier: GPL-3.0-or-later
#include "gather/EntryBatch.h"
#include "gather/PathGatherer.h"
#include "list/Columns.h"
#include "list/FileList.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "platform/TextCompare.h"
#include "support/TempTree.h"

#include <QDir>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets a fresh temporary tree and an empty list; Gather runs one batch through
// GatherPaths and answers every folder question with m_reply, recording the folder asked about in
// m_captions.
class GatherTest : public ::testing::Test {
protected:
    TempTree m_tree;
    FileList m_list;
    // Carried from batch to batch: Gather resets it to FOLDER_UNASKED unless told not to, and
    // tests that call GatherPaths directly set FOLDER_FILES so no question is asked.
    FolderAnswer m_answer = FOLDER_UNASKED;
    QStringList m_captions; // one per question asked
    bool m_reply = false;   // the answer given: true is Yes
    // Replaced by each Gather call, so it holds only the last batch's problems.
    std::vector<GatherProblem> m_problems;

    // Returns the number of rows added; the problems of the batch go to m_problems.
    int Gather(const QStringList& paths, bool resetAnswer = true, bool skipHidden = false) {
        // Without this reset a Yes or No from an earlier batch would apply silently;
        // AnUnresetAnswerHoldsForTheNextBatch relies on skipping it.
        if (resetAnswer)
            m_answer = FOLDER_UNASKED;
        // No column bits and a default WorkProgress, so nothing is stopped and only the columns
        // every row gets are filled.
        GatherReport report = GatherPaths(
            m_list, paths, m_answer,
            [this](const QString& folder) {
                m_captions << folder;
                return m_reply;
            },
            0, WorkProgress(), skipHidden);
        m_problems = std::move(report.problems);
        return report.added;
    }

    // In row order, so comparing it to a list checks the order as well, unless the test sorts both
    // first.
    QStringList ListedPaths() const {
        QStringList paths;
        for (int row = 0; row < m_list.RowCount(); ++row)
            paths << m_list.ItemData(row)->path;
        return paths;
    }

    QString P(const char* relative) const { return m_tree.Path(QString::fromUtf8(relative)); }
};

// Answering No expands two folders at every depth, with one question per batch; hidden files are
// taken, and the empty folders give no rows.
TEST_F(GatherTest, NoExpandsEveryDepthOfEveryFolderAskingOnce) {
    m_tree.WriteFile(QStringLiteral("one/b.txt"), "b");
    m_tree.WriteFile(QStringLiteral("one/.hidden"));
    m_tree.WriteFile(QStringLiteral("one/deep/er/c.txt"));
    m_tree.MakeFolder(QStringLiteral("one/empty/also-empty"));
    m_tree.WriteFile(QStringLiteral("two/A.txt"));
    m_reply = false;

    EXPECT_EQ(Gather({P("two"), P("one")}), 4);
    // Only the first folder offered raises the question; the No is then applied to "one" as well.
    EXPECT_EQ(m_captions, QStringList{P("two")}) << "asked once, about the first folder";
    // Rows follow path order, not offer order: "two" was offered first but its file comes last.
    EXPECT_EQ(ListedPaths(), (QStringList{P("one/.hidden"), P("one/b.txt"), P("one/deep/er/c.txt"),
                                          P("two/A.txt")}));
    for (int row = 0; row < m_list.RowCount(); ++row)
        EXPECT_EQ(m_list.ItemData(row)->isDirectory, 0);
    // Row 1 is one/b.txt, written with the one byte "b".
    EXPECT_EQ(m_list.ItemData(1)->size, 1u);

    // The next batch asks again; the files the folder holds are listed already.
    m_reply = false;
    // The reset answer makes this batch ask again (the second caption), but two/A.txt is already
    // listed, so nothing is added.
    EXPECT_EQ(Gather({P("two")}), 0);
    EXPECT_EQ(m_captions.size(), 2);
}

TEST_F(GatherTest, SkippingHiddenLeavesOutDotNamesAndAllBeneathThemAtEveryDepth) {
    for (const char* file : {"top/a.txt", "top/.dot", "top/..two", "top/sub/b.txt", "top/sub/.env",
                             "top/sub/deep/.c.txt", "top/sub/deep/d.txt", "top/.cache/x.txt",
                             "top/sub/.git/objects/y", "top/sub/x.y/z.txt"})
        m_tree.WriteFile(QString::fromUtf8(file));
    m_tree.WriteFile(QStringLiteral(".named/inside.txt"));
    m_tree.WriteFile(QStringLiteral("plain/.named.txt"));
    // A hidden folder that could not be read is not read at all, so it is no problem either.
    const QString locked = m_tree.MakeFolder(QStringLiteral("top/.locked"));
    ASSERT_EQ(chmod(locked.toLocal8Bit().constData(), 0), 0);
    m_reply = false;

    // The folders offered by name are walked, hidden or not, and a hidden file offered by
    // name is taken.
    EXPECT_EQ(Gather({P("top"), P(".named"), P("plain/.named.txt")}, true, true), 6);
    // Restored right after the walk, before any expectation can fail, so the second gather can
    // open the folder.
    chmod(locked.toLocal8Bit().constData(), 0700);
    EXPECT_TRUE(m_problems.empty());
    EXPECT_EQ(ListedPaths(),
              (QStringList{P(".named/inside.txt"), P("plain/.named.txt"), P("top/a.txt"),
                           P("top/sub/b.txt"), P("top/sub/deep/d.txt"), P("top/sub/x.y/z.txt")}));

    // Without the switch every name comes, the locked folder's contents aside.
    m_list.RemoveAllRows();
    // All ten files under top, hidden ones included; the locked folder holds none.
    EXPECT_EQ(Gather({P("top")}, true, false), 10);
}

TEST_F(GatherTest, YesMakesTheFolderAnEntryWithItsOwnTimes) {
    const QString folder = m_tree.MakeFolder(QStringLiteral("Photos.Summer"));
    m_tree.WriteFile(QStringLiteral("Photos.Summer/x.jpg"));
    // Both the access and the write time are set to 1,000,000,000 seconds after the epoch, the
    // value the expected text stands for.
    struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, EncodePath(folder).constData(), times, 0), 0);
    m_reply = true;

    EXPECT_EQ(Gather({folder}), 1);
    ASSERT_EQ(m_list.RowCount(), 1);
    const FileEntry& entry = *m_list.ItemData(0);
    EXPECT_EQ(entry.isDirectory, 1);
    EXPECT_EQ(entry.path, folder);
    EXPECT_EQ(FormatTimeText(entry.lastWriteTime), QStringLiteral("2001-09-09 01:46:40"));
    // The current name is the last component whole: the dot in a folder's name is kept.
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), QStringLiteral("Photos.Summer"));
}

TEST_F(GatherTest, DropsListedPathsSilentlyAndReportsMissingOnes) {
    m_tree.WriteFile(QStringLiteral("Docs/Report.TXT"));
    m_tree.WriteFile(QStringLiteral("Docs/other.txt"));
    ASSERT_EQ(Gather({P("Docs/Report.TXT")}), 1);
    EXPECT_TRUE(m_problems.empty());

    // Report.TXT is listed already and dropped without a problem, gone.txt does not exist and
    // becomes the only problem, and other.txt is the one row added.
    EXPECT_EQ(Gather({P("Docs/Report.TXT"), P("Docs/gone.txt"), P("Docs/other.txt")}), 1);
    EXPECT_EQ(ListedPaths(), (QStringList{P("Docs/Report.TXT"), P("Docs/other.txt")}));
    // No folder was offered, so no question was asked.
    EXPECT_TRUE(m_captions.isEmpty());
    ASSERT_EQ(m_problems.size(), 1u) << "a listed path is no problem, a missing one is";
    EXPECT_EQ(m_problems[0].path, P("Docs/gone.txt"));
    EXPECT_EQ(m_problems[0].errnum, ENOENT);
    // The problem's text starts with the path and a colon.
    EXPECT_TRUE(GatherProblemText(m_problems[0]).startsWith(P("Docs/gone.txt") + u':'));
}

TEST_F(GatherTest, ExpandsATreeDeeperThanThePathLimit) {
    // 200 levels of 100-character names: about 20,000 bytes of path, five times what one
    // system call accepts.
    QStringList files = m_tree.MakeDeepTree(QStringLiteral("deep"), 200, 100);
    // One file per level, so 200 files.
    ASSERT_EQ(files.size(), 200);
    ASSERT_GT(files.last().size(), 20000);
    m_reply = false;
    EXPECT_EQ(Gather({P("deep")}), 200);
    // The streamed message runs only on failure, when m_problems is not empty, so front() is never
    // called on an empty list.
    EXPECT_TRUE(m_problems.empty()) << GatherProblemText(m_problems.front()).toStdString();
    // Both sides are sorted because the gatherer's path order need not match QStringList::sort.
    QStringList listed = ListedPaths();
    listed.sort();
    files.sort();
    EXPECT_EQ(listed, files);
}

TEST_F(GatherTest, BatchRowsComeInPathOrderAfterExistingRows) {
    for (const char* name : {"z.txt", "B.txt", "a.txt", "file10", "file2", "m/n.txt"})
        m_tree.WriteFile(QString::fromUtf8(name));
    // This row is in the list before the batch, so it stays first whatever the batch's order.
    ASSERT_EQ(Gather({P("z.txt")}), 1);
    EXPECT_EQ(Gather({P("file2"), P("m/n.txt"), P("B.txt"), P("file10"), P("a.txt")}), 5);
    // The batch's five come sorted among themselves: "a.txt" before "B.txt" whatever the case, and
    // "file10" before "file2", with no numeric ordering.
    EXPECT_EQ(ListedPaths(), (QStringList{P("z.txt"), P("a.txt"), P("B.txt"), P("file10"),
                                          P("file2"), P("m/n.txt")}));
}

// Files walked in many folders, and paths offered by name into the same batch, come as rows in
// path order across folders (a folder's files beside its subfolders' files, folder names that
// sort around '/'), each once, with what was read of it.
TEST_F(GatherTest, WalkedAndNamedEntriesComeInPathOrderWithWhatWasRead) {
    const char* const names[] = {"t/b.txt", "t/b-c/x",        "t/b/x",         "t/b/y.txt",
                                 "t/b c/z", "t/b/deep/q",     "t/.h",          "t/\xc3\xa9.txt",
                                 "t/bz",    "t/b/\xc3\xa9/w", "t/a0/a1/a2/a3", "t/B_/k"};
    QStringList files;
    for (const char* name : names)
        files << m_tree.WriteFile(QString::fromUtf8(name), QByteArray(files.size() + 1, 'x'));
    files << m_tree.WriteFile(QStringLiteral("elsewhere/named.txt"), "named");
    for (WalkReads reads : {WalkReads::SizeAndTimes, WalkReads::IdentityOnly}) {
        SCOPED_TRACE(reads == WalkReads::IdentityOnly ? "identity only" : "size and times");
        m_list.RemoveAllRows();
        // Preset so that the folder is expanded without a question; the callback is null.
        m_answer = FOLDER_FILES;
        const GatherReport report = GatherPaths(m_list, {P("elsewhere/named.txt"), P("t")},
                                                m_answer, nullptr, 0, WorkProgress(), false, reads);
        EXPECT_TRUE(report.problems.empty());
        QStringList listed = ListedPaths();
        // Neighbouring rows never go backwards under CompareText.
        for (int row = 1; row < m_list.RowCount(); ++row)
            EXPECT_LE(CompareText(listed[row - 1], listed[row]), 0) << listed[row].toStdString();
        for (int row = 0; row < m_list.RowCount(); ++row) {
            const FileEntry& entry = *m_list.ItemData(row);
            SCOPED_TRACE(entry.path.toStdString());
            PathInfo info;
            ASSERT_TRUE(ReadPathInfo(entry.path, info));
            EXPECT_EQ(entry.inode, info.inode);
            EXPECT_EQ(entry.device, info.device);
            // A file offered by name is read whole; walked ones as asked.
            const bool read = reads == WalkReads::SizeAndTimes || entry.path.endsWith(u"named.txt");
            EXPECT_EQ(entry.size, read ? info.size : 0u);
            EXPECT_EQ(entry.lastWriteTime, read ? info.lastWriteTime : 0);
            EXPECT_EQ(entry.sizeAndTimesRead, read);
            EXPECT_EQ(m_list.Text(row, COL_CURRENT),
                      entry.path.mid(entry.path.lastIndexOf(u'/') + 1));
        }
        // Sorted to check that every file comes exactly once, whatever the row order.
        listed.sort();
        QStringList expected = files;
        expected.sort();
        EXPECT_EQ(listed, expected);
    }
}

TEST_F(GatherTest, EqualPathsPutTheLaterOneInFront) {
    // Names that differ only in case compare equal: the later offer goes in front.
    m_tree.WriteFile(QStringLiteral("a.txt"));
    m_tree.WriteFile(QStringLiteral("A.txt"));
    // The two names compare equal, so the later offer, A.txt, takes the front.
    EXPECT_EQ(Gather({P("a.txt"), P("A.txt")}), 2);
    EXPECT_EQ(ListedPaths(), (QStringList{P("A.txt"), P("a.txt")}));
}

TEST_F(GatherTest, LinksAreEntriesAndALoopEnds) {
    m_tree.WriteFile(QStringLiteral("top/file"));
    ASSERT_EQ(symlink("..", EncodePath(P("top/up")).constData()), 0);
    ASSERT_EQ(symlink("nowhere", EncodePath(P("top/dangling")).constData()), 0);
    m_reply = false;
    // Three entries: the links are listed as themselves, and "up", which points back to the tree,
    // is not followed, so the walk ends.
    EXPECT_EQ(Gather({P("top")}), 3);
    EXPECT_EQ(ListedPaths(), (QStringList{P("top/dangling"), P("top/file"), P("top/up")}));
    // A link named directly is an entry too, not followed into its folder.
    m_list.RemoveAllRows();
    EXPECT_EQ(Gather({P("top/up")}), 1);
    // The one caption is from the first gather, about "top"; the link offered alone raised none.
    EXPECT_TRUE(m_captions.size() == 1) << "a link to a folder raises no question";
}

TEST_F(GatherTest, KeepsTheFullSizeOfLargeFiles) {
    const QString path = m_tree.WriteFile(QStringLiteral("big.bin"));
    // Grows the empty file to 5,000,000,000 bytes, more than 2^32 (4,294,967,296), so a size held
    // in 32 bits would show the wrong number.
    ASSERT_EQ(truncate(EncodePath(path).constData(), 5000000000LL), 0);
    std::uint32_t bits = 0;
    // Asks for the size column to be filled as the row is added.
    SetBit(bits, COL_SIZE, 1);
    m_answer = FOLDER_UNASKED;
    ASSERT_EQ(GatherPaths(m_list, {path}, m_answer, nullptr, bits).added, 1);
    EXPECT_EQ(m_list.Text(0, COL_SIZE), QStringLiteral("5000000000"));
}

TEST_F(GatherTest, AnUnresetAnswerHoldsForTheNextBatch) {
    m_tree.WriteFile(QStringLiteral("f/x"));
    m_reply = true;
    // The question is asked once and answered Yes, which stays in m_answer.
    ASSERT_EQ(Gather({P("f")}), 1); // asked: Yes
    m_list.RemoveAllRows();
    m_reply = false;
    // The answer is kept: the folder is taken as itself again although m_reply is now No.
    EXPECT_EQ(Gather({P("f")}, /*resetAnswer=*/false), 1);
    EXPECT_EQ(m_captions.size(), 1) << "the remembered Yes is applied without asking";
    EXPECT_EQ(m_list.ItemData(0)->isDirectory, 1);
}

} // namespace

namespace {

TEST_F(GatherTest, OfferedPathsAreCleanedAndMadeAbsolute) {
    m_tree.WriteFile(QStringLiteral("dir/inner.txt"));
    m_tree.WriteFile(QStringLiteral("rel.txt"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_tree.Root()));
    m_reply = true;
    // A relative name, a trailing slash and "." and ".." parts; with Yes, "dir" is taken as a
    // folder entry.
    const int added = Gather(
        {QStringLiteral("rel.txt"), P("dir") + QStringLiteral("/"), P("dir/./x/../inner.txt")});
    // Restored before the expectations so a failure leaves the working folder as it was.
    QDir::setCurrent(previous);
    EXPECT_EQ(added, 3);
    // The dot path resolves to dir/inner.txt; the rows come in path order.
    EXPECT_EQ(ListedPaths(), (QStringList{P("dir"), P("dir/inner.txt"), P("rel.txt")}));
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), QStringLiteral("dir"));
    // The relative name was resolved against the working folder, so its folder column is the
    // tree's root.
    EXPECT_EQ(m_list.Text(2, COL_FOLDER), m_tree.Root());
    EXPECT_EQ(Gather({QString()}), 0) << "an empty path names nothing";
}

TEST_F(GatherTest, NamesDifferingInCaseOrBytesAreDifferentPaths) {
    // A name holding a byte that is not valid text, next to one holding U+FFFD: they must stay two
    // different files.
    const QString stray = DecodeFileName("x\xff.txt");
    for (const QString& name :
         {QStringLiteral("x.txt"), QStringLiteral("X.txt"), stray, QStringLiteral("x\uFFFD.txt")})
        m_tree.WriteFile(QStringLiteral("d/") + name);
    ASSERT_EQ(Gather({P("d/x.txt")}), 1);
    // X.txt is new and added; x.txt is exactly the listed path and dropped.
    EXPECT_EQ(Gather({P("d/X.txt"), P("d/x.txt")}), 1) << "only the exact same path is dropped";
    EXPECT_EQ(Gather({m_tree.Path(QStringLiteral("d/") + stray)}), 1);
    // The same escaped bytes name the same path, so the second offer is dropped.
    EXPECT_EQ(Gather({m_tree.Path(QStringLiteral("d/") + stray)}), 0);

    m_list.RemoveAllRows();
    m_reply = false;
    // Listing the folder gives all four names, each still able to reach its own file.
    EXPECT_EQ(Gather({P("d")}), 4) << "a folder's listing keeps every name's bytes";
    QStringList names;
    for (int row = 0; row < m_list.RowCount(); ++row) {
        names << m_list.Text(row, COL_CURRENT);
        PathInfo info;
        EXPECT_TRUE(ReadPathInfo(m_list.ItemData(row)->path, info)) << row << " names its file";
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("X.txt"), QStringLiteral("x.txt"), stray,
                                  QStringLiteral("x\uFFFD.txt")}));
}

} // namespace

namespace {

// A tree of `folders` folders holding `perFolder` empty files each.
void WriteWideTree(TempTree& tree, int folders, int perFolder) {
    for (int f = 0; f < folders; ++f)
        for (int i = 0; i < perFolder; ++i)
            tree.WriteFile(QStringLiteral("big/f%1/%2.txt").arg(f).arg(i));
}

// Progress counts rise while a tree is walked, and a stop leaves the list as it was before the
// batch.
TEST_F(GatherTest, ProgressCountsTheEntriesFoundAndStoppingAddsNothing) {
    WriteWideTree(m_tree, 4, 300);
    m_tree.WriteFile(QStringLiteral("kept.txt"));
    ASSERT_EQ(Gather({P("kept.txt")}), 1);

    // Going on: counts rise, never past what is added, and the list takes every file.
    std::vector<qint64> counts;
    // Returning true lets the gathering go on.
    WorkProgress watch{[&counts](qint64 done, qint64 total) {
        EXPECT_EQ(total, 0) << "the size of a tree is not known in advance";
        counts.push_back(done);
        return true;
    }};
    FolderAnswer answer = FOLDER_FILES;
    // 4 folders of 300 files each: 1200 rows.
    EXPECT_EQ(GatherPaths(m_list, {P("big")}, answer, nullptr, 0, watch).added, 1200);
    ASSERT_GE(counts.size(), 3u);
    // Counts never go down.
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_LE(counts.back(), 1200);
    m_list.RemoveAllRows();
    ASSERT_EQ(Gather({P("kept.txt")}), 1);

    // Stopped at the second report: the list keeps only its earlier row, and the paths after
    // the stopped one are not offered.
    int reports = 0;
    // Returns false at the second report, which stops the gathering.
    WorkProgress stop{[&reports](qint64, qint64) { return ++reports < 2; }};
    answer = FOLDER_FILES;
    // A stopped gathering reports kGatheringStopped rather than a count, and adds no row of its
    // batch.
    EXPECT_EQ(GatherPaths(m_list, {P("big/f0"), P("big/f1"), P("big/f2"), P("big/f3")}, answer,
                          nullptr, 0, stop)
                  .added,
              kGatheringStopped);
    EXPECT_EQ(reports, 2) << "no report after the stop";
    // Only the row from before the stopped batch remains.
    EXPECT_EQ(ListedPaths(), QStringList{P("kept.txt")});
}

} // namespace

namespace {

// One path gives one row, whichever way it is offered again: twice in one batch, inside a
// folder offered beside it, or in a later batch.
TEST_F(GatherTest, OnePathGivesOneRowWithinABatchAndAcrossBatches) {
    // One scenario: the batches offered one after another and the sorted rows expected at the end.
    struct Case {
        const char* what;
        std::vector<std::vector<const char*>> batches; // each batch's offered paths
        bool folderItself;                             // the answer to the folder question
        std::vector<const char*> rows;                 // the rows after every batch
    };
    const Case cases[] = {
        {"a file named twice, as a shell's two patterns give it",
         {{"d/2024.jpg", "d/a.jpg", "d/2024.jpg"}},
         false,
         {"d/2024.jpg", "d/a.jpg"}},
        {"a folder and its subfolder expanded in one batch",
         {{"d", "d/sub"}},
         false,
         {"d/2024.jpg", "d/a.jpg", "d/sub/s.txt"}},
        {"a subfolder before its folder",
         {{"d/sub", "d"}},
         false,
         {"d/2024.jpg", "d/a.jpg", "d/sub/s.txt"}},
        {"a file, then its folder expanded",
         {{"d/a.jpg", "d"}},
         false,
         {"d/2024.jpg", "d/a.jpg", "d/sub/s.txt"}},
        {"the same folder expanded in two batches",
         {{"d"}, {"d"}},
         false,
         {"d/2024.jpg", "d/a.jpg", "d/sub/s.txt"}},
        {"a folder's file listed before it is expanded",
         {{"d/sub/s.txt"}, {"d/sub"}},
         false,
         {"d/sub/s.txt"}},
        {"a folder taken as itself, named twice", {{"d", "d/", "d/."}}, true, {"d"}},
        {"the same path spelled with dot parts",
         {{"d/a.jpg", "d/sub/../a.jpg"}},
         false,
         {"d/a.jpg"}},
    };
    m_tree.WriteFile(QStringLiteral("d/a.jpg"));
    m_tree.WriteFile(QStringLiteral("d/2024.jpg"));
    m_tree.WriteFile(QStringLiteral("d/sub/s.txt"));
    for (const Case& c : cases) {
        m_list.RemoveAllRows();
        // The reply applies to every batch of the case; Gather resets the answer, so each batch
        // asks again.
        m_reply = c.folderItself;
        for (const auto& batch : c.batches) {
            QStringList paths;
            for (const char* path : batch)
                paths << P(path);
            Gather(paths);
        }
        QStringList rows;
        for (const char* row : c.rows)
            rows << P(row);
        // Sorted, since these cases check which rows exist, not their order.
        QStringList listed = ListedPaths();
        listed.sort();
        EXPECT_EQ(listed, rows) << c.what;
        EXPECT_TRUE(m_problems.empty()) << c.what;
    }
}

// A name beginning with ':' is a name like any other: nothing reads it as a built-in resource.
TEST_F(GatherTest, ANameBeginningWithAColonIsAPathInTheWorkingFolder) {
    // Five bytes of contents, which the size check at the end reads back.
    m_tree.WriteFile(QStringLiteral(":a.jpg"), "colon");
    m_tree.WriteFile(QStringLiteral(":d/:b.txt"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_tree.Root()));
    m_reply = false;
    const int added = Gather({QStringLiteral(":a.jpg"), QStringLiteral(":d")});
    QDir::setCurrent(previous);
    EXPECT_EQ(added, 2);
    EXPECT_TRUE(m_problems.empty());
    // The ":d" folder was expanded under the No, giving its file.
    EXPECT_EQ(ListedPaths(), (QStringList{P(":a.jpg"), P(":d/:b.txt")}));
    EXPECT_EQ(m_list.Text(0, COL_FOLDER), m_tree.Root());
    // The row's size is that of the file on disk, not of something read another way.
    EXPECT_EQ(m_list.ItemData(0)->size, 5u);
}

} // namespace
