// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtUserPrompt.h"

#include "app/CFolderPicker.h"
#include "app/CInputDlg.h"
#include "ops/DialogCodes.h"
#include "platform/PathCodec.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

constexpr int kMaxMessageLines = 25;

} // namespace

int QtUserPrompt::ShowMessage(const QString& message, const QString& caption, int style) {
    // Paths in messages and captions show bytes that are not UTF-8 as the list does (\xFF).
    const QString text = DisplayFileName(message);
    QMessageBox box(m_owner);
    box.setWindowTitle(DisplayFileName(caption));
    box.setTextFormat(Qt::PlainText);
    // A report of thousands of failed rows would not fit on the screen: the box shows the
    // first lines and keeps the whole text in its scrollable details.
    const QStringList lines = text.split(u'\n');
    if (lines.size() > kMaxMessageLines) {
        box.setText(lines.mid(0, kMaxMessageLines).join(u'\n') + QStringLiteral("\n..."));
        box.setDetailedText(text);
    } else {
        box.setText(text);
    }
    switch (style & 0xF0) {
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    switch (style & 0x0F) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        // Esc or the close box: Cancel, or No where the box has no Cancel.
        return (style & 0x0F) == MB_YESNO ? IDNO : ((style & 0x0F) == MB_OK ? IDOK : IDCANCEL);
    }
}

QStringList QtUserPrompt::AskOpenFiles(const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileNames(m_owner, title, QString(), filter);
}

QString QtUserPrompt::AskOpenFile(const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(m_owner, title, QString(), filter);
}

QString QtUserPrompt::AskFolder(const QString& title) {
    return QFileDialog::getExistingDirectory(m_owner, title, QString(), QFileDialog::ShowDirsOnly);
}

QString QtUserPrompt::AskSaveFile(const QString& title, const QString& filter,
                                  const QString& defaultSuffix) {
    QFileDialog dialog(m_owner, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

int QtUserPrompt::RunInputDialog(CInputDlg& dialog) {
    return dialog.DoModal();
}

std::optional<QString> QtUserPrompt::PickFolder(const QString& title) {
    // Owned by the main window, so that the picker stays in front of it.
    CFolderPicker picker(title, QString(), m_owner);
    if (picker.DoModal() != IDOK)
        return std::nullopt;
    return picker.GetPath();
}

bool QtUserPrompt::WorkProgressed(const QString&) {
    // The window is idle but for its cancel button, so handling every pending event here is
    // safe; a press of that button reaches the window, which then stops the work.
    QCoreApplication::processEvents();
    return true;
}
