// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "app/FileListView.h"
#include "ops/DialogCodes.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>

namespace {

using Answer = ScriptedPrompt::InputAnswer;

class OrderingWindowTest : public MainWindowTest {
protected:
    // Files of 30, 10 and 20 bytes: "big", "small" and "mid", listed in path order.
    void AddSizedFiles() {
        // The three files are dropped in another order, but the list holds them in path order:
        // big, mid, small.
        m_tree.WriteFile(QStringLiteral("s/big"), QByteArray(30, 'b'));
        m_tree.WriteFile(QStringLiteral("s/small"), QByteArray(10, 's'));
        m_tree.WriteFile(QStringLiteral("s/mid"), QByteArray(20, 'm'));
        m_dlg->OnDropFiles({P("s/small"), P("s/mid"), P("s/big")});
    }

    // Reads the current-name column, which sorting reorders along with the rows.
    QStringList Names() {
        QStringList names;
        for (int row = 0; row < List().RowCount(); ++row)
            names << List().Text(row, COL_CURRENT);
        return names;
    }
};

TEST_F(OrderingWindowTest, SortDialogOffersEveryOrderAndSortsByTheChosenOne) {
    AddSizedFiles();
    ASSERT_EQ(Names(),
              (QStringList{QStringLiteral("big"), QStringLiteral("mid"), QStringLiteral("small")}));
    // The choices come in ascending and descending pairs, so index 5 is the second item of the
    // third pair, size descending. Path order already matches it, so the list stays as it was.
    m_prompt->inputAnswers = {Answer{IDOK, QString(), QString(), 5}}; // size, descending
    EXPECT_TRUE(m_dlg->OnCommand(ID_SORT_LIST));
    ASSERT_EQ(m_prompt->inputRequests.size(), 1u);
    const ScriptedPrompt::InputRequest& asked = m_prompt->inputRequests[0];
    EXPECT_EQ(asked.prompt, QStringLiteral("정렬 기준 설정"));
    EXPECT_EQ(asked.label1, QString());
    EXPECT_EQ(asked.label2, QString());
    EXPECT_EQ(asked.choices, (QStringList{QStringLiteral("파일 이름에 따라 오름차순"),
                                          QStringLiteral("파일 이름에 따라 내림차순"),
                                          QStringLiteral("전체경로에 따라 오름차순"),
                                          QStringLiteral("전체경로에 따라 내림차순"),
                                          QStringLiteral("파일 크기에 따라 오름차순"),
                                          QStringLiteral("파일 크기에 따라 내림차순"),
                                          QStringLiteral("수정한 시각에 따라 오름차순"),
                                          QStringLiteral("수정한 시각에 따라 내림차순"),
                                          QStringLiteral("만든 시각에 따라 오름차순"),
                                          QStringLiteral("만든 시각에 따라 내림차순"),
                                          QStringLiteral("이름 (자연순) 오름차순"),
                                          QStringLiteral("이름 (자연순) 내림차순")}));
    EXPECT_EQ(Names(),
              (QStringList{QStringLiteral("big"), QStringLiteral("mid"), QStringLiteral("small")}));

    m_prompt->inputAnswers = {Answer{IDOK, QString(), QString(), 4}}; // size, ascending
    // Index 4, size ascending, turns the order around to small, mid, big.
    m_dlg->OnCommand(ID_SORT_LIST);
    EXPECT_EQ(Names(),
              (QStringList{QStringLiteral("small"), QStringLiteral("mid"), QStringLiteral("big")}));
}

// After a natural sort, a click on the name column's header reverses the natural order; it
// does not fall back to the plain name order.
TEST_F(OrderingWindowTest, HeaderClickAfterANaturalSortKeepsItNatural) {
    // Plain name order would put file10 before file2; choice 10 sorts by number, giving file1,
    // file2, file10.
    for (const char* name : {"n/file2", "n/file10", "n/file1"})
        m_tree.WriteFile(QString::fromUtf8(name), name);
    m_dlg->OnDropFiles({P("n/file2"), P("n/file10"), P("n/file1")});
    m_prompt->inputAnswers = {Answer{IDOK, QString(), QString(), 10}}; // natural, ascending
    ASSERT_TRUE(m_dlg->OnCommand(ID_SORT_LIST));
    const QStringList natural = {QStringLiteral("file1"), QStringLiteral("file2"),
                                 QStringLiteral("file10")};
    ASSERT_EQ(Names(), natural);
    QHeaderView* header = m_dlg->ListView()->header();
    const auto click = [header] {
        // Clicks 5 pixels into the name column's section, halfway down the header.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(header->sectionViewportPosition(COL_CURRENT) + 5, header->height() / 2));
    };
    click();
    EXPECT_EQ(Names(), (QStringList{natural[2], natural[1], natural[0]}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // A second click sorts ascending again and is still natural, not plain.
    click();
    EXPECT_EQ(Names(), natural);
}

TEST_F(OrderingWindowTest, CancelOrNoChosenOrderLeavesTheListUnsorted) {
    AddSizedFiles();
    List().SetSelected(2, true);
    const QStringList before = Names();
    // A cancel and an OK with choice -1 both leave the order alone, even though each opened the
    // dialog.
    m_prompt->inputAnswers = {Answer{IDCANCEL, QString(), QString(), 4},
                              Answer{IDOK, QString(), QString(), -1}};
    m_dlg->OnCommand(ID_SORT_LIST);
    m_dlg->OnCommand(ID_SORT_LIST);
    EXPECT_EQ(m_prompt->inputRequests.size(), 2u);
    EXPECT_EQ(Names(), before);
    // The selection stays on row 2, so no sort ran.
    EXPECT_EQ(List().SelectedRows(), std::vector<int>{2});
    EXPECT_TRUE(m_prompt->messages.empty()) << "sorting shows no message";
}

TEST_F(OrderingWindowTest, CommaAndFullStopMoveTheSelectedRows) {
    AddThreeFiles();
    // Moving needs a selected row; row 2 is the last one, yet both moves become enabled, so the
    // enabling depends only on having a selection.
    EXPECT_FALSE(Enabled(ID_MOVE_UP)) << "nothing selected";
    List().SetSelected(2, true);
    List().SetFocused(2, true);
    // SetSelected and SetFocused change the list directly, so the command states are refreshed by
    // hand before they are checked.
    m_dlg->RefreshUiState();
    EXPECT_TRUE(Enabled(ID_MOVE_UP));
    EXPECT_TRUE(Enabled(ID_MOVE_DOWN));

    // Comma moves c.txt up from row 2 to row 1; after one more comma it is at row 0, and the third
    // comma changes nothing.
    QTest::keyClick(m_dlg->ListView(), Qt::Key_Comma);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt"),
                                    QStringLiteral("b.txt")}));
    QTest::keyClick(m_dlg->ListView(), Qt::Key_Comma);
    QTest::keyClick(m_dlg->ListView(), Qt::Key_Comma); // the first row: nothing moves
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("c.txt"), QStringLiteral("a.txt"),
                                    QStringLiteral("b.txt")}));
    EXPECT_EQ(List().SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(List().FocusedRow(), 0);

    // The move-down command and a full stop each move c.txt down one row, taking it back to row 2;
    // selection, focus and the view's current index all follow it.
    m_dlg->OnCommand(ID_MOVE_DOWN);
    QTest::keyClick(m_dlg->ListView(), Qt::Key_Period);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                    QStringLiteral("c.txt")}));
    EXPECT_EQ(List().SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(m_dlg->ListView()->currentIndex().row(), 2) << "the view's focus follows";
}

} // namespace
