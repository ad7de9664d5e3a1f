// SPDX-License-Identifier: GPL-3.0-or-later
// Rows walked without their sizes and times, read later: what each reader of those values gives
// must be what a walk that read them gives, and a file that left or was replaced meanwhile must
// be reported, never given another file's values.
#include "gather/PathGatherer.h"
#include "list/Columns.h"
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "list/Ordering.h"
#include "list/SizeAndTimesReads.h"
#include "ops/DateStamp.h"
#include "platform/PathInfo.h"
#include "support/PhotoFixture.h"
#include "support/TempTree.h"

#include <QDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// An empty column mask: the gathering or the read is told that no optional column is shown.
constexpr std::uint32_t kNoColumns = 0;

// Builds a column mask with one SetBit call per listed column, so {COL_SIZE, COL_MODIFIED} marks
// those two columns and nothing else.
std::uint32_t LateBitsOf(std::initializer_list<int> columns) {
    std::uint32_t bits = 0;
    for (int column : columns)
        SetBit(bits, column, 1);
    return bits;
}

// Each test gets its own temporary tree and a fixed time zone, so texts made from local times
// compare alike from one run to the next.
class LateSizeAndTimesTest : public ::testing::Test {
protected:
    TempTree m_tree;
    ScopedTimeZone m_zone{"Asia/Seoul"};

    // A tree whose files differ in size and modification time, in an order that differs from
    // the names' own, with names that are not ASCII and folders at several depths.
    void WriteVariedTree() {
        // Two files share the size 10, so a size sort has a tie. The Korean-named picture is
        // empty, so after the read it must show a size while before the read it must show nothing.
        // The modification times follow neither the name order nor the size order.
        const struct {
            const char* name;
            int size;
            qint64 modified;
        } files[] = {
            {"t/a.txt", 30, 1700000300},       {"t/b.txt", 10, 1600000000},
            {"t/sub/c.txt", 20, 1500000000},   {"t/sub/\xed\x95\x9c.jpg", 0, 1700000100},
            {"t/sub/deep/.dot", 5, 946684800}, {"t/z", 10, 1700000200},
        };
        // An ASSERT here ends only this helper, not the test, as gtest fatal assertions do inside
        // a void function.
        for (const auto& file : files) {
            const QString path =
                m_tree.WriteFile(QString::fromUtf8(file.name), QByteArray(file.size, 'x'));
            ASSERT_TRUE(SetModificationTime(path, file.modified));
        }
    }

    // Gathers the folder t with FOLDER_FILES as the answer. The walk reads what the reads argument
    // asks, plus whatever the shown columns in columnBits demand. The helper requires a walk with
    // no problems and at least one added row.
    void GatherTree(FileList& list, WalkReads reads, std::uint32_t columnBits = kNoColumns) {
        FolderAnswer answer = FOLDER_FILES;
        const GatherReport report = GatherPaths(list, {m_tree.Path(QStringLiteral("t"))}, answer,
                                                nullptr, columnBits, WorkProgress(), false, reads);
        ASSERT_TRUE(report.problems.empty());
        ASSERT_GT(report.added, 0);
    }
};

// The rows' entry paths in list order; sorting tests compare these.
QStringList LatePathsInOrder(const FileList& list) {
    QStringList paths;
    for (int row = 0; row < list.RowCount(); ++row)
        paths << list.ItemData(row)->path;
    return paths;
}

// The shown text of one column for each row, with an empty string where the row shows nothing.
QStringList LateColumnTexts(const FileList& list, int column) {
    QStringList texts;
    for (int row = 0; row < list.RowCount(); ++row)
        texts << list.Text(row, column);
    return texts;
}

QStringList LateProposedNames(const FileList& list) {
    return LateColumnTexts(list, COL_NEW);
}

// What one reader of sizes and times makes of the list, as texts to compare.
struct LateConsumer {
    std::string name;
    std::function<QStringList(FileList&)> outcome;
};

// Twelve consumers: for each of size, modified and created, one fills the column and two sort by
// it (direction 1, then -1); then one date insertion for each of three date choices.
std::vector<LateConsumer> LateConsumers() {
    std::vector<LateConsumer> consumers;
    for (int column : {COL_SIZE, COL_MODIFIED, COL_CREATED}) {
        const std::string which = std::to_string(column);
        consumers.push_back({"column " + which, [column](FileList& list) {
                                 FillOptionalColumn(list, column);
                                 return LateColumnTexts(list, column);
                             }});
        for (int direction : {1, -1})
            consumers.push_back({"sort " + which, [column, direction](FileList& list) {
                                     SortParams params;
                                     params.key = column;
                                     params.direction = direction;
                                     SortRowsBy(list, params);
                                     return LatePathsInOrder(list);
                                 }});
    }
    for (int choice : {DATE_MODIFIED_FRONT, DATE_MODIFIED_BEHIND, DATE_PHOTO_FRONT})
        consumers.push_back({"date " + std::to_string(choice), [choice](FileList& list) {
                                 // The format goes down to milliseconds, so the late and full
                                 // values must agree to the millisecond to give the same names.
                                 InsertDatesInNames(list, QStringLiteral("yyyyMMdd-HHmmss.zzz_"),
                                                    choice);
                                 return LateProposedNames(list);
                             }});
    return consumers;
}

// For each consumer, two fresh lists are gathered from the same tree, because consumers sort and
// rewrite the list they are given. One list reads sizes and times during the walk, and the other
// reads them later.
TEST_F(LateSizeAndTimesTest, EveryReaderGivesWhatAFullWalkGives) {
    WriteVariedTree();
    for (const LateConsumer& consumer : LateConsumers()) {
        SCOPED_TRACE(consumer.name);
        FileList full;
        GatherTree(full, WalkReads::SizeAndTimes);
        FileList late;
        GatherTree(late, WalkReads::IdentityOnly);
        // The walk order must not depend on what it read, or the later comparison would mix up
        // rows.
        ASSERT_EQ(LatePathsInOrder(late), LatePathsInOrder(full));
        ASSERT_EQ(RowsWithoutSizeAndTimes(late).size(), size_t(late.RowCount()));
        // Before the read nothing shows a value: 0 would pass for an empty file, 1601 for a time.
        FillOptionalColumn(late, COL_SIZE);
        FillOptionalColumn(late, COL_MODIFIED);
        EXPECT_EQ(LateColumnTexts(late, COL_SIZE), QStringList(late.RowCount(), QString()));
        EXPECT_EQ(LateColumnTexts(late, COL_MODIFIED), QStringList(late.RowCount(), QString()));

        // With no columns shown the read only stores values; each consumer fills or uses them
        // itself.
        const SizeAndTimesReport report = ReadMissingSizesAndTimes(late, kNoColumns);
        EXPECT_EQ(report.read, late.RowCount());
        EXPECT_TRUE(report.problems.empty());
        EXPECT_FALSE(report.stopped);
        EXPECT_TRUE(RowsWithoutSizeAndTimes(late).empty());
        // Both outcomes come from running the same consumer on equal data, so any difference can
        // only come from the late values.
        EXPECT_EQ(consumer.outcome(late), consumer.outcome(full));
    }
}

// A late read fills only the size and time columns that are in its mask. COL_PATH is in the mask
// but is no size or time column, and it stays empty.
TEST_F(LateSizeAndTimesTest, TheReadSetsTheShownColumnsOnly) {
    WriteVariedTree();
    FileList full;
    // The full list is gathered with all three columns shown, so its texts are already filled for
    // the comparison.
    GatherTree(full, WalkReads::SizeAndTimes, LateBitsOf({COL_SIZE, COL_MODIFIED, COL_CREATED}));
    FileList late;
    GatherTree(late, WalkReads::IdentityOnly);
    ReadMissingSizesAndTimes(late, LateBitsOf({COL_PATH, COL_SIZE, COL_CREATED}));
    EXPECT_EQ(LateColumnTexts(late, COL_SIZE), LateColumnTexts(full, COL_SIZE));
    EXPECT_EQ(LateColumnTexts(late, COL_CREATED), LateColumnTexts(full, COL_CREATED));
    EXPECT_EQ(LateColumnTexts(late, COL_MODIFIED), QStringList(late.RowCount(), QString()));
    EXPECT_EQ(LateColumnTexts(late, COL_PATH), QStringList(late.RowCount(), QString()));
}

// Showing any size or time column during gathering makes the walk read sizes and times even though
// IdentityOnly was asked, while a path column alone does not.
TEST_F(LateSizeAndTimesTest, AGatheringThatShowsASizeOrTimeColumnReadsThemWhateverAsked) {
    WriteVariedTree();
    for (int column : {COL_SIZE, COL_MODIFIED, COL_CREATED}) {
        FileList list;
        GatherTree(list, WalkReads::IdentityOnly, LateBitsOf({column}));
        EXPECT_TRUE(RowsWithoutSizeAndTimes(list).empty()) << column;
    }
    FileList pathsOnly;
    GatherTree(pathsOnly, WalkReads::IdentityOnly, LateBitsOf({COL_PATH}));
    EXPECT_EQ(RowsWithoutSizeAndTimes(pathsOnly).size(), size_t(pathsOnly.RowCount()));
}

TEST_F(LateSizeAndTimesTest, AFileGoneOrReplacedBeforeTheReadIsReportedAndKeepsNoValue) {
    const QString kept = m_tree.WriteFile(QStringLiteral("t/1-kept"), "kept");
    const QString gone = m_tree.WriteFile(QStringLiteral("t/2-gone"), "gone");
    const QString replaced = m_tree.WriteFile(QStringLiteral("t/3-replaced"), "old");
    const QString nowFolder = m_tree.WriteFile(QStringLiteral("t/4-folder"), "f");
    const QString underFile = m_tree.WriteFile(QStringLiteral("t/5-dir/inner"), "inner");
    const QString kept2 = m_tree.WriteFile(QStringLiteral("t/6-kept"), "kept too");
    FileList list;
    // COL_FOLDER is shown, and the read count of 2 below shows that the walk left all six rows
    // unread.
    GatherTree(list, WalkReads::IdentityOnly, LateBitsOf({COL_FOLDER}));
    ASSERT_EQ(LatePathsInOrder(list),
              (QStringList{kept, gone, replaced, nowFolder, underFile, kept2}));

    // Row 1 is gone outright, so it should report ENOENT.
    ASSERT_EQ(::unlink(EncodePath(gone).constData()), 0);
    // The new file is made before the old one goes, so it cannot take the old one's inode.
    const QString newcomer = m_tree.WriteFile(QStringLiteral("t/newcomer"), "a longer content");
    // Row 2's path now names a different file, so it should be reported as replaced, with no
    // errno.
    ASSERT_EQ(::rename(EncodePath(newcomer).constData(), EncodePath(replaced).constData()), 0);
    // Row 3's path becomes a folder, which also counts as replaced.
    ASSERT_EQ(::unlink(EncodePath(nowFolder).constData()), 0);
    ASSERT_TRUE(QDir().mkdir(nowFolder));
    // The parent of row 4 turns into a file, so reaching t/5-dir/inner fails with ENOTDIR.
    ASSERT_TRUE(QDir(m_tree.Path(QStringLiteral("t/5-dir"))).removeRecursively());
    m_tree.WriteFile(QStringLiteral("t/5-dir"), "a file where the folder was");

    // Only the two untouched files are read, and the four problems are listed in row order.
    const SizeAndTimesReport report = ReadMissingSizesAndTimes(list, LateBitsOf({COL_SIZE}));
    EXPECT_EQ(report.read, 2);
    ASSERT_EQ(report.problems.size(), 4u);
    const struct {
        int row;
        int errnum;
        bool replaced;
    } expected[] = {{1, ENOENT, false}, {2, 0, true}, {3, 0, true}, {4, ENOTDIR, false}};
    for (size_t at = 0; at < report.problems.size(); ++at) {
        const SizeAndTimesProblem& problem = report.problems[at];
        SCOPED_TRACE(problem.path.toStdString());
        EXPECT_EQ(problem.row, expected[at].row);
        EXPECT_EQ(problem.path, list.ItemData(expected[at].row)->path);
        EXPECT_EQ(problem.errnum, expected[at].errnum);
        EXPECT_EQ(problem.replaced, expected[at].replaced);
        // Each problem's text begins with its path and a colon.
        EXPECT_TRUE(SizeAndTimesProblemText(problem).startsWith(problem.path + QStringLiteral(": ")));
    }
    EXPECT_TRUE(SizeAndTimesProblemsMessage(report.problems).contains(gone));
    // The rows that could not be read show nothing and stay unread; the others their values.
    EXPECT_EQ(LateColumnTexts(list, COL_SIZE),
              (QStringList{QStringLiteral("4"), QString(), QString(), QString(), QString(),
                           QStringLiteral("8")}));
    EXPECT_EQ(RowsWithoutSizeAndTimes(list), (std::vector<int>{1, 2, 3, 4}));
    // The replaced row keeps size 0 rather than the newcomer's 16 bytes ("a longer content"), so
    // no value from another file leaks in.
    EXPECT_EQ(list.ItemData(2)->size, 0u);

    // Unread rows follow the read ones in either direction, and the date goes on read rows only.
    for (int direction : {1, -1}) {
        SortParams params;
        params.key = COL_SIZE;
        params.direction = direction;
        SortRowsBy(list, params);
        const QStringList order = LatePathsInOrder(list);
        // The unread rows keep the order they had.
        EXPECT_EQ(order.mid(2), (QStringList{gone, replaced, nowFolder, underFile}));
        EXPECT_EQ(order.first(), direction > 0 ? kept : kept2);
        // After the sort, row 1 is read and row 2 is not. A read row compares before an unread one
        // in either direction, and two unread rows compare equal, which keeps their order.
        EXPECT_LT(CompareRows(*list.ItemData(1), *list.ItemData(2), params), 0);
        EXPECT_GT(CompareRows(*list.ItemData(2), *list.ItemData(1), params), 0);
        EXPECT_EQ(CompareRows(*list.ItemData(2), *list.ItemData(3), params), 0);
    }
    // Only read rows get the year; unread rows keep their proposed names, which are their current
    // names, "inner" for the file under 5-dir.
    InsertDatesInNames(list, QStringLiteral("yyyy_"), DATE_MODIFIED_FRONT);
    const QStringList names = LateProposedNames(list);
    // The expected text uses the fixture's time zone, the same one the insertion uses.
    EXPECT_EQ(names[0], LocalTimeFromTicks(list.ItemData(0)->lastWriteTime).toString(u"yyyy_") +
                            list.Text(0, COL_CURRENT));
    EXPECT_EQ(names.mid(2), (QStringList{QStringLiteral("2-gone"), QStringLiteral("3-replaced"),
                                         QStringLiteral("4-folder"), QStringLiteral("inner")}));

    // A later read tries the unread rows again: a file put back at its path is still another.
    const SizeAndTimesReport again = ReadMissingSizesAndTimes(list, kNoColumns);
    // The replaced rows still count as other files, and the gone one is still missing, so nothing
    // is read on the second try.
    EXPECT_EQ(again.read, 0);
    EXPECT_EQ(again.problems.size(), 4u);
}

TEST_F(LateSizeAndTimesTest, AStopKeepsWhatWasReadAndTheNextReadTakesTheRest) {
    // Names are zero-padded to three digits so that name order matches number order. The final
    // loop depends on this, since it expects row r to have r % 7 bytes.
    constexpr int kFiles = 300;
    for (int i = 0; i < kFiles; ++i)
        m_tree.WriteFile(QStringLiteral("t/f%1").arg(i, 3, 10, QLatin1Char('0')),
                         QByteArray(i % 7, 'x'));
    FileList list;
    GatherTree(list, WalkReads::IdentityOnly);
    std::vector<std::pair<qint64, qint64>> heard;
    WorkProgress stopSecond;
    // Returning false asks for a stop. The first report returns true and the second returns false,
    // so the read stops at the second report.
    stopSecond.report = [&heard](qint64 done, qint64 total) {
        heard.emplace_back(done, total);
        return heard.size() < 2;
    };
    const SizeAndTimesReport stopped = ReadMissingSizesAndTimes(list, kNoColumns, stopSecond);
    EXPECT_TRUE(stopped.stopped);
    ASSERT_EQ(heard.size(), 2u);
    // The first report comes before any row is read, and it carries the number of rows to read as
    // its total.
    EXPECT_EQ(heard[0], std::make_pair(qint64(0), qint64(kFiles)));
    // The count at the stopping report is the number of rows kept as read; nothing read before the
    // stop is lost.
    EXPECT_EQ(stopped.read, int(heard[1].first));
    EXPECT_EQ(RowsWithoutSizeAndTimes(list).size(), size_t(kFiles - stopped.read));

    // The second read takes only the rows the first one left.
    const SizeAndTimesReport rest = ReadMissingSizesAndTimes(list, LateBitsOf({COL_SIZE}));
    EXPECT_FALSE(rest.stopped);
    EXPECT_EQ(rest.read, kFiles - stopped.read);
    EXPECT_TRUE(RowsWithoutSizeAndTimes(list).empty());
    for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_EQ(list.ItemData(row)->size, std::uint64_t(row % 7)) << row;
}

} // namespace
