// The window's renaming pass: confirm, check the proposal, move, report.
#include "app/CRenameDlg.h"

#include "app/FileListView.h"
#include "app/UserPrompt.h"
#include "app/WindowTexts.h"
#include "ops/DialogCodes.h"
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
    BeginWork();
    const WorkProgress progress = ReportWorkAs(RenamingProgressText);
    PassHooks hooks;
    hooks.progress = &progress;
    const RenameReport report = RunRenamePass(m_list, check.targets, m_columnBits, hooks);
    EndWork();
    m_prompt->ShowMessage(report.message, Caption(),
                          MB_OK | (report.failures.empty() ? MB_ICONINFORMATION : MB_ICONWARNING));
}
