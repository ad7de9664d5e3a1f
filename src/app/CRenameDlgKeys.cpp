// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard shortcuts of the main window: key presses for Delete, comma, full stop and F2, and
// key releases while Ctrl is held for the letter commands.
#include "app/CRenameDlg.h"

#include "app/CommandTable.h"

#include <QKeyEvent>

namespace {

// The command a Ctrl+letter release runs, by letter, Shift and whether the list has rows;
// 0 when nothing runs.
int CommandForCtrlRelease(int key, bool shift, bool rows) {
    switch (key) {
    case Qt::Key_O:
        return shift ? ID_ADD_FOLDER : ID_ADD_FILES;
    case Qt::Key_S:
        return rows ? ID_APPLY_RENAMES : 0;
    case Qt::Key_Z:
        return rows ? ID_RESET_NAMES : 0;
    case Qt::Key_L:
        return rows ? ID_CLEAR_LIST : 0;
    case Qt::Key_A:
        return rows ? ID_SORT_LIST : 0;
    case Qt::Key_C:
        return rows ? (shift ? ID_COPY_PATHS : ID_COPY_NAMES) : 0;
    case Qt::Key_X:
        return rows ? (shift ? ID_SAVE_PATHS : ID_SAVE_NAMES) : 0;
    case Qt::Key_V:
        return shift ? ID_LOAD_PATHS : (rows ? ID_LOAD_NAMES : 0);
    default:
        return 0;
    }
}

} // namespace

bool CRenameDlg::PreTranslateMessage(QObject*, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        switch (key->key()) {
        case Qt::Key_Delete:
            DeleteSelectedRows();
            return true;
        case Qt::Key_Comma:
        case Qt::Key_Less:
            OnCommand(ID_MOVE_UP);
            return true;
        case Qt::Key_Period:
        case Qt::Key_Greater:
            OnCommand(ID_MOVE_DOWN);
            return true;
        case Qt::Key_F2:
            // As in file managers: the current row's name, also when its row is not selected.
            if (key->modifiers() != Qt::NoModifier)
                return false;
            RenameCurrentRow();
            return true;
        default:
            return false;
        }
    }
    if (key->isAutoRepeat() || !(key->modifiers() & Qt::ControlModifier))
        return false;
    const bool rows = m_list.RowCount() > 0;
    const int id = CommandForCtrlRelease(key->key(), key->modifiers() & Qt::ShiftModifier, rows);
    if (id != 0) {
        OnCommand(id); // runs the operation and then RefreshUiState, as from the menu
        return true;
    }
    // V is swallowed even when nothing runs.
    return key->key() == Qt::Key_V;
}
