// SPDX-License-Identifier: GPL-3.0-or-later
// The window's folder operations: the target folder's name in proposed names, and one
// target folder for every row.
#include "app/CRenameDlg.h"

#include "app/UserPrompt.h"
#include "ops/FolderOps.h"
#include "ops/OperationTexts.h"

#include <optional>

void CRenameDlg::PrefixFolderName() {
    PrefixFolderNameToNames(m_list);
}

void CRenameDlg::SuffixFolderName() {
    SuffixFolderNameToNames(m_list);
}

void CRenameDlg::UnifyTargetFolder() {
    const std::optional<QString> folder = m_prompt->PickFolder(UnifyTargetFolderTitle());
    if (!folder)
        return;
    UnifyTargetFolderOfRows(m_list, *folder);
}
