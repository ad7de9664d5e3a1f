// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CFolderPicker.h"
#include "ops/DialogCodes.h"
#include "support/TempTree.h"
#include "support/Text.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A path of 35 UTF-16 units passes whole. One unit more is cut to the first 35 plus three dots,
// and an empty path stays empty.
TEST(ShortenForStatusTest, KeepsUpTo35UnitsThenCuts) {
    const QString exact(35, u'a');
    EXPECT_EQ(CFolderPicker::ShortenForStatus(exact), exact);
    EXPECT_EQ(CFolderPicker::ShortenForStatus(exact + u'b'), exact + S(u"..."));
    EXPECT_EQ(CFolderPicker::ShortenForStatus(QString()), QString());
    // A Hangul path under the limit is kept as it is.
    EXPECT_EQ(CFolderPicker::ShortenForStatus(S(u"/home/사용자/사진")), S(u"/home/사용자/사진"));
    // A character of two UTF-16 units is never split: it goes whole to the cut.
    const QString emoji = S(u"\U0001F600");
    // With 34 a's, the emoji's two units fall at positions 35 and 36. A cut after 35 would split
    // it, so the emoji is dropped and 34 units remain before the dots.
    const QString split = QString(34, u'a') + emoji + S(u"zz");
    EXPECT_EQ(CFolderPicker::ShortenForStatus(split), QString(34, u'a') + S(u"..."));
    // With 33 a's, the emoji sits at positions 34 and 35, inside the limit, so it stays and the
    // cut falls before zz.
    const QString fits = QString(33, u'a') + emoji + S(u"zz");
    EXPECT_EQ(CFolderPicker::ShortenForStatus(fits), QString(33, u'a') + emoji + S(u"..."));
}

class FolderPickerTest : public ::testing::Test {
protected:
    // The tree holds a nested folder a/b, a folder whose name starts with a dot, a folder long
    // enough to be shortened in the status line, and a file that the picker should not list.
    FolderPickerTest() {
        m_tree.MakeFolder(QStringLiteral("a/b"));
        m_tree.MakeFolder(QStringLiteral(".hidden"));
        m_tree.MakeFolder(QStringLiteral("a folder whose name is long enough to be cut"));
        m_tree.WriteFile(QStringLiteral("f.txt"), "x");
    }

    QString P(const char* relative) const { return m_tree.Path(QString::fromUtf8(relative)); }

    // Controls are found by object name. A renamed control makes these helpers return null, which
    // the first test asserts against.
    QLabel* Title() const { return m_picker.findChild<QLabel*>(QStringLiteral("title")); }
    QLabel* Status() const { return m_picker.findChild<QLabel*>(QStringLiteral("status")); }
    QTreeView* Tree() const { return m_picker.findChild<QTreeView*>(QStringLiteral("tree")); }
    QFileSystemModel* Model() const {
        return m_picker.findChild<QFileSystemModel*>(QStringLiteral("folderModel"));
    }
    // button1 is the OK button.
    QPushButton* Ok() const { return m_picker.findChild<QPushButton*>(QStringLiteral("button1")); }

    QString CurrentPath() const { return Model()->filePath(Tree()->currentIndex()); }

    bool Accepted() const { return m_picker.result() == QDialog::Accepted; }

    // m_tree is declared before m_picker, so the folders exist before the picker is built and are
    // still there when the picker is destroyed.
    TempTree m_tree;
    CFolderPicker m_picker{S(u"경로 선택")};
};

TEST_F(FolderPickerTest, OpensUnderItsTitleWithNothingChosen) {
    m_picker.Prepare();
    ASSERT_TRUE(Title() && Status() && Tree() && Model() && Ok());
    EXPECT_EQ(Title()->text(), S(u"경로 선택"));
    EXPECT_FALSE(Tree()->currentIndex().isValid());
    EXPECT_EQ(Status()->text(), QString());
    // With nothing chosen, OK is off, so the click below does not accept.
    EXPECT_FALSE(Ok()->isEnabled());
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_FALSE(Accepted());
}

TEST_F(FolderPickerTest, OkGivesTheSelectedFolderWithoutTrailingSlash) {
    m_picker.Prepare();
    // A trailing slash is accepted and dropped from the selection.
    m_picker.SetSelection(P("a/b") + u'/');
    EXPECT_EQ(CurrentPath(), P("a/b"));
    EXPECT_EQ(Status()->text(), CFolderPicker::ShortenForStatus(P("a/b")));
    ASSERT_TRUE(Ok()->isEnabled());
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(m_picker.GetPath(), P("a/b"));
}

TEST_F(FolderPickerTest, TheStatusLineFollowsTheTreeAndIsShortened) {
    m_picker.Prepare();
    const QString longFolder = P("a folder whose name is long enough to be cut");
    Tree()->setCurrentIndex(Model()->index(longFolder));
    // A long path is cut to kStatusLength units plus three dots.
    EXPECT_EQ(Status()->text(), longFolder.left(CFolderPicker::kStatusLength) + S(u"..."));
    Tree()->setCurrentIndex(Model()->index(P("a")));
    EXPECT_EQ(Status()->text(), CFolderPicker::ShortenForStatus(P("a")));
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(m_picker.GetPath(), P("a"));
}

TEST_F(FolderPickerTest, TheRootIsTheEmptyFolderText) {
    m_picker.Prepare();
    // The root is shown as / but is returned as the empty string.
    m_picker.SetSelection(QStringLiteral("/"));
    EXPECT_EQ(Status()->text(), QStringLiteral("/"));
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(m_picker.GetPath(), QString());
}

TEST_F(FolderPickerTest, OkStaysOffForAnythingButAnExistingFolder) {
    m_picker.Prepare();
    // A file, a missing folder and a missing folder under another missing one each leave OK off,
    // while the status line still shows the path.
    for (const QString& path : {P("f.txt"), P("missing"), P("a/b/missing/deeper")}) {
        m_picker.SetSelection(path);
        EXPECT_FALSE(Ok()->isEnabled()) << path.toStdString();
        EXPECT_EQ(Status()->text(), CFolderPicker::ShortenForStatus(path));
        // Calling accept() directly is refused too, so the check does not rest on the button's
        // state alone.
        m_picker.accept(); // Enter, or a click that raced the button's state
        EXPECT_FALSE(Accepted()) << path.toStdString();
    }
}

TEST_F(FolderPickerTest, AFolderRemovedAfterItWasSelectedIsRefused) {
    const QString gone = m_tree.MakeFolder(QStringLiteral("gone"));
    m_picker.Prepare();
    m_picker.SetSelection(gone);
    ASSERT_TRUE(Ok()->isEnabled());
    // The folder is removed after OK was turned on. The click then finds it gone, refuses it and
    // turns OK off.
    ASSERT_TRUE(QDir(gone).removeRecursively());
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_FALSE(Accepted());
    EXPECT_FALSE(Ok()->isEnabled());
}

TEST_F(FolderPickerTest, TheTreeShowsDotFoldersButNoFiles) {
    m_picker.Prepare();
    const QModelIndex root = Model()->index(m_tree.Root());
    ASSERT_TRUE(root.isValid());
    // The model fills folders lazily; fetchMore starts reading the temp root.
    Model()->fetchMore(root);
    auto childNames = [&] {
        QStringList names;
        for (int row = 0; row < Model()->rowCount(root); ++row)
            names << Model()->fileName(Model()->index(row, 0, root));
        return names;
    };
    // The model reads folders on a thread of its own; wait for it, with a cap so that a
    // fault fails instead of hanging.
    QElapsedTimer waited;
    waited.start();
    // Three folders are expected: a, .hidden and the long one. The loop waits for them up to 20 s,
    // in steps of 10 ms.
    while (childNames().size() < 3 && waited.elapsed() < 20000)
        QTest::qWait(10);
    const QStringList names = childNames();
    EXPECT_TRUE(names.contains(QStringLiteral(".hidden"))) << names.join(u',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("a")));
    EXPECT_FALSE(names.contains(QStringLiteral("f.txt")));
}

TEST_F(FolderPickerTest, AnInitialFolderIsSelectedAtOpening) {
    // The second constructor argument is selected when the picker opens, and it enables OK at
    // once.
    CFolderPicker picker(S(u"경로 선택"), P("a"));
    picker.Prepare();
    auto* status = picker.findChild<QLabel*>(QStringLiteral("status"));
    auto* tree = picker.findChild<QTreeView*>(QStringLiteral("tree"));
    auto* model = picker.findChild<QFileSystemModel*>(QStringLiteral("folderModel"));
    EXPECT_EQ(status->text(), CFolderPicker::ShortenForStatus(P("a")));
    EXPECT_EQ(model->filePath(tree->currentIndex()), P("a"));
    EXPECT_TRUE(picker.findChild<QPushButton*>(QStringLiteral("button1"))->isEnabled());
}

// Runs the picker modally while `script` acts as the user; a picker the script leaves open
// is closed after a while so that the test fails instead of hanging.
int RunModal(CFolderPicker& picker, const std::function<void()>& script, bool* stuck) {
    *stuck = false;
    // A zero timeout runs the script only once DoModal's event loop is running.
    QTimer::singleShot(0, &picker, script);
    // This watchdog rejects a picker that is still open after 20 s and raises the flag, so a
    // hanging test fails instead.
    QTimer::singleShot(20000, &picker, [&picker, stuck] {
        if (picker.isVisible()) {
            *stuck = true;
            picker.done(QDialog::Rejected);
        }
    });
    // The tests compare the result with IDOK and IDCANCEL, not with QDialog codes.
    return picker.DoModal();
}

TEST_F(FolderPickerTest, DoModalAnswersOkOrCancel) {
    bool stuck = false;
    int result = RunModal(
        m_picker,
        [this] {
            m_picker.SetSelection(P("a"));
            QTest::mouseClick(Ok(), Qt::LeftButton);
        },
        &stuck);
    EXPECT_FALSE(stuck);
    // The OK click ended the dialog with IDOK and with the chosen path.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_picker.GetPath(), P("a"));

    // The same picker is run again; Escape on the tree closes it as a cancel.
    result = RunModal(
        m_picker,
        [this] {
            m_picker.SetSelection(P("a/b"));
            QTest::keyClick(Tree(), Qt::Key_Escape);
        },
        &stuck);
    EXPECT_FALSE(stuck);
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
