// SPDX-License-Identifier: GPL-3.0-or-later
// Numbered names for rows whose targets are taken, against the disk and against other rows.
#include "ops/ConflictFixes.h"
#include "list/Columns.h"
#include "support/Text.h"

#include "support/ListFixture.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(NumberedConflictNameTest, NumberGoesAtTheEndOfTheStem) {
    struct Case {
        const char16_t* name;
        int isDirectory;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"photo.jpg", 0, u"photo (2).jpg"},
        {u"archive.tar.gz", 0, u"archive.tar (2).gz"},
        {u"README", 0, u"README (2)"},
        {u".bashrc", 0, u".bashrc (2)"}, // a hidden name stays hidden
        {u".config.json", 0, u".config (2).json"},
        {u"My.Folder", 1, u"My.Folder (2)"},
        {u"사진.jpg", 0, u"사진 (2).jpg"},
        {u"cafe\u0301.txt", 0, u"cafe\u0301 (2).txt"},
        {u"\xdcff\xdc80.txt", 0, u"\xdcff\xdc80 (2).txt"}, // bytes that are not UTF-8 kept
        {u"sub.d/a.txt", 0, u"sub.d/a (2).txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberedConflictName(S(c.name), c.isDirectory, 2), S(c.expected))
            << S(c.name).toStdString();
    EXPECT_EQ(NumberedConflictName(S(u"a.txt"), 0, 12), S(u"a (12).txt"));
}

class ConflictFixesTest : public ListFixture {
protected:
    // A row for a file of the tree, proposed to become `name`.
    void AddRow(const char16_t* relative, const char16_t* name, int isDirectory = 0) {
        const QString path =
            isDirectory ? m_tree.MakeFolder(S(relative)) : m_tree.WriteFile(S(relative), "x");
        Add(path, isDirectory);
        m_list.SetText(m_list.RowCount() - 1, COL_NEW, S(name));
    }

    TempTree m_tree;
};

TEST_F(ConflictFixesTest, TargetsOnDiskAreAvoidedUnlessThePassEmptiesThem) {
    m_tree.WriteFile(S(u"a.txt"));     // not listed: stays
    m_tree.WriteFile(S(u"a (2).txt")); // not listed: stays
    m_tree.WriteFile(S(u".bashrc"));
    m_tree.WriteFile(S(u"사진.jpg"));
    m_tree.WriteFile(S(u"sub/x.tar.gz"));
    AddRow(u"one.txt", u"a.txt");
    AddRow(u"two", u".bashrc");
    AddRow(u"three.jpg", u"사진.jpg");
    AddRow(u"four.gz", u"sub/x.tar.gz");
    AddRow(u"Folder", u"a.txt", 1);
    // A swap: each target is the other row's source, which the pass empties.
    AddRow(u"p.txt", u"q.txt");
    AddRow(u"q.txt", u"p.txt");
    // A row that stays holds its name.
    AddRow(u"keep.txt", u"keep.txt");
    AddRow(u"five.txt", u"keep.txt");

    const NameOpResult result = FixConflictingNames(m_list);
    EXPECT_FALSE(result.IsRefused()) << result.message.toStdString();
    EXPECT_EQ(result.changed, 6);
    EXPECT_EQ(NewNames(), (QStringList{S(u"a (3).txt"), S(u".bashrc (2)"), S(u"사진 (2).jpg"),
                                       S(u"sub/x.tar (2).gz"), S(u"a.txt (2)"), S(u"q.txt"),
                                       S(u"p.txt"), S(u"keep.txt"), S(u"keep (2).txt")}));
    // A second run finds nothing left to fix.
    EXPECT_EQ(FixConflictingNames(m_list).changed, 0);
}

TEST_F(ConflictFixesTest, EarlierRowsWinAndNumbersSkipEveryPlannedTarget) {
    AddRow(u"r1.txt", u"same.txt");
    AddRow(u"r2.txt", u"same.txt");
    AddRow(u"r3.txt", u"same (3).txt"); // a later row's own target is kept free for it
    AddRow(u"r4.txt", u"same.txt");
    AddRow(u"r5.txt", u".env");
    AddRow(u"r6.txt", u".env");
    // Names with a byte that is not UTF-8 (rows without files: only their texts matter).
    for (const char16_t* name : {u"\xdcff.txt", u"r8.txt"}) {
        Add(m_tree.Path(S(name)));
        m_list.SetText(m_list.RowCount() - 1, COL_NEW, S(u"\xdcff"));
    }
    EXPECT_EQ(FixConflictingNames(m_list).changed, 4);
    EXPECT_EQ(NewNames(), (QStringList{S(u"same.txt"), S(u"same (2).txt"), S(u"same (3).txt"),
                                       S(u"same (4).txt"), S(u".env"), S(u".env (2)"), S(u"\xdcff"),
                                       S(u"\xdcff (2)")}));
}

TEST_F(ConflictFixesTest, ARowMayTakeBackItsOwnName) {
    m_tree.WriteFile(S(u"a.txt"));
    // Its proposal is taken; the first numbered name is the row's own file, which is free for
    // it: the row then stays.
    AddRow(u"a (2).txt", u"a.txt");
    EXPECT_EQ(FixConflictingNames(m_list).changed, 1);
    EXPECT_EQ(NewNames(), QStringList{S(u"a (2).txt")});
}

TEST_F(ConflictFixesTest, ManyRowsOfOneNameAreNumberedInOnePass) {
    for (int i = 0; i < 2000; ++i) {
        Add(m_tree.Path(QStringLiteral("f%1").arg(i)));
        m_list.SetText(i, COL_NEW, S(u"x.txt"));
    }
    EXPECT_EQ(FixConflictingNames(m_list).changed, 1999);
    EXPECT_EQ(m_list.Text(0, COL_NEW), S(u"x.txt"));
    EXPECT_EQ(m_list.Text(1999, COL_NEW), S(u"x (2000).txt"));
}

TEST_F(ConflictFixesTest, AnUnreadableTargetFolderRefusesAndChangesNothing) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const QString locked = m_tree.MakeFolder(S(u"locked"));
    AddRow(u"a.txt", u"locked/a.txt");
    AddRow(u"b.txt", u"b (2).txt");
    ASSERT_EQ(chmod(locked.toLocal8Bit().constData(), 0), 0);
    const NameOpResult result = FixConflictingNames(m_list);
    chmod(locked.toLocal8Bit().constData(), 0700);
    EXPECT_EQ(result.message, S(u"폴더를 읽지 못해 겹치는 이름을 피할 수 없습니다: ") + locked);
    EXPECT_EQ(NewNames(), (QStringList{S(u"locked/a.txt"), S(u"b (2).txt")}));
}

TEST_F(ConflictFixesTest, AMissingTargetFolderHoldsNothing) {
    AddRow(u"a.txt", u"new/a.txt");
    AddRow(u"b.txt", u"new/a.txt");
    EXPECT_EQ(FixConflictingNames(m_list).changed, 1);
    EXPECT_EQ(NewNames(), (QStringList{S(u"new/a.txt"), S(u"new/a (2).txt")}));
}

} // namespace
