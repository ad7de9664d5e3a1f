// SPDX-License-Identifier: GPL-3.0-or-later
// What a desktop user expects of the window: commands that follow the selection, F2, sorting
// by a column header, dragging rows, adding a folder, counts in the status line and the marks
// of problem rows.
#include "MainWindowFixture.h"

#include "app/FileListView.h"
#include "app/ProposalMarkDelegate.h"
#include "app/ProposalMarker.h"
#include "app/WindowTexts.h"
#include "list/Ordering.h"
#include "ops/DialogCodes.h"
#include "platform/GroupedCount.h"

#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QStyleOptionViewItem>

namespace {

QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

using Answer = ScriptedPrompt::InputAnswer;

class DesktopHabitsWindowTest : public MainWindowTest {
protected:
    QStringList Column(int column) {
        QStringList texts;
        for (int row = 0; row < List().RowCount(); ++row)
            texts << List().Text(row, column);
        return texts;
    }
    QStringList Names() { return Column(COL_CURRENT); }
    bool SelectionCommandsEnabled() {
        const bool rename = Enabled(ID_DIRECT_RENAME);
        EXPECT_EQ(Enabled(ID_MOVE_UP), rename);
        EXPECT_EQ(Enabled(ID_MOVE_DOWN), rename);
        QWidget* button = m_dlg->RightBar()->widgetForAction(m_dlg->Action(ID_DIRECT_RENAME));
        EXPECT_TRUE(button && button->isEnabled() == rename) << "the tool bar agrees";
        return rename;
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_dlg->ListView(), Qt::Key(key), modifiers);
    }
    // Drops the selected rows on the list at `point` (viewport coordinates) as the view does
    // at the end of a drag of its rows.
    void DropAt(const QPoint& point) {
        FileListView* view = m_dlg->ListView();
        emit view->RowsDropped(view->DropRowAt(point));
    }
    void AddFiles(const std::vector<std::pair<const char*, int>>& namesAndSizes) {
        QStringList paths;
        for (const auto& [name, size] : namesAndSizes) {
            m_tree.WriteFile(QString::fromUtf8(name), QByteArray(size, 'x'));
            paths << P(name);
        }
        m_dlg->OnDropFiles(paths);
    }
};

TEST_F(DesktopHabitsWindowTest, SelectionCommandsFollowEveryChangeOfTheSelection) {
    AddThreeFiles();
    EXPECT_FALSE(SelectionCommandsEnabled());
    m_dlg->ListView()->setFocus();

    // Keyboard: the arrow selects the row under the focus.
    Press(Qt::Key_Down);
    EXPECT_TRUE(SelectionCommandsEnabled()) << "after an arrow key";
    // Mouse: a Ctrl+click on the one selected row clears the selection.
    const int selected = List().NextSelected(-1);
    ASSERT_GE(selected, 0);
    const QRect rect = m_dlg->ListView()->visualRect(List().index(selected, COL_CURRENT));
    QTest::mouseClick(m_dlg->ListView()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      rect.center());
    EXPECT_FALSE(SelectionCommandsEnabled()) << "after a Ctrl+click";
    QTest::mouseClick(m_dlg->ListView()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_TRUE(SelectionCommandsEnabled()) << "after a click";
    // Code: the store's own selection calls.
    List().DeselectAll();
    EXPECT_FALSE(SelectionCommandsEnabled()) << "after DeselectAll";
    List().SetSelected(2, true);
    EXPECT_TRUE(SelectionCommandsEnabled()) << "after SetSelected";
    // Deleting the selected rows takes the selection with them.
    Press(Qt::Key_Delete);
    EXPECT_EQ(List().RowCount(), 2);
    EXPECT_FALSE(SelectionCommandsEnabled()) << "after Delete";
}

TEST_F(DesktopHabitsWindowTest, F2RenamesTheCurrentRow) {
    AddThreeFiles();
    List().SetFocused(1, true);
    List().SetSelected(1, true);
    m_prompt->inputAnswers = {Answer{IDOK, QStringLiteral("renamed.txt"), QString(), 0}};
    Press(Qt::Key_F2);
    ASSERT_EQ(m_prompt->inputRequests.size(), 1u);
    EXPECT_EQ(m_prompt->inputRequests[0].value1, QStringLiteral("b.txt"));
    EXPECT_EQ(List().Text(1, COL_NEW), QStringLiteral("renamed.txt"));

    // The current row counts also when other rows are selected and it is not.
    List().DeselectAll();
    List().SetSelected(0, true);
    List().SetFocused(2, true);
    m_prompt->inputAnswers = {Answer{IDOK, QStringLiteral("third.txt"), QString(), 0}};
    Press(Qt::Key_F2);
    EXPECT_EQ(List().Text(2, COL_NEW), QStringLiteral("third.txt"));
    EXPECT_EQ(List().Text(0, COL_NEW), QStringLiteral("a.txt"));
    EXPECT_TRUE(m_dlg->Action(ID_DIRECT_RENAME)->text().endsWith(QStringLiteral("\tF2")));
}

TEST_F(DesktopHabitsWindowTest, HeaderClickSortsAsTheSortDialogAndASecondClickReverses) {
    AddFiles({{"d/b.txt", 30}, {"d/C.txt", 10}, {"d/a.txt", 20}, {"d/e.txt", 10}});
    ASSERT_TRUE(m_dlg->OnCommand(ID_SHOW_SIZE));
    QHeaderView* header = m_dlg->ListView()->header();
    const auto click = [header](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };

    // Each header order is the dialog's order with the same key and direction, ties included.
    struct Case {
        int column;
        int clicks;
        int dialogChoice;
    };
    for (const Case& c : {Case{COL_CURRENT, 1, 0}, Case{COL_CURRENT, 2, 1}, Case{COL_SIZE, 1, 4},
                          Case{COL_SIZE, 2, 5}}) {
        // The dialog's order from the present order, then the present order back, which
        // leaves the header's order.
        const QStringList before = Names();
        m_prompt->inputAnswers = {Answer{IDOK, QString(), QString(), c.dialogChoice}};
        ASSERT_TRUE(m_dlg->OnCommand(ID_SORT_LIST));
        const QStringList byDialog = Names();
        ASSERT_TRUE(List().ReorderRows([&] {
            std::vector<int> order;
            for (const QString& name : before)
                order.push_back(int(Names().indexOf(name)));
            return order;
        }()));
        for (int i = 0; i < c.clicks; ++i)
            click(c.column);
        EXPECT_EQ(Names(), byDialog) << c.column << " x" << c.clicks;
        EXPECT_EQ(m_dlg->ListView()->SortIndicatorColumn(), c.column);
        EXPECT_EQ(header->sortIndicatorOrder(),
                  c.clicks == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
    }

    // The proposed name and the folder, which the dialog has no order for, sort by their texts.
    List().SetText(0, COL_NEW, QStringLiteral("z"));
    List().SetText(1, COL_NEW, QStringLiteral("m"));
    List().SetText(2, COL_NEW, QStringLiteral("A"));
    List().SetText(3, COL_NEW, QStringLiteral("b"));
    click(COL_NEW);
    EXPECT_EQ(Column(COL_NEW), Texts({"A", "b", "m", "z"}));

    // Rows added later are not in the header's order: the arrow goes.
    m_tree.WriteFile(QStringLiteral("d/0.txt"), "0");
    m_dlg->OnDropFiles({P("d/0.txt")});
    EXPECT_EQ(m_dlg->ListView()->SortIndicatorColumn(), -1);
}

TEST_F(DesktopHabitsWindowTest, DraggedRowsMoveAsABlockToTheDropLine) {
    AddFiles({{"d/0", 1}, {"d/1", 1}, {"d/2", 1}, {"d/3", 1}, {"d/4", 1}, {"d/5", 1}});
    FileListView* view = m_dlg->ListView();
    const auto rowRect = [&](int row) { return view->visualRect(List().index(row, 0)); };
    List().SetSelected(1, true);
    List().SetSelected(3, true);
    List().SetFocused(3, true);

    // Below the middle of row 4: after it.
    DropAt(QPoint(5, rowRect(4).bottom() - 1));
    EXPECT_EQ(Names(), Texts({"0", "2", "4", "1", "3", "5"}));
    EXPECT_EQ(List().SelectedRows(), (std::vector<int>{3, 4}));
    EXPECT_EQ(List().FocusedRow(), 4) << "the focus travels with its row";

    // Above the middle of the first row: to the top; below every row: to the end.
    DropAt(QPoint(5, rowRect(0).top() + 1));
    EXPECT_EQ(Names(), Texts({"1", "3", "0", "2", "4", "5"}));
    DropAt(QPoint(5, view->viewport()->height() - 2));
    EXPECT_EQ(Names(), Texts({"0", "2", "4", "5", "1", "3"}));

    // Only the view's own drag is a drag of rows: files from elsewhere are left to the window.
    std::unique_ptr<QMimeData> rows(FileListView::RowsMimeData());
    EXPECT_TRUE(FileListView::IsRowsDrag(rows.get()));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(P("d/0"))});
    EXPECT_FALSE(FileListView::IsRowsDrag(&files));
    QMimeData forged;
    forged.setData(QStringLiteral("application/x-brevolium-rows"), "another process");
    EXPECT_FALSE(FileListView::IsRowsDrag(&forged));
}

TEST_F(DesktopHabitsWindowTest, AddFolderAsksTheFolderQuestionAsADrop) {
    for (const char* name : {"f/x.txt", "f/sub/y.txt"})
        m_tree.WriteFile(QString::fromUtf8(name), name);
    EXPECT_TRUE(Enabled(ID_ADD_FOLDER));
    // Cancelled: nothing.
    ASSERT_TRUE(m_dlg->OnCommand(ID_ADD_FOLDER));
    EXPECT_EQ(List().RowCount(), 0);
    // No to the folder question: the files beneath it.
    m_prompt->folderDialogAnswers = {P("f")};
    m_prompt->messageAnswers = {IDNO};
    m_prompt->messages.clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(m_dlg->ListView(), &press);
    QCoreApplication::sendEvent(m_dlg->ListView(), &release);
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    EXPECT_EQ(m_prompt->messages[0].caption, P("f")) << "the question names the folder";
    EXPECT_EQ(List().RowCount(), 2);
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("2 개"));
}

TEST(CountStatusText, CountsGroupedWithProblemsAfterThem) {
    // The Korean grouping, which the C locale takes too.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    EXPECT_EQ(CountStatusText(0, 0), QStringLiteral("0 개"));
    EXPECT_EQ(CountStatusText(1, 0), QStringLiteral("1 개"));
    EXPECT_EQ(CountStatusText(200000, 0), QStringLiteral("200,000 개"));
    EXPECT_EQ(CountStatusText(3, 2), QStringLiteral("3 개, 문제 2 개"));
    EXPECT_EQ(CountStatusText(1234567, 1000), QStringLiteral("1,234,567 개, 문제 1,000 개"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GroupedCount(200000), QStringLiteral("200.000"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(GroupedCount(200000), QStringLiteral("200,000"));
    QLocale::setDefault(saved);
}

TEST_F(DesktopHabitsWindowTest, StatusLineCountsWithSeparatorsAfterClearAndPass) {
    AddThreeFiles();
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("3 개"));
    EXPECT_EQ(GroupedCount(200000).size(), 7) << "grouped by thousands";
    ASSERT_TRUE(m_dlg->OnCommand(ID_CLEAR_LIST));
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("0 개"));

    AddThreeFiles();
    m_prompt->inputAnswers = {Answer{IDOK, QStringLiteral("new_"), QString(), 0}};
    ASSERT_TRUE(m_dlg->OnCommand(ID_ADD_PREFIX));
    m_prompt->messageAnswers = {IDOK, IDOK};
    ASSERT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    EXPECT_TRUE(QFileInfo::exists(P("d/new_a.txt")));
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("3 개")) << "the count after a pass";
}

TEST_F(DesktopHabitsWindowTest, DuplicateNamesTheOtherRowAndASelectedProblemRowKeepsItsMark) {
    AddThreeFiles();
    List().SetText(0, COL_NEW, QStringLiteral("same.txt"));
    List().SetText(2, COL_NEW, QStringLiteral("same.txt"));
    m_dlg->Marker().CheckNow();
    auto* delegate = qobject_cast<ProposalMarkDelegate*>(m_dlg->ListView()->itemDelegate());
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->ToolTipAt(List().index(0, COL_NEW)),
              QStringLiteral("3번째 행과 대상 경로가 같습니다."));
    EXPECT_EQ(delegate->ToolTipAt(List().index(2, COL_NEW)),
              QStringLiteral("1번째 행과 대상 경로가 같습니다."));

    List().SetSelected(0, true);
    QStyleOptionViewItem option;
    option.initFrom(m_dlg->ListView());
    option.state |= QStyle::State_Selected;
    delegate->initStyleOption(&option, List().index(0, COL_CURRENT));
    const QColor problem = ProposalMarkDelegate::ProblemColor(m_dlg->ListView()->palette());
    EXPECT_EQ(option.palette.color(QPalette::Highlight), problem)
        << "the selection of a problem row is drawn in the problem colour";
    EXPECT_NE(option.palette.color(QPalette::HighlightedText), problem);
}

} // namespace
