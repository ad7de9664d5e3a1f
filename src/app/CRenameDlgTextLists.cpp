// SPDX-License-Identifier: GPL-3.0-or-later
// The window's text lists: names and paths to the clipboard or a file, and the two imports.
#include "app/CRenameDlg.h"

#include "app/UserPrompt.h"
#include "gather/TextLists.h"
#include "ops/DialogCodes.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

// Offers text files first, with any file as the fallback; both the save and the open prompts use
// it.
QString TextFileFilter() {
    return QStringLiteral("Text Files(*.txt);;All Files(*)");
}

} // namespace

void CRenameDlg::ExportList(int mode) {
    // A mode outside the range from names-to-clipboard to paths-to-file returns without touching
    // the clipboard or asking for a file.
    if (mode < EXPORT_NAMES_CLIPBOARD || mode > EXPORT_PATHS_FILE)
        return;
    const bool paths = ExportsPaths(mode);
    // A clipboard mode replaces the clipboard text with the whole list at once and shows no
    // message.
    if (!ExportsToFile(mode)) {
        QGuiApplication::clipboard()->setText(ListText(m_list, paths));
        return;
    }
    const QString title = paths ? QCoreApplication::translate("Window", "경로명 저장")
                                : QCoreApplication::translate("Window", "파일명 저장");
    const QString file = m_prompt->AskSaveFile(title, TextFileFilter(), QStringLiteral("txt"));
    // An empty answer from the save prompt ends the export with nothing written.
    if (file.isEmpty())
        return;
    const QString failure = SaveListFile(m_list, paths, file);
    ShowRefusal(failure);
}

void CRenameDlg::ExportNamesToClipboard() {
    ExportList(EXPORT_NAMES_CLIPBOARD);
}

void CRenameDlg::ExportNamesToFile() {
    ExportList(EXPORT_NAMES_FILE);
}

void CRenameDlg::ExportPathsToClipboard() {
    ExportList(EXPORT_PATHS_CLIPBOARD);
}

void CRenameDlg::ExportPathsToFile() {
    ExportList(EXPORT_PATHS_FILE);
}

void CRenameDlg::ImportNewNames() {
    const QString file = m_prompt->AskOpenFile(
        QCoreApplication::translate("Window", "바꿀 파일 이름 불러오기"), TextFileFilter());
    if (file.isEmpty())
        return;
    QStringList lines;
    // A file that cannot be read leaves every proposed name as it was; only its refusal is shown.
    const QString failure = ReadListFile(file, lines);
    if (!failure.isEmpty()) {
        ShowRefusal(failure);
        return;
    }
    // Only after a successful read do the lines become the rows' proposed names.
    SetNewNames(m_list, lines);
}

void CRenameDlg::ImportPathList() {
    const QString file = m_prompt->AskOpenFile(
        QCoreApplication::translate("Window", "파일에서 경로목록 읽어 추가하기"), TextFileFilter());
    if (file.isEmpty())
        return;
    QStringList paths;
    const QString failure = ReadPathListFile(file, paths);
    if (!failure.isEmpty()) {
        ShowRefusal(failure);
        return;
    }
    // The status text is set before the gathering starts, so it is already showing while the
    // listed paths are added.
    SetStatusPainted(QCoreApplication::translate("Window", "처리중..."));
    // The folder answer is kept: a path list asks only while no answer stands.
    GatherIntoList(paths);
}
