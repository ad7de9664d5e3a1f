// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/FolderOps.h"
#include "list/Columns.h"
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "rename/ProposalCheck.h"
#include "rename/RenamePlan.h"
#include "support/Text.h"

#include "support/ListFixture.h"
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// FolderNameOf returns the text after the last slash of a folder path, dotted or not. An empty
// path, which the list uses for the root, gives nullopt, as does a path with no slash.
TEST(FolderNameOfTest, TakesTheLastComponentAndNoneForTheRoot) {
    EXPECT_EQ(FolderNameOf(S(u"/d/Trip/Paris")), S(u"Paris"));
    EXPECT_EQ(FolderNameOf(S(u"/home")), S(u"home"));
    EXPECT_EQ(FolderNameOf(S(u"/d/.config")), S(u".config"));
    EXPECT_EQ(FolderNameOf(S(u"/d/여행 사진")), S(u"여행 사진"));
    EXPECT_EQ(FolderNameOf(QString()), std::nullopt) << "the root folder has no name";
    EXPECT_EQ(FolderNameOf(S(u"nowhere")), std::nullopt);
}

// One row of the table: a proposed name, the folder flag, the folder name, and the expected
// results of Prefix and Suffix.
struct FolderNameCase {
    const char16_t* name;
    // Only Suffix takes the flag, because it must find the extension; Prefix puts the folder name
    // before the whole name.
    int isDirectory;
    const char16_t* folderName;
    const char16_t* front;
    const char16_t* behind;
};

class FolderNameTextTest : public ::testing::TestWithParam<FolderNameCase> {};

// Prefix joins the folder name, "_" and the whole name, so it lands before any subfolder part
// ("Paris_sub.x/photo.jpg"). Suffix puts "_" and the folder name before the extension of the last
// component: "archive.tar.gz" with "Backup" gives "archive.tar_Backup.gz". A folder such as
// "Album.2020" is all stem. An empty name still gets the joint: "d_" and "_d".
TEST_P(FolderNameTextTest, PutsTheFolderNameInFrontAndBehind) {
    const FolderNameCase& c = GetParam();
    EXPECT_EQ(PrefixFolderNameText(S(c.name), S(c.folderName)), S(c.front));
    EXPECT_EQ(SuffixFolderNameText(S(c.name), S(c.folderName), c.isDirectory), S(c.behind));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderNameTextTest,
    ::testing::Values(
        FolderNameCase{u"photo.jpg", 0, u"Paris", u"Paris_photo.jpg", u"photo_Paris.jpg"},
        FolderNameCase{u"archive.tar.gz", 0, u"Backup", u"Backup_archive.tar.gz",
                       u"archive.tar_Backup.gz"},
        FolderNameCase{u"README", 0, u"Docs", u"Docs_README", u"README_Docs"},
        FolderNameCase{u".profile", 0, u"home", u"home_.profile", u".profile_home"},
        FolderNameCase{u"Album.2020", 1, u"Trip", u"Trip_Album.2020", u"Album.2020_Trip"},
        FolderNameCase{u"", 0, u"d", u"d_", u"_d"},
        // A subfolder in the proposed name stays where it is behind.
        FolderNameCase{u"sub.x/photo.jpg", 0, u"Paris", u"Paris_sub.x/photo.jpg",
                       u"sub.x/photo_Paris.jpg"}));

// Every trailing slash is dropped, so "/" and "//" become the empty text that stands for the root
// folder, and "/e/Archive/" matches "/e/Archive".
TEST(TargetFolderTextTest, DropsTrailingSlashesSoTheRootIsEmpty) {
    EXPECT_EQ(TargetFolderText(S(u"/")), QString());
    EXPECT_EQ(TargetFolderText(S(u"//")), QString());
    EXPECT_EQ(TargetFolderText(QString()), QString());
    EXPECT_EQ(TargetFolderText(S(u"/e/Archive/")), S(u"/e/Archive"));
    EXPECT_EQ(TargetFolderText(S(u"/e/Archive")), S(u"/e/Archive"));
}

// Rows sit in three different folders plus one file directly under the root; row 1 is a folder.
class FolderListTest : public ListFixture {
protected:
    void SetUp() override {
        Add(S(u"/d/Trip/Paris/photo.jpg"));
        Add(S(u"/d/Trip/Album.2020"), 1);
        Add(S(u"/top.txt")); // directly in the root folder
        Add(S(u"/d/Backup/archive.tar.gz"));
    }
};

// Each row takes its name from its own folder text. The root row "top.txt" has an empty folder, so
// FolderNameOf gives nothing and the row is skipped: 3 of 4. Nothing marks a name as added, so a
// repeated Prefix stacks "Paris_" a second time.
TEST_F(FolderListTest, FrontAndBehindUseEachRowsTargetFolderAndSkipTheRoot) {
    EXPECT_EQ(PrefixFolderNameToNames(m_list), 3);
    EXPECT_EQ(Column(COL_NEW), (QStringList{S(u"Paris_photo.jpg"), S(u"Trip_Album.2020"),
                                            S(u"top.txt"), S(u"Backup_archive.tar.gz")}));
    EXPECT_EQ(SuffixFolderNameToNames(m_list), 3);
    EXPECT_EQ(Column(COL_NEW), (QStringList{S(u"Paris_photo_Paris.jpg"), S(u"Trip_Album.2020_Trip"),
                                            S(u"top.txt"), S(u"Backup_archive.tar_Backup.gz")}));
    // Nothing remembers a name already added.
    EXPECT_EQ(PrefixFolderNameToNames(m_list), 3);
    EXPECT_EQ(m_list.Text(0, COL_NEW), S(u"Paris_Paris_photo_Paris.jpg"));
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), S(u"photo.jpg"));
}

// Unifying writes the trimmed folder text into every row in one signal confined to the folder
// column. It never moves the entry, so its path and current name stay. All rows now share the name
// "Archive", so Suffix reaches the root row too, giving 4. A second unify to the same text returns
// 0, because only rows whose folder text differs are counted.
TEST_F(FolderListTest, FolderNamesFollowTheUnifiedTargetFolder) {
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(UnifyTargetFolderOfRows(m_list, S(u"/e/Archive/")), 4);
    ASSERT_EQ(changes.size(), 1) << "one change signal for the whole pass";
    EXPECT_EQ(changes[0][0].value<QModelIndex>().column(), COL_FOLDER);
    EXPECT_EQ(changes[0][1].value<QModelIndex>().column(), COL_FOLDER);
    EXPECT_EQ(Column(COL_FOLDER), QStringList(4, S(u"/e/Archive")));
    EXPECT_EQ(m_list.ItemData(1)->path, S(u"/d/Trip/Album.2020")) << "entries stay where they are";
    EXPECT_EQ(m_list.Text(1, COL_CURRENT), S(u"Album.2020"));

    EXPECT_EQ(SuffixFolderNameToNames(m_list), 4);
    EXPECT_EQ(Column(COL_NEW), (QStringList{S(u"photo_Archive.jpg"), S(u"Album.2020_Archive"),
                                            S(u"top_Archive.txt"), S(u"archive.tar_Archive.gz")}));
    EXPECT_EQ(UnifyTargetFolderOfRows(m_list, S(u"/e/Archive")), 0) << "already there";
}

// "/" trims to the empty root text. Three rows change, because "top.txt" was already empty. With
// no folder name, Prefix and Suffix change nothing. The plan joins the empty folder, "/" and the
// name, so the target is "/photo.jpg".
TEST_F(FolderListTest, TheRootAsTargetFolderGivesNoNameAndRootTargets) {
    EXPECT_EQ(UnifyTargetFolderOfRows(m_list, S(u"/")), 3);
    EXPECT_EQ(Column(COL_FOLDER), QStringList(4, QString()));
    EXPECT_EQ(PrefixFolderNameToNames(m_list), 0);
    EXPECT_EQ(SuffixFolderNameToNames(m_list), 0);
    const ProposalCheck check = CheckProposal(m_list);
    ASSERT_TRUE(check.IsOk()) << check.message.toStdString();
    EXPECT_EQ(ReadPlanRow(m_list, 0).Target(), S(u"/photo.jpg"));
}

// Two "photo.jpg" rows pass the check while their folders differ. Once both target "/e/Archive",
// the check reports the later row 4 as a duplicate of row 0, with a message that begins with the
// fixed duplicate text.
TEST_F(FolderListTest, UnifyingCanMakeTargetsCollideAndTheCheckSaysSo) {
    Add(S(u"/d/Other/photo.jpg"));
    ASSERT_TRUE(CheckProposal(m_list).IsOk());
    UnifyTargetFolderOfRows(m_list, S(u"/e/Archive"));
    const ProposalCheck check = CheckProposal(m_list);
    EXPECT_EQ(check.kind, ProposalCheck::DuplicateTarget);
    EXPECT_EQ(check.row, 4);
    EXPECT_EQ(check.earlierRow, 0);
    EXPECT_TRUE(check.message.startsWith(S(u"중복되는 이름이 있습니다.\n")));
}

// An empty list makes all three operations return 0.
TEST_F(FolderListTest, EmptyListChangesNothing) {
    m_list.RemoveAllRows();
    EXPECT_EQ(PrefixFolderNameToNames(m_list), 0);
    EXPECT_EQ(SuffixFolderNameToNames(m_list), 0);
    EXPECT_EQ(UnifyTargetFolderOfRows(m_list, S(u"/e")), 0);
}

} // namespace
