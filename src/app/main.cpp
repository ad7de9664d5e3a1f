// SPDX-License-Identifier: GPL-3.0-or-later
// Starts Brevolium's window, or says in one line that there is no display to show it on.
#include "app/CRenameApp.h"
#include "app/KoreanQtTexts.h"
#include "app/WindowArguments.h"
#include "platform/BuildVersion.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "platform/UiLanguage.h"

#include <QApplication>
#include <QCoreApplication>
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
    // The version and the usage need no display. Qt's own options (-style, -platform) are
    // still on the line here, so only these two are looked for before the application exists.
    const WindowCommandLine early =
        ReadWindowArguments(ArgumentsAfterName(argc, argv), CurrentFolderPath());
    if (early.version) {
        WriteText(stdout, QStringLiteral("brevolium %1\n").arg(QLatin1String(kBrevoliumVersion)));
        return 0;
    }
    const UiLanguage language = UiLanguageFromEnvironment();
    if (early.help || !HasDisplay()) {
        // Texts are translated only once an application object exists; these two need no
        // display, so a core one serves and the program ends with it.
        QCoreApplication core(argc, argv);
        InstallProgramTranslation(core, language);
        if (early.help) {
            WriteText(stdout, WindowUsageText());
            return 0;
        }
        WriteText(stderr,
                  QStringLiteral("brevolium: ") +
                      QCoreApplication::translate(
                          "Window", "화면을 찾을 수 없습니다 (no display: DISPLAY and "
                                    "WAYLAND_DISPLAY are unset); use brevolium-cli instead.") +
                      u'\n');
        return 1;
    }
    QApplication app(argc, argv); // takes Qt's own options off argv
    // Qt's own texts (standard buttons, file dialogs) follow the program's language: Korean
    // from Qt's translation, English as Qt writes them.
    if (language == UiLanguage::Korean)
        InstallKoreanQtTexts(app);
    else
        InstallProgramTranslation(app, language);
    QGuiApplication::setDesktopFileName(QStringLiteral("brevolium"));
    const WindowCommandLine line =
        ReadWindowArguments(ArgumentsAfterName(argc, argv), CurrentFolderPath());
    if (!line.error.isEmpty()) {
        WriteText(stderr, line.error + u'\n' + WindowUsageText());
        return 2;
    }
    CRenameApp theApp;
    theApp.InitInstance(line.paths);
    return 0;
}
