// SPDX-License-Identifier: GPL-3.0-or-later
// The new names shown in the list while a parameter dialog is open.
#include "MainWindowFixture.h"

#include "app/CInputDlg.h"
#include "ops/DialogCodes.h"

#include <QLineEdit>

namespace {

using Answer = ScriptedPrompt::InputAnswer;

class LivePreviewWindowTest : public MainWindowTest {
protected:
    QStringList NewNames() {
        QStringList names;
        for (int row = 0; row < List().RowCount(); ++row)
            names << List().Text(row, COL_NEW);
        return names;
    }

    // Types into the open dialog's edits as a user would and returns the names the list
    // shows once the preview has caught up with the typing.
    void TypeWhileOpen(const QString& first, const QString& second, QStringList* shown) {
        m_prompt->onInputDialog = [this, first, second, shown](CInputDlg& dialog) {
            dialog.Prepare();
            const QStringList before = NewNames();
            if (!first.isEmpty())
                QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("edit1004")), first);
            if (!second.isEmpty())
                QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("edit1005")), second);
            // The preview waits for a pause in the typing; a refused value shows no change.
            (void)QTest::qWaitFor([&] { return NewNames() != before; }, 3000);
            *shown = NewNames();
        };
    }
};

TEST_F(LivePreviewWindowTest, NamesFollowTheTypingCancelRestoresOkAppliesOnce) {
    AddThreeFiles();
    const QStringList original{QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                               QStringLiteral("c.txt")};
    struct Case {
        int id;
        const char* first;
        const char* second;
        QStringList expected; // while open, and after OK
    };
    const Case cases[] = {
        {ID_ADD_PREFIX,
         "new_",
         "",
         {QStringLiteral("new_a.txt"), QStringLiteral("new_b.txt"), QStringLiteral("new_c.txt")}},
        {ID_REPLACE_TEXT,
         "txt",
         "md",
         {QStringLiteral("a.md"), QStringLiteral("b.md"), QStringLiteral("c.md")}},
        {ID_CHANGE_EXT,
         "png",
         "",
         {QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")}},
        // A width the operation refuses previews as no change and shows no message.
        {ID_PAD_DIGITS, "999999", "", original},
    };
    for (const Case& c : cases) {
        const QString first = QString::fromUtf8(c.first);
        const QString second = QString::fromUtf8(c.second);
        for (const int answer : {IDCANCEL, IDOK}) {
            QStringList shown;
            TypeWhileOpen(first, second, &shown);
            m_prompt->inputAnswers = {Answer{answer, first, second, 0}};
            m_prompt->messages.clear();
            EXPECT_TRUE(m_dlg->OnCommand(c.id));
            EXPECT_EQ(shown, c.expected) << c.id << " while typing";
            if (answer == IDCANCEL) {
                EXPECT_EQ(NewNames(), original) << c.id << " Cancel puts the names back";
                EXPECT_TRUE(m_prompt->messages.empty()) << c.id;
            } else {
                EXPECT_EQ(NewNames(), c.expected) << c.id << " OK keeps them, applied once";
                m_dlg->OnCommand(ID_RESET_NAMES);
            }
        }
    }
}

TEST_F(LivePreviewWindowTest, DirectRenamePreviewsItsRowOnly) {
    AddThreeFiles();
    List().SetSelected(1, true);
    QStringList shown;
    m_prompt->onInputDialog = [this, &shown](CInputDlg& dialog) {
        dialog.Prepare(); // the whole name is selected: typing replaces it
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("edit1004")),
                         QStringLiteral("z.txt"));
        (void)QTest::qWaitFor([&] { return List().Text(1, COL_NEW) != QStringLiteral("b.txt"); },
                              3000);
        shown = NewNames();
    };
    m_prompt->inputAnswers = {Answer{IDCANCEL, QString(), QString(), 0}};
    m_dlg->OnCommand(ID_DIRECT_RENAME);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("a.txt"), QStringLiteral("z.txt"),
                                  QStringLiteral("c.txt")}));
    EXPECT_EQ(List().Text(1, COL_NEW), QStringLiteral("b.txt"));
}

} // namespace
