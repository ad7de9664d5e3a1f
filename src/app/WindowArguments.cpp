// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowArguments.h"

#include "platform/CleanPath.h"

#include <QCoreApplication>

WindowCommandLine ReadWindowArguments(const QStringList& arguments, const QString& base) {
    WindowCommandLine line;
    // Once "--" is seen, every later argument is a path, even "-" or "--help".
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        // Before "--", a lone "-" also starts with '-' and so reads as an unknown option, not a
        // path.
        if (!optionsEnded && argument.startsWith(u'-')) {
            if (argument == QLatin1String("--"))
                optionsEnded = true;
            else if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
                line.help = true;
            else if (argument == QLatin1String("--version") || argument == QLatin1String("-V"))
                line.version = true;
            else if (line.error.isEmpty())
                line.error = QCoreApplication::translate(
                                 "Window", "알 수 없는 옵션입니다 (unknown option): ") +
                             argument;
            // Reading goes on after an error, so "-x --help" still sets help; only the first
            // error's text is kept, as the checks below also ensure.
            continue;
        }
        // An empty argument (an unset shell variable) must not become the current folder.
        if (argument.isEmpty()) {
            if (line.error.isEmpty())
                line.error = QCoreApplication::translate("Window", "빈 경로입니다 (empty path).");
            continue;
        }
        // Empty when the argument is relative and there is no base to take it from.
        const QString path = AbsoluteCleanPath(argument, base);
        if (path.isEmpty()) {
            if (line.error.isEmpty())
                line.error = QCoreApplication::translate(
                                 "Window", "작업 폴더를 읽지 못해 상대 경로를 쓸 수 없습니다 (the "
                                           "working folder cannot be read): ") +
                             argument;
            continue;
        }
        // Paths are kept in the order given and duplicates are not removed.
        line.paths << path;
    }
    return line;
}

// Translated at each call, so the text follows whichever translator is installed at that moment.
QString WindowUsageText() {
    //: The window's --help. Keep the option names as they are and the descriptions in one
    //: column.
    return QCoreApplication::translate("Window",
                                       "사용법: brevolium [옵션]... [--] [경로]...\n"
                                       "\n"
                                       "파일 이름 일괄 변경 창을 엽니다. 주어진 경로는 창에 "
                                       "끌어다 놓은 것처럼 목록에 추가됩니다.\n"
                                       "\n"
                                       "  -h, --help      이 도움말\n"
                                       "  -V, --version   버전\n"
                                       "  --              이후의 인자는 모두 경로\n");
}
