// SPDX-License-Identifier: GPL-3.0-or-later
// Long work in the window: progress in the status line and stopping it from the window.
#include "MainWindowFixture.h"

#include "app/FileListView.h"
#include "ops/DialogCodes.h"
#include "platform/GroupedCount.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class WorkProgressWindowTest : public MainWindowTest {
protected:
    // 20 folders of 1,000 files under "big".
    void WriteBigTree() {
        for (int f = 0; f < 20; ++f)
            for (int i = 0; i < 1000; ++i)
                m_tree.WriteFile(
                    QStringLiteral("big/f%1/%2.txt").arg(f, 2, 10, QChar(u'0')).arg(i));
    }

    // Drops "big", answering the folder question with No (expand it).
    void DropBigTree() {
        m_prompt->messageAnswers = {IDNO};
        m_dlg->OnDropFiles({P("big")});
    }
};

TEST_F(WorkProgressWindowTest, GatheringShowsProgressAndStopsWithNothingAdded) {
    WriteBigTree();
    AddThreeFiles();

    // The ways to stop: the cancel button, Esc, and the close box (which closes afterwards).
    enum class Stop { Button, Esc, CloseBox };
    for (Stop stop : {Stop::Button, Stop::Esc, Stop::CloseBox}) {
        m_prompt->progressTexts.clear();
        bool idleWhileWorking = false;
        m_prompt->onProgress = [&](const QString&) {
            idleWhileWorking = m_dlg->StopButton()->isVisible() &&
                               !m_dlg->ListView()->isEnabled() && !m_dlg->LeftBar()->isEnabled();
            if (stop == Stop::Button)
                QTest::mouseClick(m_dlg->StopButton(), Qt::LeftButton);
            else if (stop == Stop::Esc)
                QTest::keyClick(m_dlg->StopButton(), Qt::Key_Escape);
            else
                m_dlg->close();
            return true;
        };
        DropBigTree();
        EXPECT_TRUE(idleWhileWorking) << int(stop);
        ASSERT_EQ(m_prompt->progressTexts.size(), 1) << "the first report stops the work";
        EXPECT_TRUE(QRegularExpression(QStringLiteral(u"^처리중\\.\\.\\. \\d{1,3}(,\\d{3})*$"))
                        .match(m_prompt->progressTexts[0])
                        .hasMatch())
            << m_prompt->progressTexts[0].toStdString();
        EXPECT_EQ(List().RowCount(), 3) << int(stop);
        EXPECT_FALSE(m_dlg->IsWorking());
        EXPECT_TRUE(m_dlg->StopButton()->isHidden());
        EXPECT_TRUE(m_dlg->ListView()->isEnabled());
        if (stop == Stop::CloseBox)
            break;
        EXPECT_TRUE(m_dlg->isVisible()) << "Esc during work does not close the window";
        EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("3 개"));

        if (stop == Stop::Esc) {
            // Left to run, the same gathering reports rising counts and adds every file.
            m_prompt->progressTexts.clear();
            m_prompt->onProgress = nullptr;
            DropBigTree();
            EXPECT_EQ(List().RowCount(), 20003);
            ASSERT_GE(m_prompt->progressTexts.size(), 1);
            qint64 last = -1;
            for (const QString& text : m_prompt->progressTexts) {
                QString digits = text.mid(text.lastIndexOf(u' ') + 1);
                digits.remove(u',');
                const qint64 count = digits.toLongLong();
                EXPECT_GE(count, last) << text.toStdString();
                EXPECT_LE(count, 20000);
                last = count;
            }
            EXPECT_EQ(m_dlg->StatusLine()->text(), GroupedCount(20003) + QStringLiteral(" 개"));
            EXPECT_TRUE(m_dlg->StopButton()->isHidden());
            EXPECT_TRUE(m_dlg->LeftBar()->isEnabled());
            m_dlg->ClearList();
            AddThreeFiles();
        }
    }
    // The close box used during the work closes the window once the work has ended.
    QTest::qWait(0);
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(List().RowCount(), 0);
}

TEST_F(WorkProgressWindowTest, StoppedPassReportsWhatMovedAndWhatDidNot) {
    for (int i = 0; i < 5; ++i)
        m_tree.WriteFile(QStringLiteral("p/%1.txt").arg(i), "x");
    m_dlg->OnDropFiles({P("p/0.txt"), P("p/1.txt"), P("p/2.txt"), P("p/3.txt"), P("p/4.txt")});
    for (int row = 0; row < 5; ++row)
        List().SetText(row, COL_NEW, QStringLiteral("x_%1.txt").arg(row));
    m_prompt->messages.clear();
    bool idleWhileWorking = false;
    m_prompt->onProgress = [&](const QString&) {
        idleWhileWorking = m_dlg->StopButton()->isVisible() && !m_dlg->ListView()->isEnabled();
        QTest::mouseClick(m_dlg->StopButton(), Qt::LeftButton);
        return true;
    };
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    EXPECT_TRUE(idleWhileWorking);
    ASSERT_EQ(m_prompt->progressTexts.size(), 1);
    EXPECT_EQ(m_prompt->progressTexts[0], QStringLiteral(u"변경 중... 1 / 5"));
    // The move under way when the stop came finished; the others were not tried, and the
    // closing message names each of them.
    int moved = 0;
    for (int i = 0; i < 5; ++i) {
        const bool old = m_tree.Exists(QStringLiteral("p/%1.txt").arg(i));
        const bool renamed = m_tree.Exists(QStringLiteral("p/x_%1.txt").arg(i));
        EXPECT_NE(old, renamed) << i;
        moved += renamed ? 1 : 0;
    }
    EXPECT_EQ(moved, 1);
    ASSERT_EQ(m_prompt->messages.size(), 2u); // the question, then the report
    EXPECT_EQ(m_prompt->messages[1].text.count(QStringLiteral(u"변경 실패.")), 4)
        << m_prompt->messages[1].text.toStdString();
    EXPECT_TRUE(m_dlg->StopButton()->isHidden());
    EXPECT_TRUE(m_dlg->ListView()->isEnabled());
}

} // namespace
