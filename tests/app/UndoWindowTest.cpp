// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "ops/DialogCodes.h"
#include "platform/FileMove.h"
#include "rename/Journal.h"
#include "rename/JournalFolder.h"
#include "rename/JournalReader.h"

#include <QMenuBar>
#include <sys/stat.h>

namespace {

QString S(const char* text) {
    return QString::fromUtf8(text);
}

class UndoWindowTest : public MainWindowTest {
protected:
    QString Folder() const { return JournalFolder(); }
};

TEST_F(UndoWindowTest, UndoStandsInTheEditMenuAndRestoresNamesOnDiskAndInTheRows) {
    const QList<QAction*> edit = m_dlg->MenuBar()->actions()[1]->menu()->actions();
    ASSERT_GE(edit.size(), 2);
    EXPECT_EQ(edit[0], m_dlg->Action(ID_UNDO_LAST));
    EXPECT_EQ(edit[0]->text(), S("마지막 변경 되돌리기"));
    EXPECT_TRUE(Folder().startsWith(m_state.path()));
    EXPECT_FALSE(Enabled(ID_UNDO_LAST)) << "no journal yet";

    AddThreeFiles();
    const auto before = m_tree.Snapshot();
    List().SetText(0, COL_NEW, S("x.txt"));
    List().SetText(2, COL_NEW, S("z.txt"));
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    ASSERT_EQ(List().Text(0, COL_CURRENT), S("x.txt"));
    EXPECT_TRUE(Enabled(ID_UNDO_LAST));

    m_prompt->messages.clear();
    m_prompt->messageAnswers = {IDOK};
    EXPECT_TRUE(m_dlg->OnCommand(ID_UNDO_LAST));
    ASSERT_EQ(m_prompt->messages.size(), 2u);
    EXPECT_EQ(m_prompt->messages[0].text, S("마지막 변경을 되돌리시겠습니까?"));
    EXPECT_EQ(m_prompt->messages[1].text, S("이름 2개를 되돌렸습니다."));
    EXPECT_EQ(m_tree.Snapshot(), before);
    const char* names[] = {"a.txt", "b.txt", "c.txt"};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(List().ItemData(row)->path, P("d/") + S(names[row]));
        EXPECT_EQ(List().Text(row, COL_CURRENT), S(names[row]));
        EXPECT_EQ(List().Text(row, COL_NEW), S(names[row]));
    }

    // Cancel at the question moves nothing.
    const auto undone = m_tree.Snapshot();
    m_prompt->messages.clear();
    m_prompt->messageAnswers = {IDCANCEL};
    EXPECT_TRUE(m_dlg->OnCommand(ID_UNDO_LAST));
    EXPECT_EQ(m_prompt->messages.size(), 1u);
    EXPECT_EQ(m_tree.Snapshot(), undone);
}

TEST_F(UndoWindowTest, StartUpOffersToUndoAPassThatDidNotEndAndAsksOnlyOnce) {
    struct Case {
        int answer;
        bool undone;
    } const cases[] = {{IDYES, true}, {IDNO, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TempTree tree;
        const QString a = tree.WriteFile(S("a"), "a");
        const QString b = tree.WriteFile(S("b"), "b");
        const auto before = tree.Snapshot();
        std::vector<PlannedMove> moves;
        for (const QString& path : {a, b}) {
            struct stat st {};
            ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &st), 0);
            moves.push_back({0, path, path + S("2"), st.st_dev, st.st_ino, false});
        }
        {
            Journal journal(Folder());
            QString error;
            ASSERT_TRUE(journal.BeginPass(moves, error));
            ASSERT_TRUE(MoveWithoutReplacing(a, a + S("2")).ok);
            // The process dies here: no record of the move, no end.
        }
        m_prompt->messages.clear();
        m_prompt->messageAnswers = {c.answer};
        m_dlg->OfferUndoOfUnfinishedPass();
        ASSERT_FALSE(m_prompt->messages.empty());
        const QString& question = m_prompt->messages[0].text;
        EXPECT_TRUE(question.startsWith(S("끝나지 않은 변경이 있습니다.\n")));
        EXPECT_TRUE(question.contains(S("기록된 이름: 0/2개\n폴더: ") + tree.Root()));
        EXPECT_TRUE(question.endsWith(S("되돌리시겠습니까?")));
        EXPECT_EQ(m_prompt->messages[0].style & 0x0F, MB_YESNO);
        if (c.undone) {
            ASSERT_EQ(m_prompt->messages.size(), 2u);
            EXPECT_EQ(m_prompt->messages[1].text, S("이름 1개를 되돌렸습니다."));
            EXPECT_EQ(tree.Snapshot(), before);
        } else {
            EXPECT_EQ(m_prompt->messages.size(), 1u);
            EXPECT_TRUE(tree.Exists(S("a2"))) << "a question, nothing automatic";
        }
        m_prompt->messages.clear();
        m_dlg->OfferUndoOfUnfinishedPass();
        EXPECT_TRUE(m_prompt->messages.empty()) << "asked once";
    }
}

} // namespace
