// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/Ordering.h"
#include "list/Columns.h"
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "list/NaturalOrder.h"
#include "platform/TextCompare.h"
#include "support/Text.h"

#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Builds a FileEntry with only the path, size and two times set; a call with just a path gives
// zero size and zero ticks, so every key other than name and path ties for such entries.
FileEntry Entry(const char* path, std::uint64_t size = 0, FileTicks modified = 0,
                FileTicks created = 0) {
    FileEntry entry;
    entry.path = QString::fromUtf8(path);
    entry.size = size;
    entry.lastWriteTime = modified;
    entry.creationTime = created;
    return entry;
}

// Reduces a comparison result to -1, 0 or 1, so the tests below check only the sign of CompareRows
// and CompareText and never their magnitude: Sign(-37) is -1.
int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

TEST(CompareRows, EachKeyComparesItsEntryValue) {
    struct Case {
        const char* what;
        FileEntry first;
        FileEntry second;
        int key;
        int expected; // ascending
    };
    // Each case gives the ascending sign of first against second. In the 64-bit case, 705032704 is
    // 5000000000 minus 2^32, so the two sizes share their low 32 bits and only a comparison of all
    // 64 bits can order them. The modified and created cases use the same entries with opposite
    // results, so each key reads its own field.
    const Case cases[] = {
        {"names ignore case", Entry("/x/apple"), Entry("/a/Banana"), COL_CURRENT, -1},
        {"names across folders", Entry("/z/a.txt"), Entry("/a/b.txt"), COL_CURRENT, -1},
        {"digits compare as characters", Entry("/d/file10"), Entry("/d/file2"), COL_CURRENT, -1},
        {"equal names in two folders tie", Entry("/a/Same"), Entry("/b/same"), COL_CURRENT, 0},
        {"paths", Entry("/z/a.txt"), Entry("/a/b.txt"), COL_PATH, 1},
        {"paths ignore case", Entry("/D/x"), Entry("/d/X"), COL_PATH, 0},
        {"3 000 000 000 bytes after 100", Entry("/a", 3000000000ULL), Entry("/b", 100), COL_SIZE,
         1},
        {"full 64-bit sizes", Entry("/a", 5000000000ULL), Entry("/b", 705032704ULL), COL_SIZE, 1},
        {"equal sizes tie", Entry("/a", 7), Entry("/b", 7), COL_SIZE, 0},
        {"modified", Entry("/a", 0, 20, 1), Entry("/b", 0, 10, 2), COL_MODIFIED, 1},
        {"created", Entry("/a", 0, 20, 1), Entry("/b", 0, 10, 2), COL_CREATED, -1},
        {"unknown key ties", Entry("/a", 1), Entry("/b", 2), COL_NEW, 0},
    };
    for (const Case& c : cases) {
        // SortParams is braced as {direction, key}, with 1 ascending and -1 descending, as these
        // three calls show; the loop checks that swapping the arguments and flipping the direction
        // each negate the result.
        EXPECT_EQ(Sign(CompareRows(c.first, c.second, {1, c.key})), c.expected) << c.what;
        EXPECT_EQ(Sign(CompareRows(c.second, c.first, {1, c.key})), -c.expected) << c.what;
        EXPECT_EQ(Sign(CompareRows(c.first, c.second, {-1, c.key})), -c.expected)
            << c.what << ": descending is the exact reverse";
    }
}

TEST(SortOrders, ChoicesAndCommandLineNamesMapToKeyAndDirection) {
    struct Case {
        int choice;
        const char* name;
        int key;
        int direction;
    };
    // Choices run in pairs, ascending then descending, per key; 10 and 11 are the natural variants
    // of the name key and share COL_CURRENT with 0 and 1.
    const Case cases[] = {
        {0, "name", COL_CURRENT, 1},      {1, "name-desc", COL_CURRENT, -1},
        {2, "path", COL_PATH, 1},         {3, "path-desc", COL_PATH, -1},
        {4, "size", COL_SIZE, 1},         {5, "size-desc", COL_SIZE, -1},
        {6, "modified", COL_MODIFIED, 1}, {7, "modified-desc", COL_MODIFIED, -1},
        {8, "created", COL_CREATED, 1},   {9, "created-desc", COL_CREATED, -1},
        {10, "natural", COL_CURRENT, 1},  {11, "natural-desc", COL_CURRENT, -1},
    };
    // Ties the table to SortOrders, so an order added there without a case here fails the test.
    ASSERT_EQ(SortOrders().size(), std::size(cases));
    for (const Case& c : cases) {
        // Starts from direction 0 and key -1, values no listed order has, so a mapping that left a
        // field unset would show in the checks below.
        SortParams byChoice{0, -1};
        ASSERT_TRUE(SortParamsForChoice(c.choice, byChoice)) << c.choice;
        EXPECT_EQ(byChoice.key, c.key) << c.choice;
        EXPECT_EQ(byChoice.direction, c.direction) << c.choice;
        SortParams byName{0, -1};
        ASSERT_TRUE(SortParamsForName(QString::fromUtf8(c.name), byName)) << c.name;
        EXPECT_EQ(byName.key, c.key) << c.name;
        EXPECT_EQ(byName.direction, c.direction) << c.name;
        EXPECT_EQ(byName.natural, c.choice >= 10) << c.name;
        EXPECT_EQ(byChoice.natural, c.choice >= 10) << c.choice;
    }
    // Starts as a valid order; after every rejected choice and name its key must still be
    // COL_PATH, so a failed lookup leaves its output untouched.
    SortParams untouched{1, COL_PATH};
    for (int choice : {-1, 12})
        EXPECT_FALSE(SortParamsForChoice(choice, untouched)) << choice;
    // Names match exactly: "Name" fails for its case, and "size-asc" and a bare "desc" are not
    // among the spellings in the table.
    for (const char* name : {"", "Name", "size-asc", "desc"})
        EXPECT_FALSE(SortParamsForName(QString::fromUtf8(name), untouched)) << name;
    EXPECT_EQ(untouched.key, COL_PATH);
}

// Names in the natural order, each before the next; the order must come out of any start.
TEST(NaturalOrder, DigitRunsCompareAsNumbersAndTiesAreDecided) {
    // Every name must sort before every name after it. Leading zeros decide only ties: "1", "01",
    // "001" come before "2". The 23- and 24-digit runs exceed 64 bits, so they must order as
    // numbers without fitting any integer type.
    const char16_t* const ordered[] = {
        u"",
        u"1",
        u"01", // same number, more leading zeros: after
        u"001",
        u"2",
        u"10",
        u"99999999999999999999999", // longer than any integer type
        u"100000000000000000000000",
        u"0100000000000000000000000",
        u"a",
        u"A1",
        u"a1", // a tie under collation, decided by code units: "A" before "a"
        u"a01",
        u"a2",
        u"a2b",
        u"a2b3",
        u"a2b10",
        u"a10",
        u"file2.txt",
        u"file10.txt",
        u"File11.txt",
        u"img 9.png",
        u"img 10.png",
        u"사진2.jpg",
        u"사진10.jpg",
    };
    const size_t count = std::size(ordered);
    // Every pair is compared both ways, self included, and the result must equal -1, 0 or 1
    // exactly, so the comparison must be a strict total order matching the array's indices.
    for (size_t i = 0; i < count; ++i)
        for (size_t j = 0; j < count; ++j) {
            const QString a = QString::fromUtf16(ordered[i]);
            const QString b = QString::fromUtf16(ordered[j]);
            EXPECT_EQ(CompareNatural(a, b), i < j ? -1 : (i > j ? 1 : 0))
                << a.toStdString() << " against " << b.toStdString();
        }
}

TEST(NaturalOrder, TextRunsCollateAsNamesDo) {
    // Case is ignored in the text runs before any tie, and marks sort as sorting by name does.
    EXPECT_LT(CompareNatural(u"b2", u"C1"), 0);
    // "b" and "B" tie when case is ignored, then the digit runs decide: 9 is less than 10, so
    // "B10" sorts after "b9x".
    EXPECT_GT(CompareNatural(u"B10", u"b9x"), 0) << "b then 9 before 10: the runs decide";
    // A combining accent after "e" must sort the same way natural order and CompareText both see
    // it.
    EXPECT_EQ(Sign(CompareNatural(u"e\u0301x", u"ey")),
              Sign(CompareText(S(u"e\u0301x"), S(u"ey"))));
    // A digit run against other text compares as a digit does when sorting by name.
    for (const char16_t* other : {u"_", u" ", u"a", u"가", u".", u"-x"})
        EXPECT_EQ(CompareNatural(u"5", other), Sign(CompareText(S(u"5"), S(other))))
            << S(other).toStdString();
}

// Google Test builds a new fixture for each TEST_F, so every test below starts from an empty
// m_list.
class OrderingTest : public ::testing::Test {
protected:
    FileList m_list;

    // Rows named r0, r1, ... in folder /d.
    void AddRows(int count) {
        // Each row's current name is "r" plus its original index, which lets Order read the
        // original index back after any move or sort.
        for (int i = 0; i < count; ++i) {
            auto entry = std::make_unique<FileEntry>();
            entry->path = QStringLiteral("/d/r%1").arg(i);
            AddEntryRow(m_list, std::move(entry), 0);
        }
    }

    void Select(std::initializer_list<int> rows) {
        for (int row : rows)
            m_list.SetSelected(row, true);
    }

    // Current names in row order, without the "r": "0 1 2".
    QString Order() const {
        // mid(1) drops the leading "r", so after rows move the result lists original indices in
        // their new order, such as "2 0 1".
        QStringList names;
        for (int row = 0; row < m_list.RowCount(); ++row)
            names << m_list.Text(row, COL_CURRENT).mid(1);
        return names.join(u' ');
    }
};

TEST_F(OrderingTest, SortUsesTheCurrentNameAndCarriesTheWholeRow) {
    // Names are chosen so that the file name decides the order while the folders would give a
    // different one.
    for (const char* path : {"/b/Zeta.txt", "/a/beta.txt", "/c/alpha.txt", "/c/Beta.txt"}) {
        auto entry = std::make_unique<FileEntry>();
        entry->path = QString::fromUtf8(path);
        AddEntryRow(m_list, std::move(entry), 0);
    }
    // If the sort read COL_NEW, this proposal would put Zeta first.
    m_list.SetText(0, COL_NEW, QStringLiteral("aaa-proposal")); // Zeta: must not sort first
    m_list.SetText(2, COL_FOLDER, QStringLiteral("/target"));   // alpha
    m_list.SetSelected(0, true);
    m_list.SetFocused(3, true); // /c/Beta.txt

    SortRowsBy(m_list, {1, COL_CURRENT});
    QStringList paths;
    for (int row = 0; row < m_list.RowCount(); ++row)
        paths << m_list.ItemData(row)->path;
    EXPECT_EQ(paths, (QStringList{QStringLiteral("/c/alpha.txt"), QStringLiteral("/a/beta.txt"),
                                  QStringLiteral("/c/Beta.txt"), QStringLiteral("/b/Zeta.txt")}))
        << "beta and Beta tie and keep their order";
    EXPECT_EQ(m_list.Text(3, COL_NEW), QStringLiteral("aaa-proposal"));
    EXPECT_EQ(m_list.Text(0, COL_FOLDER), QStringLiteral("/target"));
    EXPECT_EQ(m_list.Text(3, COL_CURRENT), QStringLiteral("Zeta.txt"));
    // Zeta, selected at row 0, ends at row 3; the focused /c/Beta.txt ends at row 2, so selection
    // and focus follow their rows.
    EXPECT_EQ(m_list.SelectedRows(), std::vector<int>{3});
    EXPECT_EQ(m_list.FocusedRow(), 2);

    // The descending result keeps beta before Beta, so it is a fresh stable sort and not the
    // ascending result reversed.
    SortRowsBy(m_list, {-1, COL_CURRENT});
    paths.clear();
    for (int row = 0; row < m_list.RowCount(); ++row)
        paths << m_list.ItemData(row)->path;
    EXPECT_EQ(paths, (QStringList{QStringLiteral("/b/Zeta.txt"), QStringLiteral("/a/beta.txt"),
                                  QStringLiteral("/c/Beta.txt"), QStringLiteral("/c/alpha.txt")}))
        << "ties keep their order in the descending sort too";
}

// Every order sorts as a stable sort by CompareRows would, ties included: rows share names
// that differ in case, sizes and times, and the paths repeat with other folders.
TEST_F(OrderingTest, EveryOrderMatchesAStableSortByCompareRows) {
    // The names collide in case, separators and digit runs; i*5 % 11 visits all eleven names
    // because 5 and 11 share no factor. Sizes of 0, 3, 6 or 9 billion exceed 32 bits, and i*11 % 5
    // - 2 gives times from -2 to 2.
    const char* names[] = {"b.txt", "A.txt", "a.TXT", "\xC3\x9F", "ss", "Z",
                           "a-b",   "a/b",   "a10",   "a9",       "A09"};
    for (int i = 0; i < 40; ++i) {
        auto entry = std::make_unique<FileEntry>();
        entry->path =
            QStringLiteral("/%1/%2").arg(i % 3 ? QStringLiteral("d") : QStringLiteral("D"),
                                         QString::fromUtf8(names[i * 5 % 11]));
        entry->size = static_cast<std::uint64_t>(i * 7 % 4) * 3000000000ULL;
        entry->lastWriteTime = i * 11 % 5 - 2;
        entry->creationTime = i % 3;
        AddEntryRow(m_list, std::move(entry), 0);
    }
    // Each order starts from the row order the previous sort left, so the expected list is rebuilt
    // from the current rows to check that ties keep that order.
    for (const SortOrder& order : SortOrders()) {
        std::vector<const FileEntry*> expected;
        for (int row = 0; row < m_list.RowCount(); ++row)
            expected.push_back(m_list.ItemData(row));
        std::stable_sort(expected.begin(), expected.end(),
                         [&order](const FileEntry* a, const FileEntry* b) {
                             return CompareRows(*a, *b, order.params) < 0;
                         });
        SortRowsBy(m_list, order.params);
        // Pointers are compared, so each row must hold the same FileEntry object it held before
        // the sort.
        for (int row = 0; row < m_list.RowCount(); ++row)
            ASSERT_EQ(m_list.ItemData(row), expected[static_cast<size_t>(row)])
                << order.name.toStdString() << " row " << row;
    }
}

TEST_F(OrderingTest, MovesFollowTheSelectedBlocks) {
    struct Case {
        const char* what;
        int rows;
        std::vector<int> selected;
        bool up;
        const char* order;
        std::vector<int> selectedAfter;
        int scrolledTo; // -1: nothing moves, nothing scrolls
    };
    // Up moves each selected block past the unselected row above it: {3,4,5} up sends row 2 below
    // the block. A block on the first or last row stops the whole move. In these cases the scroll
    // goes to the last selected row after an up move and to the first after a down move.
    const Case cases[] = {
        {"a block moves up as a block", 7, {3, 4, 5}, true, "0 1 3 4 5 2 6", {2, 3, 4}, 4},
        {"a block moves down as a block", 7, {3, 4, 5}, false, "0 1 2 6 3 4 5", {4, 5, 6}, 4},
        {"first row selected: nothing moves up",
         10,
         {0, 5},
         true,
         "0 1 2 3 4 5 6 7 8 9",
         {0, 5},
         -1},
        {"rows 0 and 5 move down", 10, {0, 5}, false, "1 0 2 3 4 6 5 7 8 9", {1, 6}, 1},
        {"last row selected: nothing moves down", 6, {1, 5}, false, "0 1 2 3 4 5", {1, 5}, -1},
        {"separate rows each move up", 6, {1, 3, 5}, true, "1 0 3 2 5 4", {0, 2, 4}, 4},
        {"blocks one row apart move down", 7, {0, 1, 3}, false, "2 0 1 4 3 5 6", {1, 2, 4}, 1},
        {"no selection", 4, {}, true, "0 1 2 3", {}, -1},
    };
    for (const Case& c : cases) {
        m_list.RemoveAllRows();
        AddRows(c.rows);
        for (int row : c.selected)
            m_list.SetSelected(row, true);
        // The spy is made after the selection is set, so it counts only the scroll requests the
        // move emits.
        QSignalSpy scrolled(&m_list, &FileList::EnsureVisibleRequested);
        const bool moved = c.up ? MoveSelectedRowsUp(m_list) : MoveSelectedRowsDown(m_list);
        EXPECT_EQ(moved, c.scrolledTo >= 0) << c.what;
        EXPECT_EQ(Order(), QString::fromUtf8(c.order)) << c.what;
        EXPECT_EQ(m_list.SelectedRows(), c.selectedAfter) << c.what;
        if (c.scrolledTo < 0) {
            EXPECT_EQ(scrolled.count(), 0) << c.what;
        } else {
            ASSERT_EQ(scrolled.count(), 1) << c.what;
            EXPECT_EQ(scrolled.at(0).at(0).toInt(), c.scrolledTo) << c.what;
        }
    }
}

TEST_F(OrderingTest, DroppedRowsMoveAsOneBlockBeforeTheDropRow) {
    struct Case {
        const char* what;
        int rows;
        std::vector<int> selected;
        int before;
        const char* order;
        std::vector<int> selectedAfter;
    };
    // Selected rows gather, in their order, before the given row of the original list. With the
    // drop on selected row 2, they go before row 3, which leaves the order as it was.
    const Case cases[] = {
        {"scattered rows gather below", 6, {1, 3}, 5, "0 2 4 1 3 5", {3, 4}},
        {"to the top", 6, {2, 4}, 0, "2 4 0 1 3 5", {0, 1}},
        {"to the end", 6, {0, 2}, 6, "1 3 4 5 0 2", {4, 5}},
        {"onto a selected row: before the first unselected row after it",
         6,
         {1, 2},
         2,
         "0 1 2 3 4 5",
         {1, 2}},
        {"a place beyond the end is the end", 4, {0}, 99, "1 2 3 0", {3}},
        {"no selection", 4, {}, 0, "0 1 2 3", {}},
    };
    for (const Case& c : cases) {
        m_list.RemoveAllRows();
        AddRows(c.rows);
        for (int row : c.selected)
            m_list.SetSelected(row, true);
        const QString before = Order();
        const bool moved = MoveSelectedRowsTo(m_list, c.before);
        EXPECT_EQ(Order(), QString::fromUtf8(c.order)) << c.what;
        // A move must report true exactly when the order changed, so the unchanged drop onto a
        // selected row reports false.
        EXPECT_EQ(moved, Order() != before) << c.what;
        EXPECT_EQ(m_list.SelectedRows(), c.selectedAfter) << c.what;
    }
}

TEST_F(OrderingTest, NewNamesAndFoldersSortByTheirTexts) {
    AddRows(4);
    const char* names[] = {"b", "C", "a", "B"};
    const char* folders[] = {"/z", "/y", "/x", "/y"};
    for (int row = 0; row < 4; ++row) {
        m_list.SetText(row, COL_NEW, QString::fromUtf8(names[row]));
        m_list.SetText(row, COL_FOLDER, QString::fromUtf8(folders[row]));
    }
    // COL_NEW sorts by the text set above: a(2), then b(0) and B(3) tied, then C(1).
    SortRowsBy(m_list, {1, COL_NEW});
    EXPECT_EQ(Order(), QStringLiteral("2 0 3 1")) << "b and B tie and keep their order";
    SortRowsBy(m_list, {-1, COL_NEW});
    EXPECT_EQ(Order(), QStringLiteral("1 0 3 2"));
    // Folders /x(2), /y(1), /y(3), /z(0): the two /y rows keep the order the descending name sort
    // left.
    SortRowsBy(m_list, {1, COL_FOLDER});
    EXPECT_EQ(Order(), QStringLiteral("2 1 3 0"));
}

TEST_F(OrderingTest, FocusAndProposalsTravelWithTheirRows) {
    AddRows(5);
    m_list.SetText(2, COL_NEW, QStringLiteral("proposal-2"));
    m_list.SetText(1, COL_NEW, QStringLiteral("proposal-1"));
    Select({2});
    // r1 is focused but unselected; when r2 moves past it, the focus stays with r1 and ends at row
    // 2.
    m_list.SetFocused(1, true); // the unselected row that the move passes
    ASSERT_TRUE(MoveSelectedRowsUp(m_list));
    EXPECT_EQ(Order(), QStringLiteral("0 2 1 3 4"));
    EXPECT_EQ(m_list.Text(1, COL_NEW), QStringLiteral("proposal-2"));
    EXPECT_EQ(m_list.Text(2, COL_NEW), QStringLiteral("proposal-1"));
    EXPECT_EQ(m_list.FocusedRow(), 2);

    m_list.SetFocused(1, true); // now the selected row r2
    ASSERT_TRUE(MoveSelectedRowsDown(m_list));
    // Two down moves carry r2 from row 1 to row 3, and focus now follows the selected row.
    ASSERT_TRUE(MoveSelectedRowsDown(m_list));
    EXPECT_EQ(Order(), QStringLiteral("0 1 3 2 4"));
    EXPECT_EQ(m_list.FocusedRow(), 3);
    EXPECT_EQ(m_list.SelectedRows(), std::vector<int>{3});
}

TEST_F(OrderingTest, ALargeSelectedBlockMovesInOneLayoutChange) {
    // A 10,000-row block and every second row from 20000 to 29998, 5,000 rows, give the 15,000
    // selected rows checked below.
    AddRows(30000);
    // A block of 10,000 rows and a scattered selection below it.
    m_list.SelectionModel()->select(
        QItemSelection(m_list.index(5000, 0), m_list.index(14999, kColumnCount - 1)),
        QItemSelectionModel::Select);
    QItemSelection scattered;
    for (int row = 20000; row < 30000; row += 2)
        scattered.select(m_list.index(row, 0), m_list.index(row, kColumnCount - 1));
    m_list.SelectionModel()->select(scattered, QItemSelectionModel::Select);
    QSignalSpy layouts(&m_list, &QAbstractItemModel::layoutChanged);
    QSignalSpy selections(m_list.SelectionModel(), &QItemSelectionModel::selectionChanged);

    ASSERT_TRUE(MoveSelectedRowsUp(m_list));
    EXPECT_EQ(layouts.count(), 1);
    EXPECT_EQ(selections.count(), 0) << "the selection moves with its rows, unchanged";
    EXPECT_EQ(m_list.Text(4999, COL_CURRENT), QStringLiteral("r5000"));
    EXPECT_EQ(m_list.Text(14998, COL_CURRENT), QStringLiteral("r14999"));
    // r4999, the row above the block, drops to just below it.
    EXPECT_EQ(m_list.Text(14999, COL_CURRENT), QStringLiteral("r4999"));
    EXPECT_EQ(m_list.Text(19999, COL_CURRENT), QStringLiteral("r20000"));
    // Each scattered row swaps with the unselected row above it, so the last selected row is 29997
    // and row 29999 stays unselected.
    EXPECT_EQ(m_list.Text(20000, COL_CURRENT), QStringLiteral("r19999"));
    const std::vector<int> selected = m_list.SelectedRows();
    ASSERT_EQ(selected.size(), 15000u);
    EXPECT_EQ(selected.front(), 4999);
    EXPECT_EQ(selected[9999], 14998);
    EXPECT_EQ(selected[10000], 19999);
    EXPECT_EQ(selected.back(), 29997);
    EXPECT_TRUE(m_list.IsSelected(4999));
    EXPECT_FALSE(m_list.IsSelected(14999));
}

TEST_F(OrderingTest, ScrollRequestsInsideABatchCollapseToTheLast) {
    AddRows(4);
    QSignalSpy scrolled(&m_list, &FileList::EnsureVisibleRequested);
    m_list.EnsureVisible(3);
    ASSERT_EQ(scrolled.count(), 1);
    {
        // While the batch lives, scroll requests are held; when its scope closes only the last
        // one, row 1, is emitted, while the request made before the batch went out at once.
        FileList::Batch batch(m_list);
        m_list.EnsureVisible(2);
        m_list.EnsureVisible(1);
        EXPECT_EQ(scrolled.count(), 1);
    }
    ASSERT_EQ(scrolled.count(), 2);
    EXPECT_EQ(scrolled.at(1).at(0).toInt(), 1);
}

TEST_F(OrderingTest, ReorderRowsRefusesAnythingButAPermutation) {
    AddRows(3);
    Select({0});
    for (const std::vector<int>& bad :
         std::vector<std::vector<int>>{{0, 1}, {0, 1, 1}, {0, 1, 3}, {-1, 0, 1}, {0, 1, 2, 3}}) {
        EXPECT_FALSE(m_list.ReorderRows(bad));
        EXPECT_EQ(Order(), QStringLiteral("0 1 2"));
    }
    // New row i takes old row perm[i]: {2, 0, 1} puts r2 first, and the selection on r0 follows it
    // to row 1.
    EXPECT_TRUE(m_list.ReorderRows({2, 0, 1}));
    EXPECT_EQ(Order(), QStringLiteral("2 0 1"));
    EXPECT_EQ(m_list.SelectedRows(), std::vector<int>{1});
}

} // namespace
