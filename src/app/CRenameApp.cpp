// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CRenameApp.h"

#include "app/CRenameDlg.h"
#include "app/IconCache.h"
#include "app/QtUserPrompt.h"

#include <QApplication>
#include <QStyle>

// Built on the first call and kept until the program exits.
IconCache& CRenameApp::Icons() {
    static IconCache icons;
    return icons;
}

bool CRenameApp::InitInstance(const QStringList& startPaths) {
    QStyle* style = QApplication::style();
    Icons().SetFallbackIcons(style->standardIcon(QStyle::SP_FileIcon),
                             style->standardIcon(QStyle::SP_DirIcon));
    auto prompt = std::make_unique<QtUserPrompt>();
    // The dialog takes the prompt's ownership, so a raw pointer is kept to give it the dialog as
    // owner afterwards.
    QtUserPrompt* promptOwner = prompt.get();
    CRenameDlg dialog(Icons(), std::move(prompt));
    promptOwner->SetOwner(&dialog);
    dialog.show();
    dialog.OfferUndoOfUnfinishedPass();
    // These paths are queued, so they are gathered once exec runs the event loop.
    dialog.OfferStartPaths(startPaths);
    dialog.exec();
    return false;
}
