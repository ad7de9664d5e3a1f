// Starts Brevolium's window, or says in one line that there is no display to show it on.
#include "app/CRenameApp.h"

#include <QApplication>
#include <cstdio>

namespace {

bool HasDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true; // the user chose a platform (offscreen, vnc, ...)
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr, "brevolium: 화면을 찾을 수 없습니다 (no display: DISPLAY and "
                             "WAYLAND_DISPLAY are unset); use brevolium-cli instead.\n");
        return 1;
    }
    QApplication app(argc, argv);
    CRenameApp theApp;
    theApp.InitInstance();
    return 0;
}
