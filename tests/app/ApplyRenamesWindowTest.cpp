// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "app/FileListView.h"
#include "ops/DialogCodes.h"

namespace {

using Answer = ScriptedPrompt::InputAnswer;

// Uses the MainWindowTest fixture, whose prompt replays scripted answers and records every
// message.
class ApplyRenamesWindowTest : public MainWindowTest {};

TEST_F(ApplyRenamesWindowTest, CancelAtTheQuestionChangesNothing) {
    AddThreeFiles();
    List().SetText(0, COL_NEW, QStringLiteral("x.txt"));
    List().SetSelected(2, true);
    // Only row 0 has a new name, so the question counts one row to move and no problems.
    const auto before = m_tree.Snapshot();
    m_prompt->messageAnswers = {IDCANCEL};
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    EXPECT_EQ(m_prompt->messages[0].text,
              QStringLiteral(
                  "실제 파일 이름을 변경하시겠습니까?\n\n옮길 항목: 1 개\n문제가 있는 항목: 0 개"));
    // The low four bits of the style are the button set.
    EXPECT_EQ(m_prompt->messages[0].style & 0x0F, MB_OKCANCEL);
    EXPECT_EQ(m_tree.Snapshot(), before);
    EXPECT_EQ(List().SelectedRows(), std::vector<int>{2}) << "not even the selection changes";
}

// Row 0 would move, but row 2 has an empty new name. That one problem refuses the whole pass and
// selects the problem row.
TEST_F(ApplyRenamesWindowTest, RefusedProposalsSelectTheirRowsAndMoveNothing) {
    AddThreeFiles();
    const auto before = m_tree.Snapshot();
    List().SetText(0, COL_NEW, QStringLiteral("moved.txt"));
    List().SetText(2, COL_NEW, QString());
    List().SetSelected(0, true);
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    ASSERT_EQ(m_prompt->messages.size(), 2u);
    // The question counts the row that would move and the row with no name.
    EXPECT_TRUE(m_prompt->messages[0].text.endsWith(
        QStringLiteral("\n\n옮길 항목: 1 개\n문제가 있는 항목: 1 개")))
        << m_prompt->messages[0].text.toStdString();
    EXPECT_EQ(m_prompt->messages[1].text, QStringLiteral("이름이 지정되지 않은 경우가 있습니다."));
    EXPECT_EQ(m_tree.Snapshot(), before) << "not even the earlier row moves";
    EXPECT_EQ(List().SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(List().FocusedRow(), 2);

    // Equal targets: both rows selected, the earlier one focused.
    List().SetText(2, COL_NEW, QStringLiteral("moved.txt"));
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    ASSERT_EQ(m_prompt->messages.size(), 4u);
    EXPECT_EQ(m_prompt->messages[3].text,
              QStringLiteral("중복되는 이름이 있습니다.\n") + P("d/moved.txt"));
    EXPECT_EQ(List().SelectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(List().FocusedRow(), 0);
    EXPECT_EQ(m_tree.Snapshot(), before);
}

TEST_F(ApplyRenamesWindowTest, CtrlSRenamesAndReportsFailuresTogether) {
    AddThreeFiles();
    // A file outside the list already holds row 0's target, so row 0 fails when moved while row 1
    // still moves.
    m_tree.WriteFile(QStringLiteral("d/taken.txt"), "outside the list");
    List().SetText(0, COL_NEW, QStringLiteral("taken.txt")); // exists on disk: fails
    List().SetText(1, COL_NEW, QStringLiteral("b2.txt"));
    // Ctrl+S on the list applies the renames. The two messages are the question and the report.
    QTest::keyRelease(m_dlg->ListView(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(m_prompt->messages.size(), 2u);
    EXPECT_EQ(m_prompt->messages[1].text,
              P("d/a.txt") + QStringLiteral(" -> ") + P("d/taken.txt") +
                  QStringLiteral(" 변경 실패.\n  대상 경로에 이미 파일이 있습니다.\n"));
    EXPECT_EQ(m_tree.ReadFile(QStringLiteral("d/taken.txt")), QByteArray("outside the list"));
    // The fixture's files contain their own relative path, so the content shows which file arrived
    // at b2.txt.
    EXPECT_EQ(m_tree.ReadFile(QStringLiteral("d/b2.txt")), QByteArray("d/b.txt"));
    EXPECT_EQ(List().Text(1, COL_CURRENT), QStringLiteral("b2.txt"));
    EXPECT_EQ(List().Text(0, COL_NEW), QStringLiteral("taken.txt")) << "the failed row keeps it";
}

TEST_F(ApplyRenamesWindowTest, GatherAddSuffixApplyFindsTheRenamedFilesOnDisk) {
    m_tree.WriteFile(QStringLiteral("album/photo.jpg"), "jpeg");
    m_tree.WriteFile(QStringLiteral("album/archive.tar.gz"), "gz");
    m_tree.WriteFile(QStringLiteral("album/deep/README"), "readme");
    // No to the folder question adds the folder's files, including those in its subfolder, giving
    // three rows.
    m_prompt->messageAnswers = {IDNO}; // the folder question: its files
    m_dlg->OnDropFiles({P("album")});
    ASSERT_EQ(List().RowCount(), 3);

    m_prompt->inputAnswers = {Answer{IDOK, QStringLiteral("_1"), QString(), 0}};
    EXPECT_TRUE(m_dlg->OnCommand(ID_ADD_SUFFIX));
    m_prompt->messageAnswers = {IDOK};
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    EXPECT_EQ(m_prompt->messages.back().text, QStringLiteral("파일 이름을 변경하였습니다."));

    // The suffix goes before the last extension only: archive.tar.gz becomes archive.tar_1.gz and
    // README becomes README_1. The snapshot shows folders as "<dir>".
    const std::map<QString, QByteArray> expected = {
        {QStringLiteral("album"), "<dir>"},
        {QStringLiteral("album/archive.tar_1.gz"), "gz"},
        {QStringLiteral("album/deep"), "<dir>"},
        {QStringLiteral("album/deep/README_1"), "readme"},
        {QStringLiteral("album/photo_1.jpg"), "jpeg"},
    };
    EXPECT_EQ(m_tree.Snapshot(), expected);
    EXPECT_EQ(List().Text(2, COL_CURRENT), QStringLiteral("photo_1.jpg"));
    EXPECT_FALSE(List().HasSelection());
}

// Targets in folders that do not exist: the window asks before it makes them. Yes makes them
// and moves the rows (and the undo removes them again); no leaves those rows as problems.
TEST_F(ApplyRenamesWindowTest, MissingFoldersAreMadeOnlyAfterTheQuestion) {
    AddThreeFiles();
    const auto before = m_tree.Snapshot();
    // The two targets need d/2024 and d/2024/05, so the question counts two folders.
    List().SetText(0, COL_NEW, QStringLiteral("2024/05/a.txt"));
    List().SetText(1, COL_NEW, QStringLiteral("2024/b.txt"));
    const QString question = QStringLiteral("없는 폴더 2개를 만들고 옮길까요?");

    // No to the folders question, then OK. Both rows become problems and the third message reports
    // the missing folder.
    m_prompt->messageAnswers = {IDNO, IDOK};
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    ASSERT_EQ(m_prompt->messages.size(), 3u);
    EXPECT_EQ(m_prompt->messages[0].text, question);
    EXPECT_EQ(m_prompt->messages[0].style & 0x0F, MB_YESNO);
    EXPECT_TRUE(m_prompt->messages[1].text.endsWith(
        QStringLiteral("\n\n옮길 항목: 0 개\n문제가 있는 항목: 2 개")))
        << m_prompt->messages[1].text.toStdString();
    EXPECT_TRUE(m_prompt->messages[2].text.contains(QStringLiteral("대상 폴더가 없습니다.")))
        << m_prompt->messages[2].text.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), before);

    m_prompt->messages.clear();
    // Yes makes both folders and both rows move. The closing message also reports the folders
    // made.
    m_prompt->messageAnswers = {IDYES, IDOK};
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    ASSERT_EQ(m_prompt->messages.size(), 3u);
    EXPECT_EQ(m_prompt->messages[0].text, question);
    EXPECT_TRUE(m_prompt->messages[1].text.endsWith(
        QStringLiteral("\n\n옮길 항목: 2 개\n문제가 있는 항목: 0 개")))
        << m_prompt->messages[1].text.toStdString();
    EXPECT_EQ(m_prompt->messages[2].text,
              QStringLiteral("파일 이름을 변경하였습니다.\n새 폴더 2개를 만들었습니다."));
    EXPECT_EQ(m_tree.ReadFile(QStringLiteral("d/2024/05/a.txt")), QByteArray("d/a.txt"));
    EXPECT_EQ(m_tree.ReadFile(QStringLiteral("d/2024/b.txt")), QByteArray("d/b.txt"));

    // The undo of the pass removes the folders it made.
    m_prompt->messageAnswers = {IDOK};
    // The undo moves both files back and removes the two folders, which restores the first
    // snapshot.
    EXPECT_TRUE(m_dlg->OnCommand(ID_UNDO_LAST));
    EXPECT_TRUE(m_prompt->messages.back().text.contains(QStringLiteral("폴더 2개를 지웠습니다")))
        << m_prompt->messages.back().text.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), before);
}

} // namespace
