// SPDX-License-Identifier: GPL-3.0-or-later
// The command table: the one place where a command's id, texts, tool bar place, handler and
// enabling rule meet. The menu, the tool bars, OnCommand and RefreshUiState are built from it.
#pragma once

#include <QString>
#include <vector>

class CRenameDlg;

enum CommandId : int {
    ID_CANCEL_COMMAND = 2, // IDCANCEL as a menu command: "종료(&X)\tEsc"
    ID_APPLY_RENAMES = 32771,
    ID_REPLACE_TEXT = 32772,
    ID_ADD_PREFIX = 32773,
    ID_ADD_SUFFIX = 32774,
    ID_DELETE_NAME = 32775,
    ID_DELETE_POSITION = 32776,
    ID_DELETE_ENCLOSED = 32777,
    ID_DIGITS_ONLY = 32778,
    ID_PAD_DIGITS = 32779,
    ID_ADD_NUMBERS = 32780,
    ID_RESET_NAMES = 32781,
    ID_CLEAR_LIST = 32782,
    ID_DIRECT_RENAME = 32783,
    ID_SORT_LIST = 32784,
    ID_FOLDER_NAME_FRONT = 32785,
    ID_FOLDER_NAME_BEHIND = 32786,
    ID_UNIFY_FOLDER = 32787,
    ID_DELETE_EXT = 32788,
    ID_ADD_EXT = 32789,
    ID_CHANGE_EXT = 32790,
    ID_ADD_FILES = 32791,
    ID_COPY_NAMES = 32792,
    ID_SAVE_NAMES = 32793,
    ID_COPY_PATHS = 32794,
    ID_SAVE_PATHS = 32795,
    ID_LOAD_NAMES = 32796,
    ID_LOAD_PATHS = 32797,
    ID_MOVE_UP = 32798,
    ID_MOVE_DOWN = 32799,
    ID_SHOW_PATH = 32800,
    ID_SHOW_SIZE = 32801,
    ID_SHOW_MODIFIED = 32802,
    ID_SHOW_CREATED = 32803,
    ID_VERSION = 32804,
    ID_REPLACE_REGEX = 32805,
    ID_CHANGE_CASE = 32806,
    ID_DECODE_NAMES = 32807,
    ID_INSERT_DATE = 32808,
    ID_UNDO_LAST = 32809,
    ID_ADD_FOLDER = 32810,
    ID_FIX_CONFLICTS = 32811,
    ID_INCLUDE_HIDDEN = 32812,
    ID_NORMALIZE_NAMES = 32813,
    ID_ASCII_NAMES = 32814,
};

inline constexpr int ID_FIRST_TABLE_COMMAND = ID_APPLY_RENAMES;
inline constexpr int ID_LAST_TABLE_COMMAND = ID_ASCII_NAMES;

enum class Enabling {
    Always,
    Rows,      // only while the list holds a row
    Selection, // only while a row is selected
    Journal,   // only while a journal of a pass exists
};

enum class ToolBarSide { None, Left, Right };

// A text of the tables as written in the source, with the note its translator reads; it is
// translated where it is shown, so the tables hold no language.
struct TableText {
    const char* source = nullptr;
    const char* comment = nullptr;
};

struct CommandInfo {
    int id;
    const char* menuText; // source text in the "Window" context
    const char* shortcut; // shown after the menu text; null for none
    ToolBarSide toolBar;
    TableText face; // two-line tool bar face, lines split by '\n'; no source for none
    Enabling enabling;
    int column; // for the column commands, the optional column they show; else -1
    void (CRenameDlg::*handler)(); // null while the command's operation is not built
    bool toggles = false;          // a check item whose handler switches a setting of the window
};

// Every command, in id order, then the cancel command.
const std::vector<CommandInfo>& Commands();
const CommandInfo* FindCommand(int id);

// What the menu shows for a command: its text in the user's language, then a tab and the
// shortcut.
QString CommandMenuText(const CommandInfo& command);
// The tool bar face in the user's language; empty for a command without a button.
QString CommandFaceText(const CommandInfo& command);

// The menu bar: each popup's title and its items in order, 0 standing for a separator.
struct MenuPopup {
    const char* title; // source text in the "Window" context
    std::vector<int> items;
};
const std::vector<MenuPopup>& MenuPopups();
inline constexpr int ID_MENU_BAR_ITEM = ID_VERSION; // "버전(H)" stands on the bar itself

// Tool bar buttons from top to bottom, 0 standing for a separator.
const std::vector<int>& LeftToolBarButtons();
const std::vector<int>& RightToolBarButtons();
