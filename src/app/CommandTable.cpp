// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandTable.h"

#include "app/CRenameDlg.h"

#include <QCoreApplication>

#include <QCoreApplication>

namespace {

using D = CRenameDlg;
// Short names for the table's fields keep each row compact. A command marked kNone has no tool bar
// button and passes an empty face {}, while every kLeft or kRight row carries a two-line face.
constexpr auto kNone = ToolBarSide::None;
constexpr auto kLeft = ToolBarSide::Left;
constexpr auto kRight = ToolBarSide::Right;
// kAlways goes to adding files or a folder, loading a path list, the four column commands, the
// hidden-files toggle, version and exit. kSelection goes to direct rename and the two move
// commands, kJournal to the undo of the last pass, and kRows to everything else.
constexpr auto kAlways = Enabling::Always;
constexpr auto kRows = Enabling::Rows;
constexpr auto kSelection = Enabling::Selection;
constexpr auto kJournal = Enabling::Journal;

// Each entry is aggregate-initialized in CommandInfo's field order: id, menu text, shortcut, tool
// bar side, face, enabling, column, handler and, only where given, toggles. QT_TRANSLATE_NOOP and
// QT_TRANSLATE_NOOP3 only mark texts for extraction and yield the source text (NOOP3 also yields
// the translator note) untranslated. The text is translated later by CommandMenuText and
// CommandFaceText under the same "Window" context. The entries stand in id order with the cancel
// command last; FindCommand does not depend on that order.
std::vector<CommandInfo> BuildCommands() {
    // The four column commands (path, size, modified, created) carry columns 3 to 6 and a null
    // handler; every other entry has column -1 and a handler. Only ID_INCLUDE_HIDDEN sets toggles.
    // Ctrl+A (sort) and Ctrl+C (copy names) are the keys FileListView ignores so that they reach
    // the window.
    return {
        {ID_APPLY_RENAMES, QT_TRANSLATE_NOOP("Window", "실제 파일 변경"), "Ctrl+S", kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "변경\n적용",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::ApplyRenames},
        {ID_REPLACE_TEXT, QT_TRANSLATE_NOOP("Window", "문자열 바꾸기"), nullptr, kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "문자열\n바꾸기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::ReplaceText},
        {ID_ADD_PREFIX, QT_TRANSLATE_NOOP("Window", "앞이름 붙이기"), nullptr, kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "앞이름\n붙이기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::AddPrefix},
        {ID_ADD_SUFFIX, QT_TRANSLATE_NOOP("Window", "뒷이름 붙이기"), nullptr, kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "뒷이름\n붙이기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::AddSuffix},
        {ID_DELETE_NAME, QT_TRANSLATE_NOOP("Window", "이름 지우기"), nullptr, kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "이름\n지우기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::DeleteName},
        {ID_DELETE_POSITION, QT_TRANSLATE_NOOP("Window", "위치 지우기"), nullptr, kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "위치\n지우기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::DeleteByPosition},
        {ID_DELETE_ENCLOSED, QT_TRANSLATE_NOOP("Window", "묶인곳 지우기"), nullptr, kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "묶인곳\n지우기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::DeleteEnclosed},
        {ID_DIGITS_ONLY, QT_TRANSLATE_NOOP("Window", "숫자만 남기기"), nullptr, kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "숫자만\n남기기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::KeepDigitsOnly},
        {ID_PAD_DIGITS, QT_TRANSLATE_NOOP("Window", "자리수 맞추기"), nullptr, kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "자리수\n맞추기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::PadDigits},
        {ID_ADD_NUMBERS, QT_TRANSLATE_NOOP("Window", "번호 붙이기"), nullptr, kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "번호\n붙이기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::AddNumbers},
        {ID_RESET_NAMES, QT_TRANSLATE_NOOP("Window", "원래 이름으로"), "Ctrl+Z", kRight,
         QT_TRANSLATE_NOOP3(
             "Window", "변경\n취소",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::ResetNewNames},
        {ID_CLEAR_LIST, QT_TRANSLATE_NOOP("Window", "경로목록 지우기"), "Ctrl+L", kRight,
         QT_TRANSLATE_NOOP3(
             "Window", "목록\n지우기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::ClearList},
        {ID_DIRECT_RENAME, QT_TRANSLATE_NOOP("Window", "직접 바꾸기"), "F2", kRight,
         QT_TRANSLATE_NOOP3(
             "Window", "직접\n바꾸기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kSelection, -1, &D::DirectRename},
        {ID_SORT_LIST, QT_TRANSLATE_NOOP("Window", "경로목록 정렬"), "Ctrl+A", kRight,
         QT_TRANSLATE_NOOP3(
             "Window", "목록\n정렬",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::SortRows},
        {ID_FOLDER_NAME_FRONT, QT_TRANSLATE_NOOP("Window", "경로명 앞에"), nullptr, kRight,
         QT_TRANSLATE_NOOP3(
             "Window", "경로명\n앞에",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::PrefixFolderName},
        {ID_FOLDER_NAME_BEHIND, QT_TRANSLATE_NOOP("Window", "경로명 뒤에"), nullptr, kRight,
         QT_TRANSLATE_NOOP3(
             "Window", "경로명\n뒤에",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::SuffixFolderName},
        {ID_UNIFY_FOLDER, QT_TRANSLATE_NOOP("Window", "경로 통일하기"), nullptr, kRight,
         QT_TRANSLATE_NOOP3(
             "Window", "경로\n통일",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::UnifyTargetFolder},
        {ID_DELETE_EXT, QT_TRANSLATE_NOOP("Window", "확장자 삭제"), nullptr, kRight,
         QT_TRANSLATE_NOOP3(
             "Window", "확장자\n삭제",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::DeleteExtension},
        {ID_ADD_EXT, QT_TRANSLATE_NOOP("Window", "확장자 추가"), nullptr, kRight,
         QT_TRANSLATE_NOOP3(
             "Window", "확장자\n추가",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::AddExtension},
        {ID_CHANGE_EXT, QT_TRANSLATE_NOOP("Window", "확장자 변경"), nullptr, kRight,
         QT_TRANSLATE_NOOP3(
             "Window", "확장자\n변경",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::ChangeExtension},
        {ID_ADD_FILES,
         QT_TRANSLATE_NOOP("Window", "경로목록에 파일 추가하기"),
         "Ctrl+O",
         kNone,
         {},
         kAlways,
         -1,
         &D::AddFilesFromDialog},
        {ID_COPY_NAMES,
         QT_TRANSLATE_NOOP("Window", "클립보드로 바꿀이름 복사"),
         "Ctrl+C",
         kNone,
         {},
         kRows,
         -1,
         &D::ExportNamesToClipboard},
        {ID_SAVE_NAMES,
         QT_TRANSLATE_NOOP("Window", "문서파일로 바꿀이름 저장"),
         "Ctrl+X",
         kNone,
         {},
         kRows,
         -1,
         &D::ExportNamesToFile},
        {ID_COPY_PATHS,
         QT_TRANSLATE_NOOP("Window", "클립보드로 경로목록 복사"),
         "Ctrl+Shift+C",
         kNone,
         {},
         kRows,
         -1,
         &D::ExportPathsToClipboard},
        {ID_SAVE_PATHS,
         QT_TRANSLATE_NOOP("Window", "문서파일로 경로목록 저장"),
         "Ctrl+Shift+X",
         kNone,
         {},
         kRows,
         -1,
         &D::ExportPathsToFile},
        {ID_LOAD_NAMES,
         QT_TRANSLATE_NOOP("Window", "바꿀이름 불러오기"),
         "Ctrl+V",
         kNone,
         {},
         kRows,
         -1,
         &D::ImportNewNames},
        {ID_LOAD_PATHS,
         QT_TRANSLATE_NOOP("Window", "경로목록 불러오기"),
         "Ctrl+Shift+V",
         kNone,
         {},
         kAlways,
         -1,
         &D::ImportPathList},
        {ID_MOVE_UP,
         QT_TRANSLATE_NOOP("Window", "위로 올림"),
         "<",
         kNone,
         {},
         kSelection,
         -1,
         &D::MoveRowsUp},
        {ID_MOVE_DOWN,
         QT_TRANSLATE_NOOP("Window", "아래로 내림"),
         ">",
         kNone,
         {},
         kSelection,
         -1,
         &D::MoveRowsDown},
        {ID_SHOW_PATH,
         QT_TRANSLATE_NOOP("Window", "전체 경로 표시"),
         nullptr,
         kNone,
         {},
         kAlways,
         3,
         nullptr},
        {ID_SHOW_SIZE,
         QT_TRANSLATE_NOOP("Window", "파일 크기 표시"),
         nullptr,
         kNone,
         {},
         kAlways,
         4,
         nullptr},
        {ID_SHOW_MODIFIED,
         QT_TRANSLATE_NOOP("Window", "변경 시각 표시"),
         nullptr,
         kNone,
         {},
         kAlways,
         5,
         nullptr},
        {ID_SHOW_CREATED,
         QT_TRANSLATE_NOOP("Window", "생성 시각 표시"),
         nullptr,
         kNone,
         {},
         kAlways,
         6,
         nullptr},
        {ID_VERSION,
         QT_TRANSLATE_NOOP("Window", "버전(H)"),
         nullptr,
         kNone,
         {},
         kAlways,
         -1,
         &D::ShowVersion},
        {ID_REPLACE_REGEX, QT_TRANSLATE_NOOP("Window", "정규식 바꾸기"), nullptr, kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "정규식\n바꾸기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::ReplaceRegex},
        {ID_CHANGE_CASE, QT_TRANSLATE_NOOP("Window", "대소문자 바꾸기"), nullptr, kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "대소\n문자",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::ChangeCase},
        {ID_DECODE_NAMES,
         QT_TRANSLATE_NOOP("Window", "이름 인코딩 변환"),
         nullptr,
         kNone,
         {},
         kRows,
         -1,
         &D::DecodeNames},
        {ID_INSERT_DATE, QT_TRANSLATE_NOOP("Window", "날짜 붙이기"), nullptr, kLeft,
         QT_TRANSLATE_NOOP3(
             "Window", "날짜\n붙이기",
             "tool bar button: two short lines; every button takes the width of the longest line"),
         kRows, -1, &D::InsertDate},
        {ID_UNDO_LAST,
         QT_TRANSLATE_NOOP("Window", "마지막 변경 되돌리기"),
         nullptr,
         kNone,
         {},
         kJournal,
         -1,
         &D::UndoLastPass},
        {ID_ADD_FOLDER,
         QT_TRANSLATE_NOOP("Window", "폴더 추가…"),
         "Ctrl+Shift+O",
         kNone,
         {},
         kAlways,
         -1,
         &D::AddFolderFromDialog},
        {ID_FIX_CONFLICTS,
         QT_TRANSLATE_NOOP("Window", "충돌 자동 해결"),
         nullptr,
         kNone,
         {},
         kRows,
         -1,
         &D::FixConflicts},
        {ID_INCLUDE_HIDDEN,
         QT_TRANSLATE_NOOP("Window", "숨김 파일 포함"),
         nullptr,
         kNone,
         {},
         kAlways,
         -1,
         &D::ToggleHiddenFiles,
         true},
        {ID_NORMALIZE_NAMES,
         QT_TRANSLATE_NOOP("Window", "유니코드 정규화"),
         nullptr,
         kNone,
         {},
         kRows,
         -1,
         &D::NormalizeNameForms},
        {ID_ASCII_NAMES,
         QT_TRANSLATE_NOOP("Window", "로마자/ASCII로"),
         nullptr,
         kNone,
         {},
         kRows,
         -1,
         &D::MakeNamesAscii},
        {ID_CANCEL_COMMAND,
         QT_TRANSLATE_NOOP("Window", "종료(&X)"),
         "Esc",
         kNone,
         {},
         kAlways,
         -1,
         &D::OnCancel},
    };
}

} // namespace

// The function-local static is built on the first call, with the thread-safe initialization C++
// guarantees, and lives until the program ends. The returned reference and FindCommand's pointers
// into it therefore stay valid. Being local to the function, it is also constructed before any
// first use, whatever the order of other static initializers.
const std::vector<CommandInfo>& Commands() {
    static const std::vector<CommandInfo> commands = BuildCommands();
    return commands;
}

// A linear scan of the table. Ids are unique, so the first match is the only one, and the pointer
// refers into the static vector.
const CommandInfo* FindCommand(int id) {
    for (const CommandInfo& command : Commands())
        if (command.id == id)
            return &command;
    // Null for any id the table lacks, such as 0, the separator value of the menu and tool bar
    // lists; callers must check it.
    return nullptr;
}

// Translation happens on each call, not when the table is built. For ID_APPLY_RENAMES the result
// is the translated menu text, a tab and "Ctrl+S". For ID_REPLACE_TEXT, whose shortcut is null, it
// is the translated text alone.
QString CommandMenuText(const CommandInfo& command) {
    // The context must be "Window", the one the table's QT_TRANSLATE_NOOP marks use. With another
    // context the lookup finds nothing and translate returns the source text unchanged.
    const QString text = QCoreApplication::translate("Window", command.menuText);
    return command.shortcut ? text + u'\t' + QLatin1String(command.shortcut) : text;
}

// The translator note is passed as the disambiguation, which is part of the key a translation is
// stored under, so it must match the note given to QT_TRANSLATE_NOOP3 exactly. Entries built with
// an empty face {} have a null source and give an empty string.
QString CommandFaceText(const CommandInfo& command) {
    return command.face.source
               ? QCoreApplication::translate("Window", command.face.source, command.face.comment)
               : QString();
}

// Each item is a command id, with 0 standing for a separator. For example, the File popup runs add
// files, add folder, separator, apply, reset, clear, sort. ID_VERSION appears in no popup, since
// it stands on the menu bar itself. Every nonzero id here has an entry in Commands(), so
// FindCommand never returns null for them.
const std::vector<MenuPopup>& MenuPopups() {
    // Titles are untranslated source texts in the "Window" context, with & before the mnemonic
    // letter. Like the command table, they are built once on first call.
    static const std::vector<MenuPopup> popups = {
        {QT_TRANSLATE_NOOP("Window", "파일(&F)"),
         {ID_ADD_FILES, ID_ADD_FOLDER, 0, ID_APPLY_RENAMES, ID_RESET_NAMES, ID_CLEAR_LIST,
          ID_SORT_LIST, 0, ID_COPY_NAMES, ID_SAVE_NAMES, 0, ID_COPY_PATHS, ID_SAVE_PATHS, 0,
          ID_LOAD_NAMES, ID_LOAD_PATHS, 0, ID_CANCEL_COMMAND}},
        {QT_TRANSLATE_NOOP("Window", "편집(&E)"),
         {ID_UNDO_LAST, 0, ID_MOVE_UP, ID_MOVE_DOWN, 0, ID_DIRECT_RENAME}},
        {QT_TRANSLATE_NOOP("Window", "보기(&V)"),
         {ID_SHOW_PATH, ID_SHOW_SIZE, ID_SHOW_MODIFIED, ID_SHOW_CREATED, 0, ID_INCLUDE_HIDDEN}},
        {QT_TRANSLATE_NOOP("Window", "기능(&T)"),
         {ID_REPLACE_TEXT,
          ID_ADD_PREFIX,
          ID_ADD_SUFFIX,
          0,
          ID_REPLACE_REGEX,
          ID_CHANGE_CASE,
          ID_INSERT_DATE,
          0,
          ID_DELETE_NAME,
          ID_DELETE_POSITION,
          ID_DELETE_ENCLOSED,
          0,
          ID_DIGITS_ONLY,
          ID_PAD_DIGITS,
          ID_ADD_NUMBERS,
          0,
          ID_DELETE_EXT,
          ID_ADD_EXT,
          ID_CHANGE_EXT,
          ID_DECODE_NAMES,
          ID_NORMALIZE_NAMES,
          ID_ASCII_NAMES,
          0,
          ID_FOLDER_NAME_FRONT,
          ID_FOLDER_NAME_BEHIND,
          ID_UNIFY_FOLDER,
          0,
          ID_FIX_CONFLICTS}},
    };
    return popups;
}

// The left tool bar from top to bottom, with 0 for separators. Each id here is marked kLeft in
// BuildCommands and carries a two-line face there; a new button needs both this entry and that
// side and face.
const std::vector<int>& LeftToolBarButtons() {
    static const std::vector<int> buttons = {
        ID_APPLY_RENAMES,   0, ID_REPLACE_TEXT,  ID_ADD_PREFIX,
        ID_ADD_SUFFIX,      0, ID_DELETE_NAME,   ID_DELETE_POSITION,
        ID_DELETE_ENCLOSED, 0, ID_DIGITS_ONLY,   ID_PAD_DIGITS,
        ID_ADD_NUMBERS,     0, ID_REPLACE_REGEX, ID_CHANGE_CASE,
        ID_INSERT_DATE};
    return buttons;
}

// The right tool bar in the same form, each id marked kRight in BuildCommands. Its 0 entries are
// separators and are never looked up as commands.
const std::vector<int>& RightToolBarButtons() {
    static const std::vector<int> buttons = {
        ID_RESET_NAMES,  0, ID_CLEAR_LIST,        ID_DIRECT_RENAME,
        ID_SORT_LIST,    0, ID_FOLDER_NAME_FRONT, ID_FOLDER_NAME_BEHIND,
        ID_UNIFY_FOLDER, 0, ID_DELETE_EXT,        ID_ADD_EXT,
        ID_CHANGE_EXT};
    return buttons;
}
