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
#include "rename/RenamePlan.h"

#include <algorithm>

void CRenameDlg::ApplyRenames() {
    // The question says what the pass faces, as the disk stands now: the rows that stay put
    // and meet no other row are left out of the count at no cost.
    std::vector<int> listRows;
    RenamePlan plan =
        BuildRenamePlanOfInvolvedRows(m_list, listRows, SourceCheck::BeforePass, true);
    // Missing target folders are made only when the user says so; otherwise their rows stay
    // where they are, as problems.
    bool makeFolders = false;
    if (!plan.newFolders.empty())
        makeFolders = m_prompt->ShowMessage(
                          MakeFoldersQuestionText(static_cast<qint64>(plan.newFolders.size())),
                          Caption(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    if (!makeFolders && !plan.makeableFolders.isEmpty())
        plan = BuildRenamePlanOfInvolvedRows(m_list, listRows);
    const qint64 moving =
        std::count_if(plan.rows.cbegin(), plan.rows.cend(),
                      [](const PlanRow& row) { return row.state == RowState::Moves; });
    const QString question =
        RenameQuestionText(RenameConfirmationText(), moving, plan.problemCount);
    // The pass makes a plan of its own from the rows as they are once confirmed: the question's
    // is let go of first, so that a million rows are not planned twice over at once.
    plan = RenamePlan();
    listRows = {};
    if (m_prompt->ShowMessage(question, Caption(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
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
    hooks.makeFolders = makeFolders;
    const RenameReport report = RunRenamePass(m_list, m_columnBits, hooks);
    EndWork();
    // The progress gives way to the count, with the rows that stayed behind.
    ShowItemCount(m_list.RowCount());
    QString message = report.message;
    if (!journal.RecordError().isEmpty())
        message += u'\n' + journal.UnrecordedText();
    const QStringList& hiddenSources = journal.LeftBehind().hiddenSources;
    if (!hiddenSources.isEmpty())
        message += u'\n' + HiddenSourcesText(hiddenSources);
    const bool clean = report.failures.empty() && !report.refused &&
                       journal.RecordError().isEmpty() && hiddenSources.isEmpty();
    m_prompt->ShowMessage(message, Caption(),
                          MB_OK | (clean ? MB_ICONINFORMATION : MB_ICONWARNING));
}
