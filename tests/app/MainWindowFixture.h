// SPDX-License-Identifier: GPL-3.0-or-later
// A main window on the offscreen platform with a scripted prompt and a temporary tree.
#pragma once

#include "app/CRenameDlg.h"
#include "app/CommandTable.h"
#include "app/IconCache.h"
#include "support/ScriptedPrompt.h"
#include "support/TempTree.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        // Each window sees only the journals and the settings of its own test.
        m_savedStateHome = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
        m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        auto prompt = std::make_unique<ScriptedPrompt>();
        m_prompt = prompt.get();
        m_dlg = std::make_unique<CRenameDlg>(m_icons, std::move(prompt));
        m_dlg->show();
    }

    ~MainWindowTest() override {
        m_dlg.reset();
        qputenv("XDG_STATE_HOME", m_savedStateHome);
        qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    }

    FileList& List() { return m_dlg->List(); }
    QString P(const char* relative) const { return m_tree.Path(QString::fromUtf8(relative)); }

    // Files a.txt, b.txt and c.txt in folder "d", dropped as files.
    void AddThreeFiles() {
        for (const char* name : {"d/a.txt", "d/b.txt", "d/c.txt"})
            m_tree.WriteFile(QString::fromUtf8(name), name);
        m_dlg->OnDropFiles({P("d/c.txt"), P("d/a.txt"), P("d/b.txt")});
    }

    bool Enabled(int id) const { return m_dlg->Action(id)->isEnabled(); }

    QTemporaryDir m_state;
    QByteArray m_savedStateHome;
    QTemporaryDir m_config;
    QByteArray m_savedConfigHome;
    TempTree m_tree;
    IconCache m_icons{[](const QString&, bool) { return QIcon(); }};
    ScriptedPrompt* m_prompt = nullptr;
    std::unique_ptr<CRenameDlg> m_dlg;
};
