// SPDX-License-Identifier: GPL-3.0-or-later
// The window's conflict fixing, and the switch that leaves hidden files out of folders: two
// commands that decide which names the list ends up with, without a dialog.
#include "app/CRenameDlg.h"

#include "app/WindowSettings.h"
#include "ops/ConflictFixes.h"

void CRenameDlg::FixConflicts() {
    ShowRefusal(FixConflictingNames(m_list).message);
}

void CRenameDlg::ToggleHiddenFiles() {
    m_includeHidden = !m_includeHidden;
    m_settings->SetIncludeHidden(m_includeHidden);
    m_settings->Save();
    RefreshUiState();
}
