// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "app/FileListView.h"
#include "ops/DialogCodes.h"
#include "platform/UiLanguage.h"
#include "support/Hangul.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTranslator>

namespace {

// An English desktop's messages locale for the test's lifetime, and the translation the window
// installs from it at start. Set up before the window is built and taken down after it goes.
class EnglishDesktop {
protected:
    // Saves each variable's state first, in kVariables order, so the destructor can put back
    // exactly what was there; only after that are the variables overwritten.
    EnglishDesktop() {
        for (const char* name : kVariables)
            m_saved.emplace_back(qEnvironmentVariableIsSet(name), qgetenv(name));
        // LANGUAGE is emptied and LC_ALL and LC_MESSAGES are removed because, by common
        // convention, they take precedence over LANG for messages, and LANG is the variable set to
        // English.
        qputenv("LANGUAGE", "");
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", "en_US.UTF-8");
        // The translator can come back null; the message at the first test's assertion reads that
        // as the English translation not being built in. This object owns the translator and
        // deletes it in the destructor.
        m_translator = InstallProgramTranslation(*qApp, UiLanguageFromEnvironment());
    }

    // The translator goes first. Then each variable is restored: set again to its saved value, or
    // unset if it was unset at start.
    ~EnglishDesktop() {
        delete m_translator;
        for (size_t i = 0; i < std::size(kVariables); ++i) {
            if (m_saved[i].first)
                qputenv(kVariables[i], m_saved[i].second);
            else
                qunsetenv(kVariables[i]);
        }
    }

    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // One pair for each entry of kVariables, at the same index: whether the variable was set, and
    // its value. The flag is needed because qgetenv gives an empty array both for an unset
    // variable and for an empty one.
    std::vector<std::pair<bool, QByteArray>> m_saved;
    QTranslator* m_translator = nullptr;
};

// EnglishDesktop comes first among the bases. Its constructor therefore runs before MainWindowTest
// builds the window, and its destructor runs after the window is gone.
class EnglishWindowTest : protected EnglishDesktop, public MainWindowTest {
protected:
    // Every text the user reads so far: the window's widgets, menus, buttons, column headers,
    // the prompts of the dialogs and the messages.
    QStringList ShownTexts() const {
        QStringList texts{m_dlg->windowTitle(), m_dlg->ListView()->EmptyHint()};
        for (const QLabel* label : m_dlg->findChildren<QLabel*>())
            texts << label->text();
        for (const QAbstractButton* button : m_dlg->findChildren<QAbstractButton*>())
            texts << button->text();
        // Both texts of each action are collected. The toolbar shows the icon text, which can
        // differ from the menu text, as the two-line Rename files caption checked below shows.
        for (const QAction* action : m_dlg->findChildren<QAction*>())
            texts << action->text() << action->iconText();
        for (const QAction* item : m_dlg->MenuBar()->actions())
            texts << item->text();
        for (int column = 0; column < kColumnCount; ++column)
            texts << m_dlg->List().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // The scripted prompt records every dialog and message raised so far, so texts shown only
        // inside them are checked too.
        for (const ScriptedPrompt::InputRequest& request : m_prompt->inputRequests)
            texts << request.prompt << request.label1 << request.label2 << request.choices;
        for (const ScriptedPrompt::Message& message : m_prompt->messages)
            texts << message.text << message.caption;
        texts << m_prompt->progressTexts << m_prompt->folderTitles << m_prompt->dialogTitles;
        return texts;
    }

    void ExpectNoHangul() const {
        // HangulIn gives an empty string when the text has no Hangul; on a failure the whole text
        // is printed so it can be found.
        for (const QString& text : ShownTexts())
            EXPECT_EQ(HangulIn(text), QString()) << text.toStdString();
    }
};

TEST_F(EnglishWindowTest, MenusToolBarsAndListSpeakEnglish) {
    ASSERT_NE(m_translator, nullptr) << "the English translation is not built in";
    EXPECT_EQ(m_dlg->MenuBar()->actions()[0]->text(), QStringLiteral("&File"));
    // The tab separates the caption from the shortcut shown in the menu.
    EXPECT_EQ(m_dlg->Action(ID_ADD_FILES)->text(), QStringLiteral("Add files…\tCtrl+O"));
    EXPECT_EQ(m_dlg->Action(ID_UNDO_LAST)->text(), QStringLiteral("Undo last change"));
    EXPECT_EQ(m_dlg->Action(ID_APPLY_RENAMES)->iconText(), QStringLiteral("Rename\nfiles"));
    EXPECT_EQ(m_dlg->List().headerData(COL_NEW, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("New name"));
    ExpectNoHangul();
}

TEST_F(EnglishWindowTest, ARenameUndoAndRefusalsSpeakEnglish) {
    ASSERT_NE(m_translator, nullptr);
    AddThreeFiles();
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("Items: 3"));
    // Answers are taken in order, one per dialog: the prefix, then an answer holding x, which the
    // numbering command refuses as not digits.
    m_prompt->inputAnswers = {{IDOK, QStringLiteral("new-"), QString(), 0},
                              {IDOK, QStringLiteral("x"), QStringLiteral("1"), 0}};
    EXPECT_TRUE(m_dlg->OnCommand(ID_ADD_PREFIX));
    EXPECT_TRUE(m_dlg->OnCommand(ID_ADD_NUMBERS)); // a width that is no number is refused
    // Only the refusal has been shown so far; adding the prefix shows no message.
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    EXPECT_EQ(m_prompt->messages[0].text,
              QStringLiteral("The 'digits' field takes only digits (0-9): x"));

    // Answers for the message boxes that follow, taken in order.
    m_prompt->messageAnswers = {IDOK, IDOK, IDOK};
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    EXPECT_EQ(m_tree.Snapshot().count(QStringLiteral("d/new-a.txt")), 1u);
    EXPECT_TRUE(m_dlg->OnCommand(ID_UNDO_LAST));
    // Four more messages have come after the refusal: the confirmation, the done notice, the undo
    // question and the undo result.
    ASSERT_EQ(m_prompt->messages.size(), 5u);
    EXPECT_EQ(m_prompt->messages[1].text,
              QStringLiteral("Rename the files now?\n\nItems to move: 3\nItems with a problem: 0"));
    EXPECT_EQ(m_prompt->messages[2].text, QStringLiteral("The files were renamed."));
    EXPECT_EQ(m_prompt->messages[3].text, QStringLiteral("Undo the last change?"));
    EXPECT_EQ(m_prompt->messages[4].text, QStringLiteral("Names put back: 3."));

    // A proposal the pass refuses, with the problem the list marks.
    List().SetText(1, COL_NEW, QString());
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    EXPECT_EQ(m_prompt->messages.back().text, QStringLiteral("A row has no name."));
    ExpectNoHangul();
}

} // namespace
