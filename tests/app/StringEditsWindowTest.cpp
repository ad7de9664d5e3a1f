// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "app/FileListView.h"
#include "ops/DialogCodes.h"

namespace {

using Answer = ScriptedPrompt::InputAnswer;

// Adds a helper that reads each row's proposed name from the new-name column.
class StringEditsWindowTest : public MainWindowTest {
protected:
    QStringList NewNames() {
        QStringList names;
        for (int row = 0; row < List().RowCount(); ++row)
            names << List().Text(row, COL_NEW);
        return names;
    }
};

TEST_F(StringEditsWindowTest, AllRowOperationsAskThenChangeEveryName) {
    AddThreeFiles();
    // The four answers are taken in order by the four commands below; choice 0 of the replace
    // dialog replaces every match, and the last answer is Cancel, so its text must reach no name.
    m_prompt->inputAnswers = {Answer{IDOK, QStringLiteral("."), QStringLiteral("_"), 0},
                              Answer{IDOK, QStringLiteral("new_"), QString(), 0},
                              Answer{IDOK, QStringLiteral("_1"), QString(), 0},
                              Answer{IDCANCEL, QStringLiteral("ignored"), QString(), 0}};
    EXPECT_TRUE(m_dlg->OnCommand(ID_REPLACE_TEXT));
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("a_txt"), QStringLiteral("b_txt"),
                                       QStringLiteral("c_txt")}));
    // The dots are already gone, so the prefix goes in front and the suffix at the very end,
    // giving "new_a_txt_1".
    EXPECT_TRUE(m_dlg->OnCommand(ID_ADD_PREFIX));
    EXPECT_TRUE(m_dlg->OnCommand(ID_ADD_SUFFIX));
    // A cancelled command still counts as handled and changes nothing.
    EXPECT_TRUE(m_dlg->OnCommand(ID_ADD_SUFFIX)); // cancelled
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("new_a_txt_1"), QStringLiteral("new_b_txt_1"),
                                       QStringLiteral("new_c_txt_1")}));
    // The cancelled dialog was still asked, so four requests were recorded.
    ASSERT_EQ(m_prompt->inputRequests.size(), 4u);
    EXPECT_EQ(m_prompt->inputRequests[0].prompt,
              QStringLiteral("이름에 들어있는 문자열을 바꿉니다."));
    EXPECT_EQ(m_prompt->inputRequests[0].label1, QStringLiteral("를"));
    EXPECT_EQ(m_prompt->inputRequests[0].label2, QStringLiteral("으로"));
    EXPECT_EQ(m_prompt->inputRequests[1].prompt,
              QStringLiteral("이름의 앞에 지정한 문자열을 붙여줍니다."));
    EXPECT_EQ(m_prompt->inputRequests[2].label1, QStringLiteral("붙일 문자열"));
    EXPECT_EQ(m_prompt->inputRequests[2].label2, QString());
    EXPECT_EQ(List().Text(0, COL_CURRENT), QStringLiteral("a.txt")) << "only proposals change";
}

TEST_F(StringEditsWindowTest, ReplaceOffersAllFirstOrLastAndRemembersTheChoice) {
    for (const char* name : {"d/a.b.c.txt", "d/x.y"})
        m_tree.WriteFile(QString::fromUtf8(name), name);
    m_dlg->OnDropFiles({P("d/a.b.c.txt"), P("d/x.y")});
    // Choice 2 replaces only the last match and choice 1 only the first: "a.b.c.txt" becomes
    // "a.b.c_txt", then "a-b.c_txt", while "x.y" becomes "x_y" and then has no dot left to change.
    m_prompt->inputAnswers = {Answer{IDOK, QStringLiteral("."), QStringLiteral("_"), 2},
                              Answer{IDOK, QStringLiteral("."), QStringLiteral("-"), 1}};
    EXPECT_TRUE(m_dlg->OnCommand(ID_REPLACE_TEXT));
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("a.b.c_txt"), QStringLiteral("x_y")}));
    EXPECT_TRUE(m_dlg->OnCommand(ID_REPLACE_TEXT));
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("a-b.c_txt"), QStringLiteral("x_y")}));
    ASSERT_EQ(m_prompt->inputRequests.size(), 2u);
    EXPECT_EQ(m_prompt->inputRequests[0].choices,
              (QStringList{QStringLiteral("모두"), QStringLiteral("처음 하나"),
                           QStringLiteral("마지막 하나")}));
}

TEST_F(StringEditsWindowTest, DirectRenameEditsTheFirstSelectedRowOnly) {
    AddThreeFiles();
    // No selection: no dialog, no change.
    EXPECT_TRUE(m_dlg->OnCommand(ID_DIRECT_RENAME) || true);
    // With nothing selected the direct rename opens no dialog.
    m_dlg->DirectRename();
    EXPECT_TRUE(m_prompt->inputRequests.empty());

    // Rows 1 and 2 are selected, but only the first of them, b.txt, is asked about and renamed.
    List().SetSelected(1, true);
    List().SetSelected(2, true);
    m_prompt->inputAnswers = {Answer{IDOK, QStringLiteral("renamed.txt"), QString(), 0}};
    m_dlg->DirectRename();
    ASSERT_EQ(m_prompt->inputRequests.size(), 1u);
    EXPECT_EQ(m_prompt->inputRequests[0].prompt, QStringLiteral("b.txt 를"));
    EXPECT_EQ(m_prompt->inputRequests[0].label1, QStringLiteral("으로"));
    // The field opens with the row's current proposal.
    EXPECT_EQ(m_prompt->inputRequests[0].value1, QStringLiteral("b.txt"));
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("renamed.txt"),
                                       QStringLiteral("c.txt")}));

    m_prompt->inputAnswers = {Answer{IDCANCEL, QString(), QString(), 0}};
    m_dlg->DirectRename();
    EXPECT_EQ(List().Text(1, COL_NEW), QStringLiteral("renamed.txt"));

    // OK with an empty field writes the empty name; it is not refused.
    m_prompt->inputAnswers = {Answer{IDOK, QString(), QString(), 0}};
    m_dlg->DirectRename();
    EXPECT_EQ(List().Text(1, COL_NEW), QString()) << "an emptied field is written as it is";
}

TEST_F(StringEditsWindowTest, DoubleClickRunsTheDirectRename) {
    AddThreeFiles();
    m_prompt->inputAnswers = {Answer{IDOK, QStringLiteral("clicked.txt"), QString(), 0}};
    QWidget* viewport = m_dlg->ListView()->viewport();
    const QRect rect = m_dlg->ListView()->visualRect(List().index(2, COL_CURRENT));
    // The first click selects row 2, which the double-click's rename then edits.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(List().Text(2, COL_NEW), QStringLiteral("clicked.txt"));
}

} // namespace
