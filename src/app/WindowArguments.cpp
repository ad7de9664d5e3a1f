// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowArguments.h"

#include "platform/CleanPath.h"

WindowCommandLine ReadWindowArguments(const QStringList& arguments, const QString& base) {
    WindowCommandLine line;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument.startsWith(u'-')) {
            if (argument == QLatin1String("--"))
                optionsEnded = true;
            else if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
                line.help = true;
            else if (argument == QLatin1String("--version") || argument == QLatin1String("-V"))
                line.version = true;
            else if (line.error.isEmpty())
                line.error = QStringLiteral("알 수 없는 옵션입니다 (unknown option): ") + argument;
            continue;
        }
        // An empty argument (an unset shell variable) must not become the current folder.
        if (argument.isEmpty()) {
            if (line.error.isEmpty())
                line.error = QStringLiteral("빈 경로입니다 (empty path).");
            continue;
        }
        const QString path = AbsoluteCleanPath(argument, base);
        if (path.isEmpty()) {
            if (line.error.isEmpty())
                line.error = QStringLiteral("작업 폴더를 읽지 못해 상대 경로를 쓸 수 없습니다 (the "
                                            "working folder cannot be read): ") +
                             argument;
            continue;
        }
        line.paths << path;
    }
    return line;
}

QString WindowUsageText() {
    return QStringLiteral(
        u"사용법 / Usage: brevolium [OPTION]... [--] [PATH]...\n"
        u"\n"
        u"파일 이름 일괄 변경 창을 엽니다. 주어진 경로는 창에 끌어다 놓은 것처럼 목록에 "
        u"추가됩니다.\n"
        u"Opens the batch renaming window. The PATHs are added to the list as if dropped on it.\n"
        u"\n"
        u"  -h, --help      이 도움말 / this help\n"
        u"  -V, --version   버전 / the program's version\n"
        u"  --              이후의 인자는 모두 경로 / every later argument is a path\n");
}
