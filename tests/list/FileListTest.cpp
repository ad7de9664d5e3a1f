// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/FileList.h"
#include "list/Columns.h"
#include "list/EntryRows.h"
#include "list/PathParts.h"
#include "platform/FileTicks.h"
#include "platform/PathCodec.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Builds a heap entry for AddEntryRow, which takes it over; isDirectory is 1 for a folder and 0
// for a file.
std::unique_ptr<FileEntry> MakeEntry(const QString& path, std::uint64_t size = 0,
                                     int isDirectory = 0) {
    auto entry = std::make_unique<FileEntry>();
    entry->path = path;
    entry->size = size;
    entry->isDirectory = isDirectory;
    return entry;
}

class FileListTest : public ::testing::Test {
protected:
    FileList m_list;

    // Adds rows "/d/f0.txt", "/d/f1.txt" and so on, with no optional column filled.
    void AddRows(int count) {
        for (int i = 0; i < count; ++i)
            AddEntryRow(m_list, MakeEntry(QStringLiteral("/d/f%1.txt").arg(i)), 0);
    }
};

TEST_F(FileListTest, ShowsBytesThatAreNotUtf8WhileTheRowKeepsThem) {
    std::uint32_t bits = 0;
    // Setting the path bit makes AddEntryRow fill the path column as well.
    SetBit(bits, COL_PATH, 1);
    // Bytes that are not UTF-8 are decoded into the path; the display escapes them as "\xFE" and
    // "\xFF".
    const QString path = DecodeFileName("/d\xfe/x\xff.txt");
    AddEntryRow(m_list, MakeEntry(path), bits);
    // A real U+FFFD is shown as itself, so it cannot be mistaken for an escaped byte.
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/d/x\uFFFD.txt")), bits);
    m_list.SetText(1, COL_NEW, QStringLiteral("typed") + QChar(0xD800));
    struct Shown {
        int row;
        int column;
        QString text;
    };
    const Shown cells[] = {
        {0, COL_CURRENT, QStringLiteral("x\\xFF.txt")},
        {0, COL_NEW, QStringLiteral("x\\xFF.txt")},
        {0, COL_FOLDER, QStringLiteral("/d\\xFE")},
        {0, COL_PATH, QStringLiteral("/d\\xFE/x\\xFF.txt")},
        {1, COL_CURRENT, QStringLiteral("x\uFFFD.txt")},
        {1, COL_NEW, QStringLiteral("typed\\uD800")},
    };
    for (const Shown& cell : cells)
        EXPECT_EQ(m_list.data(m_list.index(cell.row, cell.column), Qt::DisplayRole).toString(),
                  cell.text)
            << cell.row << ' ' << cell.column;
    // Text gives back the decoded name, not the escaped display, and the entry's path is left as
    // it was decoded.
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), DecodeFileName("x\xff.txt"));
    EXPECT_EQ(m_list.ItemData(0)->path, path);
}

TEST_F(FileListTest, EntryRowTextsForFilesAndFolders) {
    std::uint32_t bits = 0;
    SetBit(bits, COL_PATH, 1);
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/Docs/Report.TXT"), 1234), bits);
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/Photos.Summer"), 0, 1), 0);
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/Old.Docs/README")), 0);

    EXPECT_EQ(m_list.Text(0, COL_CURRENT), QStringLiteral("Report.TXT"));
    EXPECT_EQ(m_list.Text(0, COL_NEW), QStringLiteral("Report.TXT"));
    EXPECT_EQ(m_list.Text(0, COL_FOLDER), QStringLiteral("/Docs"));
    EXPECT_EQ(m_list.Text(0, COL_PATH), QStringLiteral("/Docs/Report.TXT"));
    // The size bit was not set, so that column was never filled.
    EXPECT_EQ(m_list.Text(0, COL_SIZE), QString()) << "hidden columns stay empty";

    EXPECT_EQ(m_list.Text(1, COL_CURRENT), QStringLiteral("Photos.Summer"));
    EXPECT_EQ(m_list.Text(1, COL_FOLDER), QString()) << "the root folder is the empty text";
    EXPECT_EQ(m_list.Text(2, COL_CURRENT), QStringLiteral("README"));
    const IconKeys& keys = m_list.Icons();
    // The extension keeps its dot and its letter case.
    EXPECT_EQ(keys.Extension(m_list.Image(0)), QStringLiteral(".TXT"));
    EXPECT_TRUE(keys.IsFolder(m_list.Image(1)));
    EXPECT_EQ(keys.Extension(m_list.Image(2)), QString()) << "a dot in a folder is no extension";
}

// A row's names are read from its path until one is set: a copy taken from the row, or a name
// set on it, never reaches the path or the other name, and each reads its own text.
TEST_F(FileListTest, NamesReadFromThePathStayApartFromIt) {
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"/d/sub/photo.jpg", "photo.jpg"}, {"note", "note"}, {"/.bashrc", ".bashrc"}};
    for (const Case& c : cases)
        AddEntryRow(m_list, MakeEntry(QString::fromUtf8(c.path)), 0);
    for (int row = 0; row < 3; ++row) {
        const QString name = QString::fromUtf8(cases[row].name);
        EXPECT_EQ(m_list.Text(row, COL_CURRENT), name);
        EXPECT_EQ(m_list.Text(row, COL_NEW), name);
        // QString(pointer, -1) reads up to a NUL character, so this holds only if the data Text
        // returns ends right after the name instead of running on into more text.
        EXPECT_EQ(QString(m_list.Text(row, COL_CURRENT).constData(), -1), name)
            << "a name ends where its text ends";
        // No proposal has been set yet, so the row still proposes its current name.
        EXPECT_TRUE(m_list.ProposesCurrentName(row));
    }

    // Changing a copy of the text leaves the row's name and its path as they were.
    QString copy = m_list.Text(0, COL_CURRENT);
    copy.append(u'!');
    copy[0] = u'P';
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), QStringLiteral("photo.jpg"));
    EXPECT_EQ(m_list.ItemData(0)->path, QStringLiteral("/d/sub/photo.jpg"));

    // A proposal that differs from the current name ends the row's proposing; the current name and
    // the path stay.
    m_list.SetText(1, COL_NEW, m_list.Text(1, COL_NEW) + QStringLiteral(".txt"));
    EXPECT_FALSE(m_list.ProposesCurrentName(1));
    EXPECT_EQ(m_list.Text(1, COL_NEW), QStringLiteral("note.txt"));
    EXPECT_EQ(m_list.Text(1, COL_CURRENT), QStringLiteral("note"));
    EXPECT_EQ(m_list.ItemData(1)->path, QStringLiteral("note"));

    // A current name set on the row leaves the proposal as it read before.
    m_list.SetText(2, COL_CURRENT, QStringLiteral("shown"));
    EXPECT_EQ(m_list.Text(2, COL_CURRENT), QStringLiteral("shown"));
    EXPECT_EQ(m_list.Text(2, COL_NEW), QStringLiteral(".bashrc"));
    EXPECT_EQ(m_list.ItemData(2)->path, QStringLiteral("/.bashrc"));

    // After a move the row reads its new name, and so does a proposal put back.
    m_list.ItemData(0)->path = QStringLiteral("/d/sub/renamed.jpg");
    // After the entry's path changed, the refresh reads both names again from the new path.
    RefreshMovedRow(m_list, 0, 0);
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), QStringLiteral("renamed.jpg"));
    EXPECT_EQ(m_list.Text(0, COL_NEW), QStringLiteral("renamed.jpg"));
    m_list.ItemData(2)->path = QStringLiteral("/e/.bashrc");
    // The relocated row takes "/e" as its folder and keeps its name.
    RefreshRelocatedRow(m_list, 2, QStringLiteral("/e"), 0);
    EXPECT_EQ(m_list.Text(2, COL_CURRENT), QStringLiteral(".bashrc"));
    EXPECT_EQ(m_list.Text(2, COL_FOLDER), QStringLiteral("/e"));
    // The reset puts row 1's proposal back to its current name, and the row proposes it again.
    ResetNewNames(m_list);
    EXPECT_EQ(m_list.Text(1, COL_NEW), QStringLiteral("note"));
    EXPECT_TRUE(m_list.ProposesCurrentName(1));
}

// The view of a cell reads what Text reads, in every way a row keeps its texts: names from the
// path, a typed proposal, a typed current name, an optional column, the root folder; and after
// the row's entry moved.
TEST_F(FileListTest, TextViewsReadAsTexts) {
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/d/sub/photo.jpg")), 0);
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/top.txt"), 12), 1u << COL_SIZE);
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/e/.bashrc")), 0);
    // A path ending in a lone low surrogate tests a name that is not valid UTF-16.
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/e/x") + QChar(0xDCFF)), 0);
    m_list.SetText(1, COL_NEW, QStringLiteral("typed.txt"));
    m_list.SetText(2, COL_CURRENT, QStringLiteral("shown"));
    // An empty proposal must read as empty in both Text and TextView.
    m_list.SetText(3, COL_NEW, QString());
    const auto expectSame = [this](const char* when) {
        // The loops run one past each end, so cells out of range must agree too.
        for (int row = -1; row <= m_list.RowCount(); ++row)
            for (int column = -1; column <= kColumnCount; ++column) {
                const QString text = m_list.Text(row, column);
                const QStringView view = m_list.TextView(row, column);
                EXPECT_EQ(view, text) << when << ", row " << row << ", column " << column;
                // Emptiness is compared on its own as well as the content.
                EXPECT_EQ(view.isEmpty(), text.isEmpty());
            }
    };
    expectSame("as added");
    m_list.ItemData(0)->path = QStringLiteral("/d/sub/renamed.jpg");
    RefreshMovedRow(m_list, 0, 0);
    ResetNewNames(m_list);
    expectSame("after a move and a reset");
    EXPECT_EQ(m_list.TextView(0, COL_NEW), QStringLiteral("renamed.jpg"));
}

// A row moved by its own rename reads everything from its new path: name, proposal (a typed one
// is gone), folder (the same, another listed one, a new one, the root, none), the icon of its
// new extension and, when shown, the path; the other rows keep theirs.
TEST_F(FileListTest, MovedRowTakesItsNewPathWhole) {
    struct Move {
        const char16_t* to;
        const char16_t* folder;
        const char16_t* name;
    };
    // Each move gives the expected folder and name: for example, "/d/sub/.png" keeps "/d/sub" with
    // the name ".png", "/a.jpg" has the root's empty folder, and "note" has no folder at all.
    const Move moves[] = {
        {u"/d/sub/b.jpg", u"/d/sub", u"b.jpg"},
        {u"/d/sub/b.png", u"/d/sub", u"b.png"},
        {u"/d/other/a.jpg", u"/d/other", u"a.jpg"},
        {u"/d/new/a.txt", u"/d/new", u"a.txt"},
        {u"/a.jpg", u"", u"a.jpg"},
        {u"/d/sub/.png", u"/d/sub", u".png"},
        {u"note", u"", u"note"},
    };
    std::uint32_t bits = 0;
    SetBit(bits, COL_PATH, 1);
    for (const Move& move : moves) {
        const QString to = QString::fromUtf16(move.to);
        // A fresh list for each move keeps the cases apart.
        FileList list;
        AddEntryRow(list, MakeEntry(QStringLiteral("/d/other/x.png")), bits);
        AddEntryRow(list, MakeEntry(QStringLiteral("/d/sub/a.jpg")), bits);
        AddEntryRow(list, MakeEntry(QStringLiteral("/d/sub/c.jpg")), bits);
        // The typed proposal must be gone after the move.
        list.SetText(1, COL_NEW, QStringLiteral("typed.jpg"));
        list.ItemData(1)->path = to;
        // The refresh must tell views that cells changed.
        QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
        RefreshMovedRow(list, 1, bits);
        EXPECT_FALSE(changes.isEmpty()) << to.toStdString();
        EXPECT_EQ(list.Text(1, COL_CURRENT), QString::fromUtf16(move.name)) << to.toStdString();
        EXPECT_EQ(list.Text(1, COL_NEW), QString::fromUtf16(move.name)) << to.toStdString();
        EXPECT_TRUE(list.ProposesCurrentName(1)) << to.toStdString();
        EXPECT_EQ(list.Text(1, COL_FOLDER), QString::fromUtf16(move.folder)) << to.toStdString();
        EXPECT_EQ(list.Text(1, COL_PATH), to);
        // The expected icon is the one the list's icons give for the new path's extension.
        const int image = list.Icons().LookupIconIndex(GetExtPartView(to, 0), 0);
        EXPECT_EQ(list.Image(1), image) << to.toStdString();
        // The rows around the moved one keep their folders and names.
        EXPECT_EQ(list.Text(0, COL_FOLDER), QStringLiteral("/d/other"));
        EXPECT_EQ(list.Text(2, COL_FOLDER), QStringLiteral("/d/sub"));
        EXPECT_EQ(list.Text(2, COL_CURRENT), QStringLiteral("c.jpg"));
    }
}

// Rows handed in with their texts: a current name that is the path's is read from the path,
// any other is kept as given; the proposal is kept as given either way.
TEST_F(FileListTest, RowsGivenWithTextsKeepTheirNames) {
    std::vector<FileList::Row> rows(2);
    for (FileList::Row& row : rows) {
        row.entry = MakeEntry(QStringLiteral("/d/a.txt"));
        row.texts[COL_FOLDER] = QStringLiteral("/d");
        // The proposal is handed in as empty text.
        row.texts[COL_NEW] = QString();
    }
    rows[0].texts[COL_CURRENT] = QStringLiteral("a.txt");
    rows[1].texts[COL_CURRENT] = QStringLiteral("other.txt");
    m_list.AppendRows(std::move(rows));
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), QStringLiteral("a.txt"));
    EXPECT_EQ(m_list.Text(1, COL_CURRENT), QStringLiteral("other.txt"));
    for (int row = 0; row < 2; ++row) {
        // A given proposal, even an empty one, means no row proposes its current name.
        EXPECT_FALSE(m_list.ProposesCurrentName(row));
        EXPECT_TRUE(m_list.Text(row, COL_NEW).isEmpty());
    }
    m_list.ItemData(0)->path = QStringLiteral("/d/b.txt");
    m_list.ItemData(1)->path = QStringLiteral("/d/b.txt");
    // Only row 1 is refreshed, yet row 0 also reads "b.txt" because its current name is read from
    // the path; row 1's given name is replaced by the refresh.
    RefreshMovedRow(m_list, 1, 0);
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), QStringLiteral("b.txt"));
    EXPECT_EQ(m_list.Text(1, COL_CURRENT), QStringLiteral("b.txt"));
}

TEST_F(FileListTest, SizeAndTimeTexts) {
    auto big = MakeEntry(QStringLiteral("/big"), 5000000000ULL);
    big->lastWriteTime = TicksFromUnixTime(951782400, 0);
    // The size is larger than 32 bits, so the text must come from the full 64-bit value.
    EXPECT_EQ(OptionalColumnText(*big, COL_SIZE), QStringLiteral("5000000000"));
    EXPECT_EQ(OptionalColumnText(*big, COL_MODIFIED), QStringLiteral("2000-02-29 00:00:00"));
    // An entry whose creation time was never set shows 1601-01-01 00:00:00.
    EXPECT_EQ(OptionalColumnText(*big, COL_CREATED), QStringLiteral("1601-01-01 00:00:00"));
    EXPECT_EQ(OptionalColumnText(*big, COL_PATH), QStringLiteral("/big"));
}

TEST_F(FileListTest, ImageIndexPerExtensionTextAndOneForAllFolders) {
    for (int i = 0; i < 100; ++i)
        AddEntryRow(m_list, MakeEntry(QStringLiteral("/p/%1.jpg").arg(i)), 0);
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/p/X.JPG")), 0);
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/p/A"), 0, 1), 0);
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/p/B.d"), 0, 1), 0);
    // The hundred ".jpg" rows share one icon, ".JPG" gets its own because case counts, and both
    // folders share one, even "B.d" with its dot.
    EXPECT_EQ(m_list.Icons().Count(), 3) << ".jpg, .JPG and the folders";
    EXPECT_FALSE(m_list.Icons().IsFolder(m_list.Image(0)));
    EXPECT_TRUE(m_list.Icons().IsFolder(m_list.Image(101)));
    EXPECT_EQ(m_list.Image(0), m_list.Image(99));
    EXPECT_NE(m_list.Image(0), m_list.Image(100));
    EXPECT_EQ(m_list.Image(101), m_list.Image(102));
}

TEST_F(FileListTest, ColumnBits) {
    std::uint32_t word = 0;
    SetBit(word, 3, 1);
    SetBit(word, 6, 1);
    EXPECT_EQ(IsBitSet(word, 3), 1);
    EXPECT_EQ(IsBitSet(word, 4), 0);
    // Only 1 sets a bit and only 0 clears it.
    SetBit(word, 3, 2); // any other value leaves the word
    EXPECT_EQ(word, (1u << 3) | (1u << 6));
    SetBit(word, 3, 0);
    EXPECT_EQ(word, 1u << 6);
    SetBit(word, -4, 1); // n of 0 or less is bit 0
    EXPECT_EQ(IsBitSet(word, 0), 1);
}

TEST_F(FileListTest, SelectionQueriesAndDeselect) {
    AddRows(10);
    for (int row : {2, 3, 7})
        m_list.SetSelected(row, true);
    m_list.SetFocused(3, true);
    // -1 starts the search from the first row, and -1 is returned when no selected row is left.
    EXPECT_EQ(m_list.NextSelected(-1), 2);
    EXPECT_EQ(m_list.NextSelected(2), 3);
    EXPECT_EQ(m_list.NextSelected(3), 7);
    EXPECT_EQ(m_list.NextSelected(7), -1);
    // Searching upward returns the nearest selected row above the given one, or -1 when there is
    // none.
    EXPECT_EQ(m_list.NextSelectedAbove(9), 7);
    EXPECT_EQ(m_list.NextSelectedAbove(7), 3);
    EXPECT_EQ(m_list.NextSelectedAbove(2), -1);
    EXPECT_EQ(m_list.SelectedRows(), (std::vector<int>{2, 3, 7}));
    EXPECT_TRUE(m_list.IsFocused(3));

    m_list.DeselectAll();
    EXPECT_FALSE(m_list.HasSelection());
    EXPECT_EQ(m_list.FocusedRow(), -1) << "the focus leaves a selected row";

    // A focused row that is not selected keeps the focus through DeselectAll.
    m_list.SetFocused(5, true); // focused but not selected: keeps the focus
    m_list.SetSelected(1, true);
    m_list.DeselectAll();
    EXPECT_EQ(m_list.FocusedRow(), 5);
}

TEST_F(FileListTest, RemovingSelectedRowsKeepsTheOthersInOrder) {
    // The first pass removes one block of ten rows plus the last row, and the second removes every
    // third row, which makes a hundred separate blocks.
    for (int scattered : {0, 1}) {
        // Clears what the previous pass left.
        m_list.RemoveAllRows();
        AddRows(300);
        std::vector<int> expectedKept;
        for (int row = 0; row < 300; ++row) {
            // Many separate blocks take the other removal path.
            const bool pick = scattered ? row % 3 == 0 : (row >= 10 && row < 20) || row == 299;
            if (pick)
                m_list.SetSelected(row, true);
            else
                expectedKept.push_back(row);
        }
        // The return value is the number of rows removed.
        const int removed = m_list.RemoveSelectedRows();
        EXPECT_EQ(removed, 300 - static_cast<int>(expectedKept.size()));
        ASSERT_EQ(m_list.RowCount(), static_cast<int>(expectedKept.size()));
        for (size_t i = 0; i < expectedKept.size(); ++i)
            EXPECT_EQ(m_list.ItemData(static_cast<int>(i))->path,
                      QStringLiteral("/d/f%1.txt").arg(expectedKept[i]));
        EXPECT_FALSE(m_list.HasSelection());
    }
}

TEST_F(FileListTest, SortKeepsSelectionAndFocusWithTheirRows) {
    // The rows are named with their size and their place: s30-0, s10-1, s20-2 and s10-3.
    for (std::uint64_t size : {30u, 10u, 20u, 10u})
        AddEntryRow(m_list,
                    MakeEntry(QStringLiteral("/d/s%1-%2").arg(size).arg(m_list.RowCount()), size),
                    0);
    m_list.SetSelected(0, true); // size 30
    m_list.SetFocused(2, true);  // size 20
    m_list.SetText(1, COL_NEW, QStringLiteral("proposal"));
    // The comparison returns -1, 0 or 1 like a three-way compare.
    m_list.SortRows([](const FileEntry& a, const FileEntry& b) {
        return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
    });
    QStringList order;
    for (int row = 0; row < m_list.RowCount(); ++row)
        order << m_list.Text(row, COL_CURRENT);
    EXPECT_EQ(order, (QStringList{QStringLiteral("s10-1"), QStringLiteral("s10-3"),
                                  QStringLiteral("s20-2"), QStringLiteral("s30-0")}))
        << "ties keep their order";
    // Row 1 (s10-1) moves to the top and takes its proposal with it.
    EXPECT_EQ(m_list.Text(0, COL_NEW), QStringLiteral("proposal"));
    // The selected row of size 30 ends last, while the focused row of size 20 stays third.
    EXPECT_EQ(m_list.SelectedRows(), std::vector<int>{3});
    EXPECT_EQ(m_list.FocusedRow(), 2);
}

TEST_F(FileListTest, BatchSendsOneChangeForManyCells) {
    AddRows(50);
    QSignalSpy spy(&m_list, &QAbstractItemModel::dataChanged);
    {
        // While the batch lives, changes are collected; when it ends, one dataChanged covers every
        // changed cell, from row 0 to row 49 of the new-name column.
        FileList::Batch batch(m_list);
        for (int row = 0; row < 50; ++row)
            m_list.SetText(row, COL_NEW, QStringLiteral("n%1").arg(row));
        EXPECT_EQ(spy.count(), 0);
    }
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<QModelIndex>(), m_list.index(0, COL_NEW));
    EXPECT_EQ(spy[0][1].value<QModelIndex>(), m_list.index(49, COL_NEW));
    m_list.SetText(3, COL_NEW, QStringLiteral("x"));
    EXPECT_EQ(spy.count(), 2) << "outside a batch each change is sent at once";
}

TEST_F(FileListTest, ShowingAColumnFillsEveryRowAndResetKeepsFolders) {
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/d/a"), 7), 0);
    AddEntryRow(m_list, MakeEntry(QStringLiteral("/d/b"), 8), 0);
    m_list.SetText(0, COL_NEW, QStringLiteral("new"));
    m_list.SetText(0, COL_FOLDER, QStringLiteral("/elsewhere"));
    // The rows were added without the size bit, and filling the column afterwards writes each
    // row's size.
    FillOptionalColumn(m_list, COL_SIZE);
    EXPECT_EQ(m_list.Text(0, COL_SIZE), QStringLiteral("7"));
    EXPECT_EQ(m_list.Text(1, COL_SIZE), QStringLiteral("8"));
    // The reset reads each proposal again from its current name, but a folder text set on the row
    // stays.
    ResetNewNames(m_list);
    EXPECT_EQ(m_list.Text(0, COL_NEW), QStringLiteral("a"));
    EXPECT_EQ(m_list.Text(0, COL_FOLDER), QStringLiteral("/elsewhere"));
}

} // namespace
