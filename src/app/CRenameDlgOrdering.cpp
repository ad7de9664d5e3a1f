// SPDX-License-Identifier: GPL-3.0-or-later
// The window's ordering commands: the sort dialog, sorting by a column header, moving the
// selected rows by a step or by dragging them.
#include "app/CRenameDlg.h"

#include "app/CInputDlg.h"
#include "app/CommandTable.h"
#include "app/FileListView.h"
#include "app/WindowSettings.h"
#include "list/Ordering.h"
#include "ops/OperationTexts.h"

void CRenameDlg::SortRows() {
    CInputDlg dialog(this);
    // The dialog opens at the order the list was last sorted by.
    if (!AskParameters(dialog, SortRowsInput(), SortOrderTexts()))
        return;
    SortParams params;
    if (!SortParamsForChoice(dialog.m_nChoice, params))
        return;
    ApplySort(params);
}

void CRenameDlg::SortByColumn(int column) {
    if (m_working || column < 0 || column >= kColumnCount)
        return;
    SortParams params;
    params.key = column;
    params.direction = column == m_sortColumn ? -m_sortDirection : 1;
    // A click on the column of a natural sort reverses that order rather than leave it.
    params.natural = column == m_sortColumn && m_sortNatural;
    ApplySort(params);
}

void CRenameDlg::ApplySort(const SortParams& params) {
    // A stop while sizes or times are read leaves the rows in their order.
    if (IsSizeOrTimeColumn(params.key) && !ReadSizesAndTimesFirst(m_columnBits))
        return;
    m_sorting = true;
    SortRowsBy(m_list, params);
    m_sorting = false;
    m_sortColumn = params.key;
    m_sortDirection = params.direction;
    m_sortNatural = params.natural;
    m_listView->ShowSortIndicator(params.key, params.direction);
    m_settings->SetLastSort(params.key, params.direction);
    const std::vector<SortOrder>& orders = SortOrders();
    for (size_t choice = 0; choice < orders.size(); ++choice)
        if (orders[choice].params.key == params.key &&
            orders[choice].params.direction == params.direction &&
            orders[choice].params.natural == params.natural)
            m_settings->SetLastChoice(WindowSettings::CommandDialogKey(ID_SORT_LIST), int(choice));
    m_settings->Save();
}

void CRenameDlg::ForgetHeaderSort() {
    if (m_sortColumn < 0)
        return;
    m_sortColumn = -1;
    m_sortDirection = 1;
    m_sortNatural = false;
    m_listView->ShowSortIndicator(-1, 1);
}

void CRenameDlg::MoveRowsUp() {
    MoveSelectedRowsUp(m_list);
}

void CRenameDlg::MoveRowsDown() {
    MoveSelectedRowsDown(m_list);
}

void CRenameDlg::MoveRowsTo(int before) {
    if (m_working)
        return;
    MoveSelectedRowsTo(m_list, before);
    RefreshUiState();
}
