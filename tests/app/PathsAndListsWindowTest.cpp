// SPDX-License-Identifier: GPL-3.0-or-later
// The window's paths and lists: a name beginning with ':' is a path on every road into the
// list, and a saved list of names reads back onto the same rows or is not saved.
#include "MainWindowFixture.h"

#include "ops/DialogCodes.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

class PathsAndListsWindowTest : public MainWindowTest {
protected:
    QStringList ListedPaths() {
        QStringList paths;
        for (int row = 0; row < List().RowCount(); ++row)
            paths << List().ItemData(row)->path;
        return paths;
    }
};

TEST_F(PathsAndListsWindowTest, ANameBeginningWithAColonIsAPathOnEveryRoad) {
    m_tree.WriteFile(QStringLiteral(":a.jpg"), "a");
    m_tree.WriteFile(QStringLiteral(":b.jpg"), "b");
    m_tree.WriteFile(QStringLiteral(":c.jpg"), "c");
    m_tree.WriteFile(QStringLiteral("lists/:list.txt"), "../:c.jpg\n");

    // Dropped as a file URL, as a file manager drops it: the drag enters, then drops.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(P(":a.jpg"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_dlg.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_dlg.get(), &drop);
    EXPECT_EQ(ListedPaths(), QStringList{P(":a.jpg")});
    // Handed over from the working folder, as the command line does.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_tree.Root()));
    m_dlg->OnDropFiles({QStringLiteral(":b.jpg")});
    QDir::setCurrent(previous);
    // Read from a path list.
    m_prompt->openFileAnswers = {P("lists/:list.txt")};
    EXPECT_TRUE(m_dlg->OnCommand(ID_LOAD_PATHS));

    EXPECT_EQ(ListedPaths(), (QStringList{P(":a.jpg"), P(":b.jpg"), P(":c.jpg")}));
    for (int row = 0; row < List().RowCount(); ++row)
        EXPECT_EQ(List().Text(row, COL_FOLDER), m_tree.Root()) << row;
    EXPECT_TRUE(m_prompt->messages.empty());
}

TEST_F(PathsAndListsWindowTest, NamesThatWouldNotReadBackAreNotSavedAndTheRowIsNamed) {
    AddThreeFiles();
    List().SetText(1, COL_NEW, QStringLiteral("x\ny.txt"));
    m_tree.WriteFile(QStringLiteral("names.txt"), "old");
    m_prompt->saveFileAnswers = {P("names.txt")};
    EXPECT_TRUE(m_dlg->OnCommand(ID_SAVE_NAMES));
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    EXPECT_TRUE(m_prompt->messages[0].text.startsWith(QStringLiteral("2행의 이름은")))
        << m_prompt->messages[0].text.toStdString();
    EXPECT_TRUE(m_prompt->messages[0].text.contains(QStringLiteral("x\\ny.txt")));
    EXPECT_EQ(m_tree.ReadFile(QStringLiteral("names.txt")), "old");
}

} // namespace
