// The application object: shows the main window and ends the program when it closes.
#pragma once

class IconCache;

class CRenameApp {
public:
    // Runs the main window modally; returns false so that the program ends afterwards.
    bool InitInstance();

    // The program-wide icon cache, made before the window and kept until exit.
    static IconCache& Icons();
};
