// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog results and message box styles shared by the window, its dialogs and the prompt seam.
#pragma once

enum DialogCode : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

enum MessageStyle : int {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_ICONNONE = 0x0,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
