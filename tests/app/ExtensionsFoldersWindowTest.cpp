// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "support/Text.h"

#include "ops/DialogCodes.h"

namespace {

using Answer = ScriptedPrompt::InputAnswer;

class ExtensionsFoldersWindowTest : public MainWindowTest {
protected:
    // Texts of one column in row order, which is the order the entries were added.
    QStringList Column(int column) {
        QStringList texts;
        for (int row = 0; row < List().RowCount(); ++row)
            texts << List().Text(row, column);
        return texts;
    }

    // photo.jpeg in "trip", archive.tar.gz in "backup" and the folder "my.album" in "trip",
    // dropped in that order (the folder as an entry of its own).
    void AddMixedEntries() {
        m_tree.WriteFile(QStringLiteral("trip/photo.jpeg"), "p");
        m_tree.WriteFile(QStringLiteral("backup/archive.tar.gz"), "a");
        m_tree.MakeFolder(QStringLiteral("trip/my.album"));
        // Three separate drops keep the rows in this order, and each test's expected lists follow
        // that order.
        m_dlg->OnDropFiles({P("trip/photo.jpeg")});
        m_dlg->OnDropFiles({P("backup/archive.tar.gz")});
        m_prompt->messageAnswers = {IDYES}; // the folder itself, not its files
        // Dropping a folder asks whether to take the folder itself or its files; the queued IDYES
        // answers that question.
        m_dlg->OnDropFiles({P("trip/my.album")});
        ASSERT_EQ(Column(COL_CURRENT),
                  (QStringList{S(u"photo.jpeg"), S(u"archive.tar.gz"), S(u"my.album")}));
        // The folder question was recorded as a message. Clearing it lets each test expect an
        // empty message list of its own.
        m_prompt->messages.clear();
    }
};

// None of these commands is enabled on an empty list; three rows turn each of them on.
TEST_F(ExtensionsFoldersWindowTest, CommandsAreBuiltAndNeedRows) {
    const int ids[] = {ID_DELETE_EXT,         ID_ADD_EXT,     ID_CHANGE_EXT, ID_FOLDER_NAME_FRONT,
                       ID_FOLDER_NAME_BEHIND, ID_UNIFY_FOLDER};
    for (int id : ids)
        EXPECT_FALSE(Enabled(id)) << id;
    AddThreeFiles();
    for (int id : ids)
        EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(ExtensionsFoldersWindowTest, ExtensionCommandsAskThenChangeEveryProposal) {
    AddMixedEntries();
    // Answers are used in the order the commands run: jpg for the change and .txt for the add. The
    // leading dot of .txt is not doubled in the result.
    m_prompt->inputAnswers = {Answer{IDOK, S(u"jpg"), QString(), 0},
                              Answer{IDOK, S(u".txt"), QString(), 0}};
    EXPECT_TRUE(m_dlg->OnCommand(ID_CHANGE_EXT));
    // Only the last extension is replaced: archive.tar.gz becomes archive.tar.jpg. The folder
    // my.album gets .jpg after its whole name, so its dot is not treated as an extension.
    EXPECT_EQ(Column(COL_NEW),
              (QStringList{S(u"photo.jpg"), S(u"archive.tar.jpg"), S(u"my.album.jpg")}));
    EXPECT_TRUE(m_dlg->OnCommand(ID_ADD_EXT));
    EXPECT_EQ(Column(COL_NEW), (QStringList{S(u"photo.jpg.txt"), S(u"archive.tar.jpg.txt"),
                                            S(u"my.album.jpg.txt")}));
    // Deleting strips the last extension of the two files, so photo.jpg.txt becomes photo.jpg,
    // while the folder's proposal stays as it was.
    EXPECT_TRUE(m_dlg->OnCommand(ID_DELETE_EXT));
    EXPECT_EQ(Column(COL_NEW),
              (QStringList{S(u"photo.jpg"), S(u"archive.tar.jpg"), S(u"my.album.jpg.txt")}));

    ASSERT_EQ(m_prompt->inputRequests.size(), 2u) << "deleting asks nothing";
    const auto& change = m_prompt->inputRequests[0];
    EXPECT_EQ(change.prompt, S(u"확장자를 바꿔 줍니다."));
    EXPECT_EQ(change.label1, S(u"바꿀 확장자"));
    EXPECT_EQ(change.label2, QString());
    EXPECT_EQ(change.value1, QString()) << "the field opens empty";
    EXPECT_TRUE(change.choices.isEmpty());
    const auto& add = m_prompt->inputRequests[1];
    EXPECT_EQ(add.prompt, S(u"확장자를 뒤에 붙입니다."));
    EXPECT_EQ(add.label1, S(u"붙일 확장자"));
    EXPECT_EQ(add.label2, QString());
    EXPECT_TRUE(m_prompt->messages.empty());
    // The commands change proposals only; the current names stay until the renames are applied.
    EXPECT_EQ(Column(COL_CURRENT),
              (QStringList{S(u"photo.jpeg"), S(u"archive.tar.gz"), S(u"my.album")}));
}

TEST_F(ExtensionsFoldersWindowTest, CancelOrAnEmptyExtensionChangesNothingSilently) {
    AddMixedEntries();
    const QStringList before = Column(COL_NEW);
    // Each command runs twice: once with a cancel that carries text, which is ignored, and once
    // with an OK on an empty field. Both leave the proposals as they were.
    m_prompt->inputAnswers = {
        Answer{IDCANCEL, S(u"jpg"), QString(), 0}, Answer{IDOK, QString(), QString(), 0},
        Answer{IDCANCEL, S(u"jpg"), QString(), 0}, Answer{IDOK, QString(), QString(), 0}};
    for (int id : {ID_ADD_EXT, ID_ADD_EXT, ID_CHANGE_EXT, ID_CHANGE_EXT})
        EXPECT_TRUE(m_dlg->OnCommand(id));
    // Four requests show that every command did ask before changing nothing.
    EXPECT_EQ(m_prompt->inputRequests.size(), 4u);
    EXPECT_EQ(Column(COL_NEW), before);
    EXPECT_TRUE(m_prompt->messages.empty());
}

TEST_F(ExtensionsFoldersWindowTest, FolderNamesGoInFrontAndBehindWithoutAsking) {
    AddMixedEntries();
    // The last name of the entry's own folder goes in front with an underscore, so trip/photo.jpeg
    // gives trip_photo.jpeg.
    EXPECT_TRUE(m_dlg->OnCommand(ID_FOLDER_NAME_FRONT));
    EXPECT_EQ(Column(COL_NEW), (QStringList{S(u"trip_photo.jpeg"), S(u"backup_archive.tar.gz"),
                                            S(u"trip_my.album")}));
    // For a file, behind means before the last extension: trip_photo.jpeg becomes
    // trip_photo_trip.jpeg and archive.tar.gz becomes archive.tar_backup.gz. For the folder it
    // means after the whole name.
    EXPECT_TRUE(m_dlg->OnCommand(ID_FOLDER_NAME_BEHIND));
    EXPECT_EQ(Column(COL_NEW),
              (QStringList{S(u"trip_photo_trip.jpeg"), S(u"backup_archive.tar_backup.gz"),
                           S(u"trip_my.album_trip")}));
    // Neither command opens an input dialog, a message or the folder picker.
    EXPECT_TRUE(m_prompt->inputRequests.empty());
    EXPECT_TRUE(m_prompt->messages.empty());
    EXPECT_TRUE(m_prompt->folderTitles.isEmpty());
}

TEST_F(ExtensionsFoldersWindowTest, UnifyAsksForAFolderAndCancelKeepsTargets) {
    AddMixedEntries();
    const QStringList before = Column(COL_FOLDER);
    // With no folder answer queued, the picker counts as cancelled; a queued nullopt on the next
    // call does the same.
    EXPECT_TRUE(m_dlg->OnCommand(ID_UNIFY_FOLDER)); // an empty queue cancels
    m_prompt->folderAnswers = {std::nullopt};
    EXPECT_TRUE(m_dlg->OnCommand(ID_UNIFY_FOLDER));
    // Both calls asked under the same title.
    EXPECT_EQ(m_prompt->folderTitles, QStringList(2, S(u"경로 선택")));
    EXPECT_EQ(Column(COL_FOLDER), before);
    EXPECT_TRUE(m_prompt->messages.empty());

    // An empty path stands for the root folder, and the folder column shows it as empty.
    m_prompt->folderAnswers = {QString()}; // the root folder
    EXPECT_TRUE(m_dlg->OnCommand(ID_UNIFY_FOLDER));
    EXPECT_EQ(Column(COL_FOLDER), QStringList(3, QString()));
    EXPECT_TRUE(m_dlg->OnCommand(ID_FOLDER_NAME_FRONT));
    EXPECT_EQ(Column(COL_NEW),
              (QStringList{S(u"photo.jpeg"), S(u"archive.tar.gz"), S(u"my.album")}))
        << "the root has no name to put in";
}

TEST_F(ExtensionsFoldersWindowTest, UnifiedTargetMovesEveryEntryThere) {
    AddMixedEntries();
    const QString out = m_tree.MakeFolder(QStringLiteral("out"));
    // Every entry will be sent to this target folder.
    m_prompt->folderAnswers = {out};
    EXPECT_TRUE(m_dlg->OnCommand(ID_UNIFY_FOLDER));
    EXPECT_EQ(Column(COL_FOLDER), QStringList(3, out));
    // The target changes only the folder column; the entry's path and the file on disk stay as
    // they are until apply.
    EXPECT_EQ(List().ItemData(0)->path, P("trip/photo.jpeg")) << "nothing moves yet";
    EXPECT_TRUE(m_tree.Exists(QStringLiteral("trip/photo.jpeg")));

    // The name put behind is now out, the target folder's name, not the name of the entry's own
    // folder.
    EXPECT_TRUE(m_dlg->OnCommand(ID_FOLDER_NAME_BEHIND));
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    const auto snapshot = m_tree.Snapshot();
    // Snapshot maps each relative path to its content, with folders shown as <dir>. The folder
    // my.album moves whole, under its new name.
    EXPECT_EQ(snapshot.at(QStringLiteral("out/photo_out.jpeg")), QByteArray("p"));
    EXPECT_EQ(snapshot.at(QStringLiteral("out/archive.tar_out.gz")), QByteArray("a"));
    EXPECT_EQ(snapshot.at(QStringLiteral("out/my.album_out")), QByteArray("<dir>"));
    EXPECT_FALSE(m_tree.Exists(QStringLiteral("trip/photo.jpeg")));
    EXPECT_FALSE(m_tree.Exists(QStringLiteral("trip/my.album")));
}

TEST_F(ExtensionsFoldersWindowTest, UnifyingSameNamesFromTwoFoldersIsRefusedByThePass) {
    // Two files with the same name in different folders, both sent to one target.
    m_tree.WriteFile(QStringLiteral("one/same.txt"), "1");
    m_tree.WriteFile(QStringLiteral("two/same.txt"), "2");
    m_dlg->OnDropFiles({P("one/same.txt"), P("two/same.txt")});
    const auto before = m_tree.Snapshot();
    m_prompt->folderAnswers = {m_tree.MakeFolder(QStringLiteral("out"))};
    EXPECT_TRUE(m_dlg->OnCommand(ID_UNIFY_FOLDER));
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    // The second message names the clashing target path, and the pass renames nothing.
    ASSERT_EQ(m_prompt->messages.size(), 2u);
    EXPECT_EQ(m_prompt->messages[1].text, S(u"중복되는 이름이 있습니다.\n") + P("out/same.txt"));
    auto after = m_tree.Snapshot();
    // out was made after the first snapshot, so it is dropped before the two are compared.
    after.erase(QStringLiteral("out"));
    EXPECT_EQ(after, before) << "nothing moved";
}

} // namespace
