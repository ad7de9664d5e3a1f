// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli: the window's operations run in order from the command line, without a display.
#include "cli/CliArguments.h"
#include "cli/CliRunner.h"
#include "cli/CliUsage.h"
#include "cli/OutputStream.h"
#include "cli/TerminalProgress.h"
#include "list/FileList.h"
#include "platform/BuildVersion.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "platform/UiLanguage.h"
#include "rename/JournalFolder.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

void WriteBytes(std::FILE* stream, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void WriteText(std::FILE* stream, const QString& text) {
    WriteBytes(stream, text.toUtf8());
}

// Colours are for a person at a terminal: never in a NUL-separated list, and by default only
// when standard output is a terminal that shows them and the user has not said NO_COLOR
// (https://no-color.org: set to anything but the empty text).
bool UseColor(const CliCommandLine& line) {
    if (line.nulSeparated || line.color == CliColor::Never)
        return false;
    if (line.color == CliColor::Always)
        return true;
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return !(noColor && noColor[0] != '\0') && !(term && std::strcmp(term, "dumb") == 0) &&
           isatty(STDOUT_FILENO) == 1;
}

// A full disk or a closed pipe must not pass for printed output.
QString ListNotWrittenText() {
    return QCoreApplication::translate("Cli",
                                       "목록을 출력하지 못했습니다 (could not write the list)\n");
}

} // namespace

int main(int argc, char** argv) {
    // The arguments as the bytes the shell passed: a path holding a byte that is not UTF-8
    // must name that very file, which Qt's own reading of argv would not.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeFileName(argv[i]);
    QCoreApplication app(argc, argv);
    // Messages and the help in the language of the environment; the list it prints is data
    // and reads the same in every language.
    InstallProgramTranslation(app, UiLanguageFromEnvironment());
    // Nothing to do is most likely a first try: say how to learn more, briefly, as a failure.
    if (arguments.isEmpty()) {
        WriteText(stderr, CliShortUsageText());
        return CLI_EXIT_USAGE;
    }
    const CliCommandLine line = ReadCliArguments(arguments, CurrentFolderPath());
    if (line.help) {
        WriteText(stdout, CliUsageText());
        return CLI_EXIT_OK;
    }
    if (line.version) {
        WriteText(stdout,
                  QStringLiteral("brevolium-cli %1\n").arg(QLatin1String(kBrevoliumVersion)));
        return CLI_EXIT_OK;
    }
    if (!line.IsUsable()) {
        WriteText(stderr, line.error + u'\n' + CliHelpHintText());
        return CLI_EXIT_USAGE;
    }
    // Long work shows how far it came, on a terminal only.
    TerminalProgress progress(STDERR_FILENO);
    if (line.mode != CliMode::Steps) {
        const CliOutcome outcome = line.mode == CliMode::Undo
                                       ? RunCliUndo(line.undoFile, JournalFolder(), !line.noJournal,
                                                    CurrentFolderPath(), &progress)
                                       : ListCliJournals(JournalFolder());
        // The journals listed are data; what an undo did is a message. An undo's rows go out as
        // they are written, never as one text of a million lines.
        std::fflush(stdout);
        bool rowsFailed = false;
        {
            OutputStream out(STDOUT_FILENO);
            WriteUndoRows(outcome.undo, out);
            out.Flush();
            rowsFailed = out.Failed();
        }
        WriteText(stdout, outcome.output);
        WriteText(stderr, outcome.error);
        // The undo's moves are done either way; a script must still learn that its rows or the
        // journals it asked for never reached it.
        if (rowsFailed || std::fflush(stdout) != 0 || std::ferror(stdout)) {
            WriteText(stderr, ListNotWrittenText());
            return outcome.exitCode == CLI_EXIT_OK ? CLI_EXIT_REFUSED : outcome.exitCode;
        }
        return outcome.exitCode;
    }
    // Left for the system to take back at exit: freeing a million rows one by one would only
    // hold the exit up. Held by a static, so leak checkers see it reachable.
    static FileList* const kept = new FileList;
    FileList& list = *kept;
    CliOutcome outcome = RunCliSteps(list, line.steps, line.noJournal ? QString() : JournalFolder(),
                                     &progress, line.makeFolders);
    // Standard output carries the list alone, so a script reads rows only; every message
    // goes to standard error.
    if (outcome.exitCode == CLI_EXIT_USAGE)
        outcome.error += CliHelpHintText();
    WriteText(stderr, outcome.error);
    // A preview tells every row the pass could not move, so a script learns it before --apply.
    PlanProblems problems;
    if (outcome.exitCode == CLI_EXIT_OK)
        problems = FindPreviewProblems(list, line.steps, line.makeFolders);
    else
        problems.rows = outcome.problemRows;
    WriteText(stderr, problems.newFolders);
    bool listFailed = false;
    if (outcome.printList) {
        // The list goes straight to the descriptor, past stdio's buffer, which holds nothing.
        std::fflush(stdout);
        OutputStream out(STDOUT_FILENO);
        ListForm form;
        form.nulSeparated = line.nulSeparated;
        form.fields = line.print == CliPrint::Paths     ? ListFields::Paths
                      : line.print == CliPrint::Targets ? ListFields::Targets
                                                        : ListFields::Rows;
        form.color = UseColor(line);
        if (form.color) {
            form.problemRows.resize(static_cast<size_t>(list.RowCount()));
            for (const int row : problems.rows)
                form.problemRows[static_cast<size_t>(row)] = true;
        }
        WriteList(list, outcome.applied ? &outcome.outcomes : nullptr, form, out);
        out.Flush();
        listFailed = out.Failed();
    }
    // A full disk or a closed pipe must not pass for a printed list.
    if (listFailed || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        WriteText(stderr, ListNotWrittenText());
        return outcome.exitCode == CLI_EXIT_OK ? CLI_EXIT_REFUSED : outcome.exitCode;
    }
    if (outcome.exitCode != CLI_EXIT_OK)
        return outcome.exitCode;
    if (problems.lines.isEmpty())
        return CLI_EXIT_OK;
    WriteText(stderr, problems.lines);
    return CLI_EXIT_REFUSED;
}
