// brevolium-cli: the window's operations run in order from the command line, without a display.
#include "cli/CliArguments.h"
#include "cli/CliRunner.h"
#include "list/FileList.h"
#include "list/IconCache.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "rename/JournalFolder.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void WriteText(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

} // namespace

int main(int argc, char** argv) {
    // The arguments as the bytes the shell passed: a path holding a byte that is not UTF-8
    // must name that very file, which Qt's own reading of argv would not.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeFileName(argv[i]);
    QCoreApplication app(argc, argv);
    const CliCommandLine line = ReadCliArguments(arguments, QDir(CurrentFolderPath()));
    if (line.help) {
        WriteText(stdout, CliUsageText());
        return CLI_EXIT_OK;
    }
    if (!line.IsUsable()) {
        WriteText(stderr, line.error + u'\n' + CliUsageText());
        return CLI_EXIT_USAGE;
    }
    if (line.mode != CliMode::Steps) {
        const CliOutcome outcome = line.mode == CliMode::Undo
                                       ? RunCliUndo(line.undoFile, JournalFolder(), !line.noJournal)
                                       : ListCliJournals(JournalFolder());
        WriteText(stdout, outcome.output);
        WriteText(stderr, outcome.error);
        return outcome.exitCode;
    }
    // No icons are shown, so the icon theme is never touched.
    IconCache icons([](const QString&, bool) { return QIcon(); });
    FileList list(icons);
    const CliOutcome outcome =
        RunCliSteps(list, line.steps, line.noJournal ? QString() : JournalFolder());
    WriteText(stdout, outcome.output);
    if (outcome.exitCode == CLI_EXIT_USAGE)
        WriteText(stderr, outcome.error + u'\n' + CliUsageText());
    else if (outcome.exitCode != CLI_EXIT_OK)
        WriteText(stderr, outcome.error);
    else
        WriteText(stdout, FormatListLines(list));
    if (outcome.exitCode != CLI_EXIT_OK)
        return outcome.exitCode;
    const QString problems = FormatPreviewProblems(list, line.steps);
    if (problems.isEmpty())
        return CLI_EXIT_OK;
    WriteText(stderr, problems);
    return CLI_EXIT_REFUSED;
}
