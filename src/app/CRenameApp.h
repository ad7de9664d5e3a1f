// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: shows the main window and ends the program when it closes.
#pragma once

#include <QStringList>

class IconCache;

class CRenameApp {
public:
    // Runs the main window modally, with the paths of the command line as its first drop;
    // returns false so that the program ends afterwards.
    bool InitInstance(const QStringList& startPaths = QStringList());

    // The program-wide icon cache, made before the window and kept until exit.
    static IconCache& Icons();
};
