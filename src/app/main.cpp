// SPDX-License-Identifier: GPL-3.0-or-later
// Starts Brevolium's window, or says in one line that there is no display to show it on.
#include "app/CRenameApp.h"
#include "app/KoreanQtTexts.h"
#include "app/WindowArguments.h"
#include "platform/BuildVersion.h"
#include "platform/HugePageHeap.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"

#include <QApplication>
#include <cstdio>

namespace {

bool HasDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true; // the user chose a platform (offscreen, vnc, ...)
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void WriteText(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// The arguments are file-system bytes: a name that is not valid UTF-8 must still reach its file.
QStringList ArgumentsAfterName(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeFileName(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    RestartWithHugePageHeap(argv);
    // The version and the usage need no display. Qt's own options (-style, -platform) are
    // still on the line here, so only these two are looked for before the application exists.
    const WindowCommandLine early =
        ReadWindowArguments(ArgumentsAfterName(argc, argv), CurrentFolderPath());
    if (early.version) {
        WriteText(stdout, QStringLiteral("brevolium %1\n").arg(QLatin1String(kBrevoliumVersion)));
        return 0;
    }
    if (early.help) {
        WriteText(stdout, WindowUsageText());
        return 0;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr, "brevolium: 화면을 찾을 수 없습니다 (no display: DISPLAY and "
                             "WAYLAND_DISPLAY are unset); use brevolium-cli instead.\n");
        return 1;
    }
    QApplication app(argc, argv); // takes Qt's own options off argv
    QGuiApplication::setDesktopFileName(QStringLiteral("brevolium"));
    const WindowCommandLine line =
        ReadWindowArguments(ArgumentsAfterName(argc, argv), CurrentFolderPath());
    if (!line.error.isEmpty()) {
        WriteText(stderr, line.error + u'\n' + WindowUsageText());
        return 2;
    }
    InstallKoreanQtTexts(app);
    CRenameApp theApp;
    theApp.InitInstance(line.paths);
    return 0;
}
