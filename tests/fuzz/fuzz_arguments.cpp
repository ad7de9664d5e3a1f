// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli's argument reader on any arguments. The input is the arguments as the shell
// passes them, each ended by a NUL. An accepted line must hold only what the program can run:
// every path absolute and clean, every number a whole number in range; and written back as
// arguments, each value apart or the first joined to its option by '=', it must read as the
// same steps.
#include "FuzzProperty.h"
#include "cli/CliArguments.h"
#include "ops/TypedNumbers.h"
#include "platform/CleanPath.h"
#include "platform/PathCodec.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace {

const QString kBase = QStringLiteral("/work/here");

bool IsAbsoluteClean(const QString& path) {
    return path.startsWith(u'/') && AbsoluteCleanPath(path, QString()) == path;
}

// An option's name and the words of its choice values, as the usage lists them.
struct Form {
    CliStepKind kind;
    int fixedChoice; // -1: the choice is read from the words
    const char* name;
    std::array<const char*, 4> inner; // the last value's words, by choice
    int innerCount;
    std::array<const char*, 2> outer; // the value before it, for --date
    int outerCount;
};

const Form kForms[] = {
    {CliStepKind::ReplaceText, 0, "--replace", {}, 0, {}, 0},
    {CliStepKind::ReplaceText, 1, "--replace-first", {}, 0, {}, 0},
    {CliStepKind::ReplaceText, 2, "--replace-last", {}, 0, {}, 0},
    {CliStepKind::AddPrefix, 0, "--prefix", {}, 0, {}, 0},
    {CliStepKind::AddSuffix, 0, "--suffix", {}, 0, {}, 0},
    {CliStepKind::SetName, 0, "--set", {}, 0, {}, 0},
    {CliStepKind::ResetNames, 0, "--reset", {}, 0, {}, 0},
    {CliStepKind::ApplyRenames, 0, "--apply", {}, 0, {}, 0},
    {CliStepKind::DeleteName, 0, "--delete-name", {}, 0, {}, 0},
    {CliStepKind::DeletePosition, -1, "--delete-position", {"front", "end"}, 2, {}, 0},
    {CliStepKind::DeleteEnclosed, 0, "--delete-enclosed", {}, 0, {}, 0},
    {CliStepKind::DigitsOnly, 0, "--digits-only", {}, 0, {}, 0},
    {CliStepKind::PadDigits, -1, "--pad", {"last", "first"}, 2, {}, 0},
    {CliStepKind::AddNumbers,
     -1,
     "--number",
     {"back", "front", "folder-back", "folder-front"},
     4,
     {},
     0},
    {CliStepKind::DeleteExtension, 0, "--delete-ext", {}, 0, {}, 0},
    {CliStepKind::AddExtension, 0, "--add-ext", {}, 0, {}, 0},
    {CliStepKind::ChangeExtension, 0, "--change-ext", {}, 0, {}, 0},
    {CliStepKind::DecodeNames, 0, "--decode-names", {}, 0, {}, 0},
    {CliStepKind::PrefixFolderName, 0, "--folder-front", {}, 0, {}, 0},
    {CliStepKind::SuffixFolderName, 0, "--folder-behind", {}, 0, {}, 0},
    {CliStepKind::UnifyTargetFolder, 0, "--unify", {}, 0, {}, 0},
    {CliStepKind::SortRows, 0, "--sort", {}, 0, {}, 0},
    {CliStepKind::ImportPaths, 0, "--paths-from", {}, 0, {}, 0},
    {CliStepKind::ImportNames, 0, "--names-from", {}, 0, {}, 0},
    {CliStepKind::SaveNames, 0, "--save-names", {}, 0, {}, 0},
    {CliStepKind::SavePaths, 0, "--save-paths", {}, 0, {}, 0},
    {CliStepKind::ReplaceRegex, 0, "--regex", {}, 0, {}, 0},
    {CliStepKind::ReplaceRegex, 1, "--regex-all", {}, 0, {}, 0},
    {CliStepKind::ChangeCase, -1, "--case", {"lower", "upper", "title", "ext-lower"}, 4, {}, 0},
    {CliStepKind::InsertDate, -1, "--date", {"front", "back"}, 2, {"mtime", "photo"}, 2},
    {CliStepKind::EditNames, 0, "--edit", {}, 0, {}, 0},
    {CliStepKind::FixConflicts, 0, "--fix-conflicts", {}, 0, {}, 0},
    {CliStepKind::SkipHidden, 0, "--skip-hidden", {}, 0, {}, 0},
    {CliStepKind::NormalizeNames, -1, "--normalize", {"nfc", "nfd", "nfkc", "nfkd"}, 4, {}, 0},
    {CliStepKind::AsciiNames, 0, "--ascii", {}, 0, {}, 0},
    {CliStepKind::AsciiNames, 1, "--ascii-with", {}, 0, {}, 0},
};

// The arguments that give the step back.
QStringList ArgumentsOf(const CliStep& step) {
    if (step.kind == CliStepKind::AddPaths)
        return step.values; // absolute: none begins with '-'
    if (step.kind == CliStepKind::SetFolderAnswer)
        return {QStringLiteral("--folders"),
                step.folders == FOLDER_FILES ? QStringLiteral("files") : QStringLiteral("itself")};
    for (const Form& form : kForms) {
        if (form.kind != step.kind || (form.fixedChoice >= 0 && form.fixedChoice != step.choice))
            continue;
        QStringList arguments{QString::fromLatin1(form.name)};
        arguments << step.values;
        if (form.outerCount > 0)
            arguments << QString::fromLatin1(
                form.outer[static_cast<size_t>(step.choice / form.innerCount)]);
        if (form.innerCount > 0)
            arguments << QString::fromLatin1(
                form.inner[static_cast<size_t>(step.choice % form.innerCount)]);
        return arguments;
    }
    FUZZ_REQUIRE(false); // a step no option makes
    return {};
}

bool SameSteps(const CliCommandLine& a, const CliCommandLine& b) {
    if (a.steps.size() != b.steps.size() || a.mode != b.mode || a.undoFile != b.undoFile ||
        a.noJournal != b.noJournal || a.nulSeparated != b.nulSeparated)
        return false;
    for (size_t i = 0; i < a.steps.size(); ++i) {
        const CliStep& x = a.steps[i];
        const CliStep& y = b.steps[i];
        if (x.kind != y.kind || x.values != y.values || x.choice != y.choice ||
            x.standardInput != y.standardInput || x.nulSeparated != y.nulSeparated ||
            (x.kind == CliStepKind::SetFolderAnswer && x.folders != y.folders))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QStringList arguments;
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            if (i > start || i < size)
                arguments << DecodeFileName(
                    QByteArrayView(data + start, static_cast<qsizetype>(i - start)));
            start = i + 1;
        }
    }
    const CliCommandLine line = ReadCliArguments(arguments, kBase);
    if (!line.IsUsable() || line.help || line.version)
        return 0;
    if (!line.undoFile.isEmpty())
        FUZZ_REQUIRE(IsAbsoluteClean(line.undoFile));
    for (const CliStep& step : line.steps) {
        if (step.kind == CliStepKind::AddPaths || step.kind == CliStepKind::UnifyTargetFolder)
            for (const QString& path : step.values)
                FUZZ_REQUIRE(IsAbsoluteClean(path));
        // Every number the runner reads was typed as a whole number in range.
        int numbers = 0;
        switch (step.kind) {
        case CliStepKind::SetName:
        case CliStepKind::PadDigits:
            numbers = 1;
            break;
        case CliStepKind::DeletePosition:
        case CliStepKind::AddNumbers:
            numbers = 2;
            break;
        default:
            break;
        }
        for (int i = 0; i < numbers; ++i) {
            int value = -1;
            FUZZ_REQUIRE(ReadTypedNumber(step.values[i], value) == TypedNumber::Read);
            FUZZ_REQUIRE(value >= 0 && value <= kLargestTypedNumber);
        }
    }
    if (line.mode != CliMode::Steps)
        return 0;
    // Written back, the switches first. Two batches of paths never follow each other (only an
    // option that is a step ends a batch), so each batch reads back as itself.
    QStringList written;
    if (line.nulSeparated)
        written << QStringLiteral("--null");
    if (line.noJournal)
        written << QStringLiteral("--no-journal");
    for (const CliStep& step : line.steps)
        written << ArgumentsOf(step);
    const CliCommandLine again = ReadCliArguments(written, QStringLiteral("/elsewhere"));
    FUZZ_REQUIRE(again.IsUsable());
    FUZZ_REQUIRE(SameSteps(line, again));
    // The same with every option's first value joined to it as --option=value.
    QStringList joined;
    joined << written.mid(0, static_cast<qsizetype>(line.nulSeparated) + line.noJournal);
    for (const CliStep& step : line.steps) {
        QStringList arguments = ArgumentsOf(step);
        if (step.kind != CliStepKind::AddPaths && arguments.size() > 1)
            arguments[0] += u'=' + arguments.takeAt(1);
        joined << arguments;
    }
    const CliCommandLine joinedLine = ReadCliArguments(joined, QStringLiteral("/elsewhere"));
    FUZZ_REQUIRE(joinedLine.IsUsable());
    FUZZ_REQUIRE(SameSteps(line, joinedLine));
    return 0;
}
