// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "app/FileListView.h"
#include "ops/DialogCodes.h"

#include <QLabel>
#include <QMenuBar>

namespace {

// Returns true only when the bar holds a button for the action and that button is enabled, so an
// action that has no button on this bar counts as disabled.
bool ButtonEnabled(QToolBar* bar, QAction* action) {
    QWidget* button = bar->widgetForAction(action);
    return button && button->isEnabled();
}

// A fresh window has no rows, an empty status line and its plain title. Every command whose table
// entry is not Enabling::Always must start disabled, both as an action and as its button on
// whichever bar the table names.
TEST_F(MainWindowTest, StartsEmptyWithListCommandsDisabled) {
    EXPECT_EQ(List().RowCount(), 0);
    EXPECT_EQ(m_dlg->StatusLine()->text(), QString());
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Brevolium"));
    for (int column = 0; column < kColumnCount; ++column) {
        // Columns from COL_PATH onward are the optional ones: each must be hidden with width 0,
        // and each column before them must be shown with a nonzero width.
        const bool optional = column >= COL_PATH;
        EXPECT_EQ(List().ColumnWidth(column) == 0, optional) << column;
        EXPECT_EQ(m_dlg->ListView()->isColumnHidden(column), optional) << column;
    }
    EXPECT_EQ(List().ColumnWidth(COL_CURRENT), 150);
    EXPECT_EQ(List().ColumnWidth(COL_FOLDER), 100);
    // Walks the whole command table, so a new command with a rule other than Always is checked
    // without editing this test.
    for (const CommandInfo& command : Commands()) {
        if (command.enabling == Enabling::Always)
            continue;
        EXPECT_FALSE(Enabled(command.id)) << command.id;
        if (command.toolBar != ToolBarSide::None) {
            QToolBar* bar =
                command.toolBar == ToolBarSide::Left ? m_dlg->LeftBar() : m_dlg->RightBar();
            EXPECT_FALSE(ButtonEnabled(bar, m_dlg->Action(command.id))) << command.id;
        }
    }
    // These commands are checked by id to be enabled while the list is empty.
    for (int id : {ID_ADD_FILES, ID_LOAD_PATHS, ID_SHOW_PATH, ID_SHOW_CREATED, ID_VERSION,
                   ID_CANCEL_COMMAND})
        EXPECT_TRUE(Enabled(id)) << id;
}

// Checks the menu and bar layout against fixed positions and counts, so adding or moving any entry
// in the command table means updating the numbers here. The fifth menu-bar entry is the version
// action itself, not a submenu.
TEST_F(MainWindowTest, MenuAndToolBarsFollowTheCommandTable) {
    const QList<QAction*> bar = m_dlg->MenuBar()->actions();
    ASSERT_EQ(bar.size(), 5);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("파일(&F)"));
    EXPECT_EQ(bar[3]->text(), QStringLiteral("기능(&T)"));
    EXPECT_EQ(bar[4], m_dlg->Action(ID_VERSION));
    EXPECT_EQ(bar[4]->text(), QStringLiteral("버전(H)"));
    const QList<QAction*> file = bar[0]->menu()->actions();
    ASSERT_EQ(file.size(), 18);
    EXPECT_EQ(file[0]->text(), QStringLiteral("경로목록에 파일 추가하기\tCtrl+O"));
    EXPECT_EQ(file[1]->text(), QStringLiteral("폴더 추가…\tCtrl+Shift+O"));
    EXPECT_TRUE(file[2]->isSeparator());
    EXPECT_EQ(file[3], m_dlg->Action(ID_APPLY_RENAMES));
    EXPECT_EQ(file[17]->text(), QStringLiteral("종료(&X)\tEsc"));
    const QList<QAction*> tools = bar[3]->menu()->actions();
    ASSERT_EQ(tools.size(), 28);
    // The change-extension action is found by identity rather than by index, so the three actions
    // checked after it only have to keep their place relative to it.
    const qsizetype changeExt = tools.indexOf(m_dlg->Action(ID_CHANGE_EXT));
    ASSERT_GE(changeExt, 0);
    EXPECT_EQ(tools[changeExt + 1], m_dlg->Action(ID_DECODE_NAMES));
    EXPECT_EQ(tools[changeExt + 1]->text(), QStringLiteral("이름 인코딩 변환"));
    EXPECT_EQ(tools[changeExt + 2]->text(), QStringLiteral("유니코드 정규화"));
    EXPECT_EQ(tools[changeExt + 3]->text(), QStringLiteral("로마자/ASCII로"));
    EXPECT_EQ(tools.last(), m_dlg->Action(ID_FIX_CONFLICTS));
    const QList<QAction*> view = bar[2]->menu()->actions();
    ASSERT_EQ(view.size(), 6);
    EXPECT_TRUE(view[4]->isSeparator());
    EXPECT_EQ(view[5], m_dlg->Action(ID_INCLUDE_HIDDEN));

    // Buttons stand top to bottom with their two-line faces, 38 x 24 pixels.
    QList<QAction*> left = m_dlg->LeftBar()->actions();
    // QToolBar::actions() lists separators too, so the 17 entries include them; left[1] is one.
    ASSERT_EQ(left.size(), 17);
    EXPECT_EQ(left[0], m_dlg->Action(ID_APPLY_RENAMES));
    EXPECT_TRUE(left[1]->isSeparator());
    EXPECT_EQ(left[0]->iconText(), QStringLiteral("변경\n적용"));
    // The size is checked only as a lower bound, since the style may make the button larger.
    const QSize button = m_dlg->LeftBar()->widgetForAction(left[0])->size();
    EXPECT_GE(button.width(), 38);
    EXPECT_GE(button.height(), 24);
    QList<QAction*> right = m_dlg->RightBar()->actions();
    // The right bar holds 13 entries; the direct-rename button sits at index 3 and the
    // change-extension button is the last.
    ASSERT_EQ(right.size(), 13);
    EXPECT_EQ(right[3], m_dlg->Action(ID_DIRECT_RENAME));
    EXPECT_EQ(right[12]->iconText(), QStringLiteral("확장자\n변경"));
}

TEST_F(MainWindowTest, LayoutPlacesBarsListAndStatusOnEveryResize) {
    // Two sizes are tried so the geometry is proven to be recomputed on each resize, not only on
    // the first.
    for (QSize size : {QSize(500, 400), QSize(900, 700)}) {
        m_dlg->resize(size);
        // qWait(0) runs pending events, so the resize and layout are handled before any geometry
        // is read.
        QTest::qWait(0);
        // Geometries are compared in the coordinates of the list view's parent, the client area
        // below the menu bar.
        const QWidget* client = m_dlg->ListView()->parentWidget();
        const int w = client->width();
        const int h = client->height();
        const int bar = m_dlg->BarWidth();
        const int status = m_dlg->StatusHeight();
        EXPECT_GE(bar, 44);
        EXPECT_GE(status, 18);
        const int listHeight = h - status - 2;
        EXPECT_EQ(m_dlg->LeftBar()->geometry(), QRect(0, 0, bar, listHeight));
        EXPECT_EQ(m_dlg->RightBar()->geometry(), QRect(w - bar, 0, bar, listHeight));
        // The list fills the gap between the bars: it starts at x = bar and is w - 2 * bar wide.
        EXPECT_EQ(m_dlg->ListView()->geometry(), QRect(bar, 0, w - 2 * bar, listHeight));
        EXPECT_EQ(m_dlg->StatusLine()->geometry(), QRect(0, h - status, w, status));
    }
}

// Two folders are dropped, yet only one question is asked, captioned with the first folder; its
// single No answer adds the files of both. Rows come out in path order, w before x, and the file
// in x/sub after x/2.txt, so subfolders are walked too.
TEST_F(MainWindowTest, DropOfTwoFoldersAnsweredNoAsksOnceAndFillsInPathOrder) {
    m_tree.WriteFile(QStringLiteral("x/2.txt"));
    m_tree.WriteFile(QStringLiteral("x/sub/1.txt"));
    m_tree.WriteFile(QStringLiteral("w/3.txt"));
    // Only one answer is scripted; a second question would show up as a second entry in messages
    // and fail the size check below.
    m_prompt->messageAnswers = {IDNO};
    m_dlg->OnDropFiles({P("x"), P("w")});

    ASSERT_EQ(m_prompt->messages.size(), 1u);
    EXPECT_EQ(m_prompt->messages[0].text,
              QStringLiteral("경로를 직접 추가려면 YES, 경로내 파일을 추가하려면 NO 선택."));
    EXPECT_EQ(m_prompt->messages[0].caption, P("x"));
    // Only the low four bits of the style are compared with MB_YESNO, so other bits set in the
    // style do not matter.
    EXPECT_EQ(m_prompt->messages[0].style & 0x0F, MB_YESNO);
    ASSERT_EQ(List().RowCount(), 3);
    EXPECT_EQ(List().ItemData(0)->path, P("w/3.txt"));
    EXPECT_EQ(List().ItemData(1)->path, P("x/2.txt"));
    EXPECT_EQ(List().ItemData(2)->path, P("x/sub/1.txt"));
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("3 개"));
    EXPECT_TRUE(Enabled(ID_CLEAR_LIST));
    EXPECT_TRUE(Enabled(ID_RESET_NAMES));
    // Filling the list enables the list commands, but direct rename also needs a selected row.
    EXPECT_FALSE(Enabled(ID_DIRECT_RENAME)) << "nothing is selected";
}

TEST_F(MainWindowTest, AddFilesFromDialogGathersTheChosenFiles) {
    m_tree.WriteFile(QStringLiteral("b.txt"));
    m_tree.WriteFile(QStringLiteral("a.txt"));
    // The first call picks b.txt then a.txt; the second returns an empty list, which the command
    // treats as a cancel.
    m_prompt->openFilesAnswers = {QStringList{P("b.txt"), P("a.txt")}, QStringList()};
    EXPECT_TRUE(m_dlg->OnCommand(ID_ADD_FILES));
    // The title list is checked before the second call, so it holds exactly one title here.
    EXPECT_EQ(m_prompt->dialogTitles, QStringList{QStringLiteral("이름 붙일 파일 불러오기")});
    ASSERT_EQ(List().RowCount(), 2);
    // a.txt is row 0 although b.txt was picked first: rows follow path order, not the order of
    // picking.
    EXPECT_EQ(List().Text(0, COL_CURRENT), QStringLiteral("a.txt"));
    EXPECT_TRUE(Enabled(ID_CLEAR_LIST)) << "enabled at once after the rows are added";

    // Cancelled: nothing changes; the status keeps the count.
    EXPECT_TRUE(m_dlg->OnCommand(ID_ADD_FILES));
    // The second, empty answer leaves both the rows and the status line as they were.
    EXPECT_EQ(List().RowCount(), 2);
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("2 개"));
}

// Each case gives a key, whether Shift is held, whether the list has rows, and whether the window
// must consume the release. In this table Ctrl+O and Ctrl+V are consumed even with no rows,
// Ctrl+S, Ctrl+Z and Ctrl+A only with rows, Ctrl+Shift+C and Ctrl+Shift+X with rows, and Ctrl+Q
// and Ctrl+L are never consumed.
TEST_F(MainWindowTest, CtrlKeyReleasesAreConsumedByTheirRules) {
    struct Case {
        Qt::Key key;
        bool shift;
        bool rows;
        bool consumed;
    };
    const Case cases[] = {
        {Qt::Key_O, false, false, true},  {Qt::Key_S, false, false, false},
        {Qt::Key_S, false, true, true},   {Qt::Key_Z, false, false, false},
        {Qt::Key_Z, false, true, true},   {Qt::Key_L, false, false, false},
        {Qt::Key_A, false, false, false}, {Qt::Key_A, false, true, true},
        {Qt::Key_C, false, false, false}, {Qt::Key_C, true, true, true},
        {Qt::Key_X, false, false, false}, {Qt::Key_X, true, true, true},
        {Qt::Key_V, false, false, true},  {Qt::Key_V, true, false, true},
        {Qt::Key_V, false, true, true},   {Qt::Key_Q, false, true, false},
    };
    // A filter on the list view sees only what the window did not consume.
    // Modifier releases that QTest sends afterwards are not counted.
    struct Probe : QObject {
        // Counts only the releases of non-modifier keys that get through to the view.
        int releases = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyRelease) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // The comparison adds 1 for a counted key and 0 for Ctrl or Shift.
                releases += key != Qt::Key_Control && key != Qt::Key_Shift;
            }
            // Returning false passes every event on, so the probe only watches and never changes
            // what the view does.
            return false;
        }
    } probe;
    m_dlg->ListView()->installEventFilter(&probe);
    for (const Case& c : cases) {
        // The list is emptied before each case so that the rows condition holds exactly;
        // AddThreeFiles writes the files again and drops them.
        m_dlg->ClearList();
        if (c.rows)
            AddThreeFiles();
        probe.releases = 0;
        const Qt::KeyboardModifiers modifiers =
            Qt::ControlModifier | (c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        // Only a release is sent, with no press, so the window has to act on the release itself.
        QTest::keyRelease(m_dlg->ListView(), c.key, modifiers);
        // The release counts as consumed when none reached the probe.
        EXPECT_EQ(probe.releases == 0, c.consumed)
            << "key " << c.key << " shift " << c.shift << " rows " << c.rows;
    }
}

// A Ctrl shortcut acts only when the release event itself still carries the Ctrl modifier. Ctrl+Z
// puts row 0's new name back to a.txt, Ctrl+O opens exactly one file dialog, and Ctrl+L empties
// the list and disables its commands.
TEST_F(MainWindowTest, CtrlShortcutsActOnlyWhileCtrlIsHeld) {
    AddThreeFiles();
    List().SetText(0, COL_NEW, QStringLiteral("changed"));
    QTest::keyRelease(m_dlg->ListView(), Qt::Key_Z, Qt::NoModifier); // Ctrl released first
    EXPECT_EQ(List().Text(0, COL_NEW), QStringLiteral("changed"));
    QTest::keyRelease(m_dlg->ListView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(List().Text(0, COL_NEW), QStringLiteral("a.txt"));

    QTest::keyRelease(m_dlg->ListView(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(m_prompt->dialogTitles.size(), 1);

    QTest::keyRelease(m_dlg->ListView(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(List().RowCount(), 0);
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("0 개"));
    EXPECT_FALSE(Enabled(ID_CLEAR_LIST));

    // The view's own select-all must not run on Ctrl+A.
    AddThreeFiles();
    // keyClick sends a press as well as a release; the press is what would reach QTreeView's own
    // select-all, so the check is that nothing ends up selected.
    QTest::keyClick(m_dlg->ListView(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(List().HasSelection());
}

TEST_F(MainWindowTest, DeleteRemovesEverySelectedRow) {
    AddThreeFiles();
    m_tree.WriteFile(QStringLiteral("d/e.txt"));
    // e.txt sorts after c.txt, so the list reads a, b, c, e, and rows 0, 1 and 3 select everything
    // except c.txt.
    m_dlg->OnDropFiles({P("d/e.txt")});
    for (int row : {0, 1, 3})
        List().SetSelected(row, true);
    QTest::keyClick(m_dlg->ListView(), Qt::Key_Delete);
    ASSERT_EQ(List().RowCount(), 1);
    EXPECT_EQ(List().Text(0, COL_CURRENT), QStringLiteral("c.txt"));
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("1 개"));
    EXPECT_TRUE(Enabled(ID_CLEAR_LIST));

    QTest::keyClick(m_dlg->ListView(), Qt::Key_Delete); // nothing selected: consumed, no change
    EXPECT_EQ(List().RowCount(), 1);

    // Deleting the last row leaves an empty list, which disables Clear and Reset.
    List().SetSelected(0, true);
    QTest::keyClick(m_dlg->ListView(), Qt::Key_Delete);
    EXPECT_EQ(List().RowCount(), 0);
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("0 개"));
    EXPECT_FALSE(Enabled(ID_CLEAR_LIST));
    EXPECT_FALSE(Enabled(ID_RESET_NAMES));
}

TEST_F(MainWindowTest, ToggleColumnShowsAndHidesWithCheckMark) {
    // Rows added while the path column is hidden get no path text; showing the column fills it in
    // for every row.
    AddThreeFiles(); // added while column 3 is hidden
    EXPECT_EQ(List().Text(0, COL_PATH), QString());
    EXPECT_TRUE(m_dlg->OnCommand(ID_SHOW_PATH));
    EXPECT_TRUE(m_dlg->Action(ID_SHOW_PATH)->isChecked());
    EXPECT_EQ(List().ColumnWidth(COL_PATH), 120);
    EXPECT_FALSE(m_dlg->ListView()->isColumnHidden(COL_PATH));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(List().Text(row, COL_PATH), List().ItemData(row)->path);

    EXPECT_TRUE(m_dlg->OnCommand(ID_SHOW_PATH));
    EXPECT_FALSE(m_dlg->Action(ID_SHOW_PATH)->isChecked());
    EXPECT_EQ(List().ColumnWidth(COL_PATH), 0);
    EXPECT_TRUE(m_dlg->ListView()->isColumnHidden(COL_PATH));
    // Hiding the column again only sets its width to 0; the texts stay in the cells.
    EXPECT_EQ(List().Text(0, COL_PATH), List().ItemData(0)->path) << "texts stay while hidden";

    // Size column: rows added while hidden show their size once it is shown.
    m_dlg->OnCommand(ID_SHOW_SIZE);
    // The size column starts hidden, so two toggles show it and then hide it again before z.txt is
    // dropped.
    m_dlg->OnCommand(ID_SHOW_SIZE);
    m_tree.WriteFile(QStringLiteral("d/z.txt"), "12345");
    m_dlg->OnDropFiles({P("d/z.txt")});
    m_dlg->OnCommand(ID_SHOW_SIZE);
    EXPECT_EQ(List().ColumnWidth(COL_SIZE), 80);
    // z.txt holds the 5 bytes "12345" and sorts after a, b and c, so it is row 3.
    EXPECT_EQ(List().Text(3, COL_SIZE), QStringLiteral("5"));
    // AddThreeFiles writes each file's own relative name as its content, so "d/a.txt" gives a.txt
    // a size of 7 bytes.
    EXPECT_EQ(List().Text(0, COL_SIZE), QStringLiteral("7"));
}

// Reset puts every new name back, including row 1, which is not the selected row, while the folder
// edited in row 1 is kept. Clear then removes every row, sets the status line to 0 and disables
// Reset.
TEST_F(MainWindowTest, ResetKeepsFoldersAndClearFreesEveryEntry) {
    AddThreeFiles();
    List().SetText(1, COL_NEW, QStringLiteral("new.txt"));
    List().SetText(1, COL_FOLDER, QStringLiteral("/elsewhere"));
    List().SetSelected(2, true);
    EXPECT_TRUE(m_dlg->OnCommand(ID_RESET_NAMES));
    EXPECT_EQ(List().Text(1, COL_NEW), QStringLiteral("b.txt"));
    EXPECT_EQ(List().Text(1, COL_FOLDER), QStringLiteral("/elsewhere"));
    EXPECT_TRUE(m_dlg->OnCommand(ID_CLEAR_LIST));
    EXPECT_EQ(List().RowCount(), 0);
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("0 개"));
    EXPECT_FALSE(Enabled(ID_RESET_NAMES));
}

// Return neither closes the window nor touches the rows; Escape hides the window and empties the
// list without asking anything.
TEST_F(MainWindowTest, EscClosesAfterClearingAndEnterDoesNothing) {
    AddThreeFiles();
    QTest::keyClick(m_dlg->ListView(), Qt::Key_Return);
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_EQ(List().RowCount(), 3);
    QTest::keyClick(m_dlg->ListView(), Qt::Key_Escape);
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(List().RowCount(), 0);
    EXPECT_TRUE(m_prompt->messages.empty()) << "no question on closing";
}

// The version message uses MB_OK with no icon and the application name as its caption, and the
// rows stay as they were.
TEST_F(MainWindowTest, VersionShowsItsTextAndChangesNothing) {
    AddThreeFiles();
    EXPECT_TRUE(m_dlg->OnCommand(ID_VERSION));
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    EXPECT_EQ(m_prompt->messages[0].text, QStringLiteral("Brevolium 08.02.10 버전"));
    EXPECT_EQ(m_prompt->messages[0].style, MB_OK | MB_ICONNONE);
    EXPECT_EQ(m_prompt->messages[0].caption, QCoreApplication::applicationName());
    EXPECT_EQ(List().RowCount(), 3);
}

} // namespace
