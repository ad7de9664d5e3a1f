// SPDX-License-Identifier: GPL-3.0-or-later
// The marks of the list's rows while the proposal is edited: problems with their reasons, rows
// that will move, the count of problems in the status line.
#include "MainWindowFixture.h"

#include "app/CInputDlg.h"
#include "app/FileListView.h"
#include "app/ProposalMarkDelegate.h"
#include "app/ProposalMarker.h"
#include "ops/DialogCodes.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionViewItem>

namespace {

using Answer = ScriptedPrompt::InputAnswer;

class ProposalMarksWindowTest : public MainWindowTest {
protected:
    ProposalMarker& Marker() { return m_dlg->Marker(); }

    int RowOf(const char* currentName) {
        for (int row = 0; row < List().RowCount(); ++row)
            if (List().Text(row, COL_CURRENT) == QString::fromUtf8(currentName))
                return row;
        return -1;
    }

    // Edits a row's new name as the user does: selects it, then the direct edit's dialog.
    void EditName(const char* currentName, const char* newName) {
        List().DeselectAll();
        List().SetSelected(RowOf(currentName), true);
        m_prompt->inputAnswers.push_back(Answer{IDOK, QString::fromUtf8(newName), QString(), 0});
        ASSERT_TRUE(m_dlg->OnCommand(ID_DIRECT_RENAME));
    }

    // The new-name cell of a row as the list draws it.
    QStyleOptionViewItem Look(const char* currentName) {
        QStyleOptionViewItem option;
        option.initFrom(m_dlg->ListView());
        Delegate().initStyleOption(&option, List().index(RowOf(currentName), COL_NEW));
        return option;
    }
    bool DrawnAsProblem(const char* currentName) {
        const QStyleOptionViewItem option = Look(currentName);
        const bool red = option.palette.color(QPalette::Text) ==
                         ProposalMarkDelegate::ProblemColor(m_dlg->ListView()->palette());
        EXPECT_EQ(red, !option.icon.isNull()) << currentName << ": the colour and the icon agree";
        return red;
    }
    bool DrawnAsMoving(const char* currentName) { return Look(currentName).font.bold(); }
    QString ToolTip(const char* currentName) {
        return Delegate().ToolTipAt(List().index(RowOf(currentName), COL_NEW));
    }
    QString Status() const { return m_dlg->StatusLine()->text(); }

    ProposalMarkDelegate& Delegate() {
        return *qobject_cast<ProposalMarkDelegate*>(m_dlg->ListView()->itemDelegate());
    }
    // Lets the window run until the disk's answer for the rows as they are now is marked.
    bool WaitForDiskCheck() {
        return QTest::qWaitFor([this] { return !Marker().IsDiskCheckPending(); }, 10000);
    }
};

TEST_F(ProposalMarksWindowTest, DuplicateTargetIsMarkedAtOnceAndTheFixClearsIt) {
    AddThreeFiles();
    EXPECT_EQ(Status(), QStringLiteral("3 개"));
    EditName("a.txt", "same.txt");
    EditName("c.txt", "same.txt");
    // The list's own check needs no disk: it is done as soon as the window is idle.
    QCoreApplication::processEvents();
    for (const auto& [name, other] : {std::pair{"a.txt", "3"}, std::pair{"c.txt", "1"}}) {
        EXPECT_TRUE(DrawnAsProblem(name)) << name;
        // The reason names the row that holds the same target.
        EXPECT_EQ(ToolTip(name),
                  QString::fromUtf8(other) + QStringLiteral("번째 행과 대상 경로가 같습니다."))
            << name;
    }
    EXPECT_FALSE(DrawnAsProblem("b.txt"));
    EXPECT_FALSE(DrawnAsMoving("b.txt")) << "an unchanged row looks as it always did";
    EXPECT_EQ(ToolTip("b.txt"), QString());
    EXPECT_EQ(Status(), QStringLiteral("3 개, 문제 2 개"));

    EditName("c.txt", "other.txt");
    QCoreApplication::processEvents();
    for (const char* name : {"a.txt", "c.txt"}) {
        EXPECT_FALSE(DrawnAsProblem(name)) << name;
        EXPECT_TRUE(DrawnAsMoving(name)) << name;
        EXPECT_EQ(ToolTip(name), QString()) << name;
    }
    EXPECT_EQ(Status(), QStringLiteral("3 개"));
    ASSERT_TRUE(WaitForDiskCheck());
    EXPECT_EQ(Status(), QStringLiteral("3 개"));
}

TEST_F(ProposalMarksWindowTest, ExistingTargetOnDiskIsMarkedOnceTheDiskCheckEnds) {
    AddThreeFiles();
    m_tree.WriteFile(QStringLiteral("d/taken.txt"), "not in the list");
    EditName("a.txt", "taken.txt");
    EditName("b.txt", "free.txt");
    ASSERT_TRUE(WaitForDiskCheck());
    EXPECT_TRUE(DrawnAsProblem("a.txt"));
    EXPECT_EQ(ToolTip("a.txt"), QStringLiteral("대상 경로에 이미 파일이 있습니다."));
    EXPECT_FALSE(DrawnAsProblem("b.txt"));
    EXPECT_TRUE(DrawnAsMoving("b.txt"));
    EXPECT_EQ(Status(), QStringLiteral("3 개, 문제 1 개"));

    // The marks follow their rows when the rows move in the list.
    List().DeselectAll();
    List().SetSelected(RowOf("a.txt"), true);
    m_dlg->MoveRowsDown();
    ASSERT_TRUE(WaitForDiskCheck());
    EXPECT_TRUE(DrawnAsProblem("a.txt"));
    EXPECT_FALSE(DrawnAsProblem("b.txt"));

    // Putting the names back leaves nothing to move and nothing wrong.
    ASSERT_TRUE(m_dlg->OnCommand(ID_RESET_NAMES));
    ASSERT_TRUE(WaitForDiskCheck());
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        EXPECT_FALSE(DrawnAsProblem(name)) << name;
        EXPECT_FALSE(DrawnAsMoving(name)) << name;
    }
    EXPECT_EQ(Status(), QStringLiteral("3 개"));
}

TEST_F(ProposalMarksWindowTest, DiskAnswerForAnEarlierProposalIsDropped) {
    AddThreeFiles();
    m_tree.WriteFile(QStringLiteral("d/taken.txt"), "not in the list");
    const int row = RowOf("a.txt");
    List().SetText(row, COL_NEW, QStringLiteral("taken.txt"));
    Marker().CheckNow();
    Marker().WaitForWorker(); // the answer "taken" waits in the window's queue
    List().SetText(row, COL_NEW, QStringLiteral("free.txt"));
    QCoreApplication::sendPostedEvents(&Marker(), QEvent::MetaCall);
    EXPECT_FALSE(DrawnAsProblem("a.txt")) << ToolTip("a.txt").toStdString();
    EXPECT_TRUE(Marker().IsDiskCheckPending()) << "the rows as they are now are not checked yet";

    ASSERT_TRUE(WaitForDiskCheck());
    EXPECT_FALSE(DrawnAsProblem("a.txt"));
    EXPECT_TRUE(DrawnAsMoving("a.txt"));
    EXPECT_EQ(Status(), QStringLiteral("3 개"));
}

} // namespace

namespace {

TEST_F(ProposalMarksWindowTest, RegexLimitIsMarkedWhileTypingAndAfterOk) {
    const QString stuck = QString(30, u'a') + QStringLiteral("!X.txt");
    m_tree.WriteFile(QStringLiteral("d/") + stuck, "stuck");
    m_tree.WriteFile(QStringLiteral("d/X.txt"), "free");
    m_dlg->OnDropFiles({P("d/X.txt"), m_tree.Path(QStringLiteral("d/") + stuck)});
    const QByteArray stuckName = stuck.toUtf8();
    QString whileOpen;
    m_prompt->onInputDialog = [&](CInputDlg& dialog) {
        dialog.Prepare();
        // The preview runs the pattern as typed; the marks follow once the window is idle.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("edit1004")),
                         QStringLiteral("(a+)+b|X"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("edit1005")),
                         QStringLiteral("Y"));
        (void)QTest::qWaitFor([&] { return DrawnAsProblem(stuckName.constData()); }, 3000);
        whileOpen = ToolTip(stuckName.constData());
    };
    m_prompt->inputAnswers = {Answer{IDOK, QStringLiteral("(a+)+b|X"), QStringLiteral("Y"), 0}};
    ASSERT_TRUE(m_dlg->OnCommand(ID_REPLACE_REGEX));
    EXPECT_EQ(whileOpen, QStringLiteral("정규식 검사 한도를 넘었습니다."));
    QCoreApplication::processEvents();
    EXPECT_TRUE(DrawnAsProblem(stuckName.constData()));
    EXPECT_EQ(ToolTip(stuckName.constData()), QStringLiteral("정규식 검사 한도를 넘었습니다."));
    EXPECT_EQ(List().Text(RowOf("X.txt"), COL_NEW), QStringLiteral("Y.txt"));
    EXPECT_EQ(Status(), QStringLiteral("2 개, 문제 1 개"));

    // Putting the names back clears the mark.
    ASSERT_TRUE(m_dlg->OnCommand(ID_RESET_NAMES));
    QCoreApplication::processEvents();
    EXPECT_FALSE(DrawnAsProblem(stuckName.constData()));
    EXPECT_EQ(Status(), QStringLiteral("2 개"));
}

} // namespace
