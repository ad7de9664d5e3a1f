// SPDX-License-Identifier: GPL-3.0-or-later
// The window's renaming pass: confirm, check the proposal, move, report.
#include "app/CRenameDlg.h"

#include "app/FileListView.h"
#include "app/UserPrompt.h"
#include "app/WindowTexts.h"
#include "ops/DialogCodes.h"
#include "rename/Journal.h"
#include "rename/JournalFolder.h"
#include "rename/ProposalCheck.h"
#include "rename/RenamePass.h"

void CRenameDlg::ApplyRenames() {
    if (m_prompt->ShowMessage(RenameConfirmationText(), Caption(), MB_OKCANCEL | MB_ICONQUESTION) !=
        IDOK)
        return;
    m_list.DeselectAll();
    const ProposalCheck check = CheckProposal(m_list);
    if (!check.IsOk()) {
        m_prompt->ShowMessage(check.message, Caption(), MB_OK | MB_ICONWARNING);
        m_listView->setFocus();
        MarkProposalProblem(m_list, check);
        return;
    }
    // A stopped pass ends after the move under way; its report names every row left behind.
    Journal journal(JournalFolder());
    BeginWork();
    const WorkProgress progress = ReportWorkAs(RenamingProgressText);
    PassHooks hooks;
    hooks.log = &journal;
    hooks.progress = &progress;
    const RenameReport report = RunRenamePass(m_list, check.targets, m_columnBits, hooks);
    EndWork();
    // The progress gives way to the count, with the rows that stayed behind.
    ShowItemCount(m_list.RowCount());
    QString message = report.message;
    if (!journal.RecordError().isEmpty())
        message += QStringLiteral("\n변경 기록을 끝까지 쓰지 못했습니다: ") + journal.RecordError();
    const bool clean = report.failures.empty() && !report.refused;
    m_prompt->ShowMessage(message, Caption(),
                          MB_OK | (clean ? MB_ICONINFORMATION : MB_ICONWARNING));
}
