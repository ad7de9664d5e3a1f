// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandTable.h"

#include "app/CRenameDlg.h"

#include <QCoreApplication>

namespace {

using D = CRenameDlg;
constexpr auto kNone = ToolBarSide::None;
constexpr auto kLeft = ToolBarSide::Left;
constexpr auto kRight = ToolBarSide::Right;
constexpr auto kAlways = Enabling::Always;
constexpr auto kRows = Enabling::Rows;
constexpr auto kSelection = Enabling::Selection;
constexpr auto kJournal = Enabling::Journal;

std::vector<CommandInfo> BuildCommands() {
    auto s = [](const char16_t* text) { return QString::fromUtf16(text); };
    return {
        {ID_APPLY_RENAMES, s(u"실제 파일 변경\tCtrl+S"), kLeft, s(u"변경\n적용"), kRows, -1,
         &D::ApplyRenames},
        {ID_REPLACE_TEXT, s(u"문자열 바꾸기"), kLeft, s(u"문자열\n바꾸기"), kRows, -1,
         &D::ReplaceText},
        {ID_ADD_PREFIX, s(u"앞이름 붙이기"), kLeft, s(u"앞이름\n붙이기"), kRows, -1, &D::AddPrefix},
        {ID_ADD_SUFFIX, s(u"뒷이름 붙이기"), kLeft, s(u"뒷이름\n붙이기"), kRows, -1, &D::AddSuffix},
        {ID_DELETE_NAME, s(u"이름 지우기"), kLeft, s(u"이름\n지우기"), kRows, -1, &D::DeleteName},
        {ID_DELETE_POSITION, s(u"위치 지우기"), kLeft, s(u"위치\n지우기"), kRows, -1,
         &D::DeleteByPosition},
        {ID_DELETE_ENCLOSED, s(u"묶인곳 지우기"), kLeft, s(u"묶인곳\n지우기"), kRows, -1,
         &D::DeleteEnclosed},
        {ID_DIGITS_ONLY, s(u"숫자만 남기기"), kLeft, s(u"숫자만\n남기기"), kRows, -1,
         &D::KeepDigitsOnly},
        {ID_PAD_DIGITS, s(u"자리수 맞추기"), kLeft, s(u"자리수\n맞추기"), kRows, -1, &D::PadDigits},
        {ID_ADD_NUMBERS, s(u"번호 붙이기"), kLeft, s(u"번호\n붙이기"), kRows, -1, &D::AddNumbers},
        {ID_RESET_NAMES, s(u"원래 이름으로\tCtrl+Z"), kRight, s(u"변경\n취소"), kRows, -1,
         &D::ResetNewNames},
        {ID_CLEAR_LIST, s(u"경로목록 지우기\tCtrl+L"), kRight, s(u"목록\n지우기"), kRows, -1,
         &D::ClearList},
        {ID_DIRECT_RENAME, s(u"직접 바꾸기\tF2"), kRight, s(u"직접\n바꾸기"), kSelection, -1,
         &D::DirectRename},
        {ID_SORT_LIST, s(u"경로목록 정렬\tCtrl+A"), kRight, s(u"목록\n정렬"), kRows, -1,
         &D::SortRows},
        {ID_FOLDER_NAME_FRONT, s(u"경로명 앞에"), kRight, s(u"경로명\n앞에"), kRows, -1,
         &D::PrefixFolderName},
        {ID_FOLDER_NAME_BEHIND, s(u"경로명 뒤에"), kRight, s(u"경로명\n뒤에"), kRows, -1,
         &D::SuffixFolderName},
        {ID_UNIFY_FOLDER, s(u"경로 통일하기"), kRight, s(u"경로\n통일"), kRows, -1,
         &D::UnifyTargetFolder},
        {ID_DELETE_EXT, s(u"확장자 삭제"), kRight, s(u"확장자\n삭제"), kRows, -1,
         &D::DeleteExtension},
        {ID_ADD_EXT, s(u"확장자 추가"), kRight, s(u"확장자\n추가"), kRows, -1, &D::AddExtension},
        {ID_CHANGE_EXT, s(u"확장자 변경"), kRight, s(u"확장자\n변경"), kRows, -1,
         &D::ChangeExtension},
        {ID_ADD_FILES, s(u"경로목록에 파일 추가하기\tCtrl+O"), kNone, QString(), kAlways, -1,
         &D::AddFilesFromDialog},
        {ID_COPY_NAMES, s(u"클립보드로 바꿀이름 복사\tCtrl+C"), kNone, QString(), kRows, -1,
         &D::ExportNamesToClipboard},
        {ID_SAVE_NAMES, s(u"문서파일로 바꿀이름 저장\tCtrl+X"), kNone, QString(), kRows, -1,
         &D::ExportNamesToFile},
        {ID_COPY_PATHS, s(u"클립보드로 경로목록 복사\tCtrl+Shift+C"), kNone, QString(), kRows, -1,
         &D::ExportPathsToClipboard},
        {ID_SAVE_PATHS, s(u"문서파일로 경로목록 저장\tCtrl+Shift+X"), kNone, QString(), kRows, -1,
         &D::ExportPathsToFile},
        {ID_LOAD_NAMES, s(u"바꿀이름 불러오기\tCtrl+V"), kNone, QString(), kRows, -1,
         &D::ImportNewNames},
        {ID_LOAD_PATHS, s(u"경로목록 불러오기\tCtrl+Shift+V"), kNone, QString(), kAlways, -1,
         &D::ImportPathList},
        {ID_MOVE_UP, s(u"위로 올림\t<"), kNone, QString(), kSelection, -1, &D::MoveRowsUp},
        {ID_MOVE_DOWN, s(u"아래로 내림\t>"), kNone, QString(), kSelection, -1, &D::MoveRowsDown},
        {ID_SHOW_PATH, s(u"전체 경로 표시"), kNone, QString(), kAlways, 3, nullptr},
        {ID_SHOW_SIZE, s(u"파일 크기 표시"), kNone, QString(), kAlways, 4, nullptr},
        {ID_SHOW_MODIFIED, s(u"변경 시각 표시"), kNone, QString(), kAlways, 5, nullptr},
        {ID_SHOW_CREATED, s(u"생성 시각 표시"), kNone, QString(), kAlways, 6, nullptr},
        {ID_VERSION, s(u"버전(H)"), kNone, QString(), kAlways, -1, &D::ShowVersion},
        {ID_REPLACE_REGEX, s(u"정규식 바꾸기"), kLeft, s(u"정규식\n바꾸기"), kRows, -1,
         &D::ReplaceRegex},
        {ID_CHANGE_CASE, s(u"대소문자 바꾸기"), kLeft, s(u"대소\n문자"), kRows, -1, &D::ChangeCase},
        {ID_DECODE_NAMES, s(u"이름 인코딩 변환"), kNone, QString(), kRows, -1, &D::DecodeNames},
        {ID_INSERT_DATE, s(u"날짜 붙이기"), kLeft, s(u"날짜\n붙이기"), kRows, -1, &D::InsertDate},
        {ID_UNDO_LAST, s(u"마지막 변경 되돌리기"), kNone, QString(), kJournal, -1,
         &D::UndoLastPass},
        {ID_ADD_FOLDER, s(u"폴더 추가…\tCtrl+Shift+O"), kNone, QString(), kAlways, -1,
         &D::AddFolderFromDialog},
        {ID_FIX_CONFLICTS, QCoreApplication::translate("Window", "충돌 자동 해결"), kNone,
         QString(), kRows, -1, &D::FixConflicts},
        {ID_INCLUDE_HIDDEN, QCoreApplication::translate("Window", "숨김 파일 포함"), kNone,
         QString(), kAlways, -1, &D::ToggleHiddenFiles, true},
        {ID_NORMALIZE_NAMES, QCoreApplication::translate("Window", "유니코드 정규화"), kNone,
         QString(), kRows, -1, &D::NormalizeNameForms},
        {ID_ASCII_NAMES, QCoreApplication::translate("Window", "로마자/ASCII로"), kNone, QString(),
         kRows, -1, &D::MakeNamesAscii},
        {ID_CANCEL_COMMAND, s(u"종료(&X)\tEsc"), kNone, QString(), kAlways, -1, &D::OnCancel},
    };
}

} // namespace

const std::vector<CommandInfo>& Commands() {
    static const std::vector<CommandInfo> commands = BuildCommands();
    return commands;
}

const CommandInfo* FindCommand(int id) {
    for (const CommandInfo& command : Commands())
        if (command.id == id)
            return &command;
    return nullptr;
}

const std::vector<MenuPopup>& MenuPopups() {
    static const std::vector<MenuPopup> popups = {
        {QStringLiteral("파일(&F)"),
         {ID_ADD_FILES, ID_ADD_FOLDER, 0, ID_APPLY_RENAMES, ID_RESET_NAMES, ID_CLEAR_LIST,
          ID_SORT_LIST, 0, ID_COPY_NAMES, ID_SAVE_NAMES, 0, ID_COPY_PATHS, ID_SAVE_PATHS, 0,
          ID_LOAD_NAMES, ID_LOAD_PATHS, 0, ID_CANCEL_COMMAND}},
        {QStringLiteral("편집(&E)"),
         {ID_UNDO_LAST, 0, ID_MOVE_UP, ID_MOVE_DOWN, 0, ID_DIRECT_RENAME}},
        {QStringLiteral("보기(&V)"),
         {ID_SHOW_PATH, ID_SHOW_SIZE, ID_SHOW_MODIFIED, ID_SHOW_CREATED, 0, ID_INCLUDE_HIDDEN}},
        {QStringLiteral("기능(&T)"),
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

const std::vector<int>& LeftToolBarButtons() {
    static const std::vector<int> buttons = {
        ID_APPLY_RENAMES,   0, ID_REPLACE_TEXT,  ID_ADD_PREFIX,
        ID_ADD_SUFFIX,      0, ID_DELETE_NAME,   ID_DELETE_POSITION,
        ID_DELETE_ENCLOSED, 0, ID_DIGITS_ONLY,   ID_PAD_DIGITS,
        ID_ADD_NUMBERS,     0, ID_REPLACE_REGEX, ID_CHANGE_CASE,
        ID_INSERT_DATE};
    return buttons;
}

const std::vector<int>& RightToolBarButtons() {
    static const std::vector<int> buttons = {
        ID_RESET_NAMES,  0, ID_CLEAR_LIST,        ID_DIRECT_RENAME,
        ID_SORT_LIST,    0, ID_FOLDER_NAME_FRONT, ID_FOLDER_NAME_BEHIND,
        ID_UNIFY_FOLDER, 0, ID_DELETE_EXT,        ID_ADD_EXT,
        ID_CHANGE_EXT};
    return buttons;
}
