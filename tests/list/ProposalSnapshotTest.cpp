// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/ProposalSnapshot.h"
#include "support/ListFixture.h"

#include <QSignalSpy>

namespace {

class ProposalSnapshotTest : public ListFixture {};

TEST_F(ProposalSnapshotTest, RestorePutsBackNamesAndFoldersInOneChange) {
    for (const char* path : {"/d/a.txt", "/d/b.txt", "/e/c.txt"})
        Add(QString::fromUtf8(path));
    const ProposalSnapshot before(m_list);
    const QStringList names = NewNames();
    const QStringList folders = Column(COL_FOLDER);

    m_list.SetText(0, COL_NEW, QStringLiteral("x.txt"));
    m_list.SetText(2, COL_NEW, QString());
    m_list.SetText(1, COL_FOLDER, QStringLiteral("/elsewhere"));
    m_list.SetText(1, COL_CURRENT, QStringLiteral("kept"));
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    before.Restore(m_list);
    EXPECT_EQ(NewNames(), names);
    EXPECT_EQ(Column(COL_FOLDER), folders);
    EXPECT_EQ(m_list.Text(1, COL_CURRENT), QStringLiteral("kept")) << "other columns stay";
    EXPECT_EQ(changes.count(), 1);

    // A row added after the snapshot keeps its texts; a shorter list restores what it has.
    Add(QStringLiteral("/f/d.txt"));
    m_list.SetText(3, COL_NEW, QStringLiteral("new.txt"));
    before.Restore(m_list);
    EXPECT_EQ(m_list.Text(3, COL_NEW), QStringLiteral("new.txt"));
    m_list.RemoveRow(3);
    m_list.RemoveRow(2);
    m_list.SetText(0, COL_NEW, QStringLiteral("y.txt"));
    before.Restore(m_list);
    EXPECT_EQ(NewNames(), names.mid(0, 2));
}

// A row that proposed the name in its path gets that name back: as the name in its path while
// the path is the same, as text once the row moved.
TEST_F(ProposalSnapshotTest, RestoreGivesBackTheNameInThePathAsItWas) {
    for (const char* path : {"/d/a.txt", "/d/b.txt"})
        Add(QString::fromUtf8(path));
    const ProposalSnapshot before(m_list);
    m_list.SetText(0, COL_NEW, QStringLiteral("x.txt"));
    m_list.SetText(1, COL_NEW, QStringLiteral("y.txt"));
    m_list.ItemData(1)->path = QStringLiteral("/d/moved.txt");
    RefreshMovedRow(m_list, 1, 0);
    before.Restore(m_list);
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_TRUE(m_list.ProposesCurrentName(0));
    EXPECT_FALSE(m_list.ProposesCurrentName(1));
    EXPECT_EQ(m_list.Text(1, COL_CURRENT), QStringLiteral("moved.txt"));
}

} // namespace
