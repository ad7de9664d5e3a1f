// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliArguments.h"

#include "list/Ordering.h"
#include "ops/NameEncodings.h"
#include "ops/TypedNumbers.h"
#include "ops/UnicodeForms.h"
#include "platform/CleanPath.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// The words an option's last value may be, in the order of the dialog's choices.
struct ChoiceWords {
    std::array<const char*, 4> words;
    int count;
};

struct OptionForm {
    const char* name;
    int valueCount;
    CliStepKind kind;
    const ChoiceWords* choices = nullptr; // the last value names a choice
    // The value before the last names a choice too: the dialog's items run through the last
    // value's words for each of these words.
    const ChoiceWords* outerChoices = nullptr;
    int fixedChoice = 0; // the choice of an option without choice words
    // A switch for the whole run rather than a step: the flag it sets.
    bool CliCommandLine::*flag = nullptr;
    // The choice word may follow one more value, a number, which stands for `defaultValue`
    // where it is left out; the step always holds it.
    const char* defaultValue = nullptr;
};

constexpr ChoiceWords kDeleteModes{{"front", "end"}, 2};
constexpr ChoiceWords kPadNumbers{{"last", "first"}, 2};
constexpr ChoiceWords kPlacements{{"back", "front", "folder-back", "folder-front"}, 4};
constexpr ChoiceWords kCaseModes{{"lower", "upper", "title", "ext-lower"}, 4};
constexpr ChoiceWords kDateSources{{"mtime", "photo"}, 2};
constexpr ChoiceWords kDatePlaces{{"front", "back"}, 2};
constexpr ChoiceWords kNormalForms{{"nfc", "nfd", "nfkc", "nfkd"}, 4};

// Every option but help, version and "--", with how many values follow it.
constexpr std::array<OptionForm, 40> kOptions{{
    {"--replace", 2, CliStepKind::ReplaceText},
    {"--replace-first", 2, CliStepKind::ReplaceText, nullptr, nullptr, 1},
    {"--replace-last", 2, CliStepKind::ReplaceText, nullptr, nullptr, 2},
    {"--prefix", 1, CliStepKind::AddPrefix},
    {"--suffix", 1, CliStepKind::AddSuffix},
    {"--set", 2, CliStepKind::SetName},
    {"--reset", 0, CliStepKind::ResetNames},
    {"--apply", 0, CliStepKind::ApplyRenames},
    {"--folders", 1, CliStepKind::SetFolderAnswer},
    {"--skip-hidden", 0, CliStepKind::SkipHidden},
    {"--delete-name", 0, CliStepKind::DeleteName},
    {"--delete-position", 3, CliStepKind::DeletePosition, &kDeleteModes},
    {"--delete-enclosed", 2, CliStepKind::DeleteEnclosed},
    {"--digits-only", 0, CliStepKind::DigitsOnly},
    {"--pad", 2, CliStepKind::PadDigits, &kPadNumbers},
    {"--number", 3, CliStepKind::AddNumbers, &kPlacements, nullptr, 0, nullptr, "1"},
    {"--delete-ext", 0, CliStepKind::DeleteExtension},
    {"--add-ext", 1, CliStepKind::AddExtension},
    {"--change-ext", 1, CliStepKind::ChangeExtension},
    {"--decode-names", 1, CliStepKind::DecodeNames},
    {"--folder-front", 0, CliStepKind::PrefixFolderName},
    {"--folder-behind", 0, CliStepKind::SuffixFolderName},
    {"--unify", 1, CliStepKind::UnifyTargetFolder},
    {"--sort", 1, CliStepKind::SortRows},
    {"--paths-from", 1, CliStepKind::ImportPaths},
    {"--names-from", 1, CliStepKind::ImportNames},
    {"--save-names", 1, CliStepKind::SaveNames},
    {"--save-paths", 1, CliStepKind::SavePaths},
    {"--regex", 2, CliStepKind::ReplaceRegex, nullptr, nullptr, 0},
    {"--regex-all", 2, CliStepKind::ReplaceRegex, nullptr, nullptr, 1},
    {"--case", 1, CliStepKind::ChangeCase, &kCaseModes},
    {"--date", 3, CliStepKind::InsertDate, &kDatePlaces, &kDateSources},
    {"--edit", 0, CliStepKind::EditNames},
    {"--fix-conflicts", 0, CliStepKind::FixConflicts},
    {"--normalize", 1, CliStepKind::NormalizeNames, &kNormalForms},
    {"--ascii", 0, CliStepKind::AsciiNames, nullptr, nullptr, 0},
    {"--ascii-with", 1, CliStepKind::AsciiNames, nullptr, nullptr, 1},
    {"--null", 0, CliStepKind::AddPaths, nullptr, nullptr, 0, &CliCommandLine::nulSeparated},
    {"-0", 0, CliStepKind::AddPaths, nullptr, nullptr, 0, &CliCommandLine::nulSeparated},
    {"--make-folders", 0, CliStepKind::AddPaths, nullptr, nullptr, 0, &CliCommandLine::makeFolders},
}};

bool IsListStep(CliStepKind kind) {
    return kind == CliStepKind::ImportPaths || kind == CliStepKind::ImportNames ||
           kind == CliStepKind::SaveNames || kind == CliStepKind::SavePaths;
}

bool ReadsList(CliStepKind kind) {
    return kind == CliStepKind::ImportPaths || kind == CliStepKind::ImportNames;
}

const OptionForm* FindOption(const QString& argument) {
    for (const OptionForm& option : kOptions)
        if (argument == QLatin1String(option.name))
            return &option;
    return nullptr;
}

// The index of `word` among the choices; -1 when it is none of them.
int FindChoice(const ChoiceWords& choices, const QString& word) {
    for (int index = 0; index < choices.count; ++index)
        if (word == QLatin1String(choices.words[static_cast<size_t>(index)]))
            return index;
    return -1;
}

QString ChoiceList(const ChoiceWords& choices) {
    QStringList words;
    for (int index = 0; index < choices.count; ++index)
        words << QLatin1String(choices.words[static_cast<size_t>(index)]);
    return words.join(u'|');
}

// The names of an option's values that must be whole numbers, first value first; the values
// after them are no numbers.
QStringList NumberValueNames(CliStepKind kind) {
    switch (kind) {
    case CliStepKind::SetName:
        return {QStringLiteral("ROW")};
    case CliStepKind::DeletePosition:
        return {QStringLiteral("FROM"), QStringLiteral("TO")};
    case CliStepKind::PadDigits:
        return {QStringLiteral("WIDTH")};
    case CliStepKind::AddNumbers:
        return {QStringLiteral("WIDTH"), QStringLiteral("START")};
    default:
        return {};
    }
}

// The refusal of a numbering step that is no whole number from 1.
QString BadStepText(const QString& option, const QString& value) {
    //: %1 is the option, %2 the largest number it takes, %3 the value typed
    return QCoreApplication::translate("Cli", "%1 STEP 은 1부터 %2까지의 정수여야 합니다: %3")
        .arg(option, QString::number(kLargestTypedNumber), value);
}

// The refusal of a value that is no whole number in range, naming the option and the value.
QString NotANumberText(const QString& option, const QString& name, const QString& value) {
    //: %1 is the option, %2 the name of its value (WIDTH, ROW...), %3 the largest number taken, %4
    //: what was given.
    return QCoreApplication::translate(
               "Cli", "%1 %2 는 0부터 %3까지의 정수여야 합니다 (%1 takes a whole number from 0 "
                      "to %3 as %2): %4")
        .arg(option, name, QString::number(kLargestTypedNumber), value);
}

bool IsOption(const QString& argument) {
    return argument.startsWith(u'-');
}

QString StandAloneText() {
    return QCoreApplication::translate(
        "Cli", "--undo 와 --journals 는 --no-journal 말고 다른 인자와 함께 쓸 수 "
               "없습니다 (--undo and --journals take no other arguments but "
               "--no-journal).");
}

// A relative path needs the working folder, which may be gone (removed while the shell
// stood in it).
QString UnreadableWorkingFolderText(const QString& path) {
    return QCoreApplication::translate(
               "Cli", "작업 폴더를 읽지 못해 상대 경로를 쓸 수 없습니다 (the working folder "
                      "cannot be read, so a relative path names nothing): ") +
           path;
}

// The options that are no step, for suggestions: the table holds the others.
constexpr std::array<const char*, 9> kRunOptions{{"--help", "-h", "--version", "-V", "--no-journal",
                                                  "--undo", "--journals", "--print", "--color"}};

// The words of --print and --color, in the order of their enums.
constexpr ChoiceWords kPrintWords{{"rows", "paths", "targets"}, 3};
constexpr ChoiceWords kColorWords{{"auto", "always", "never"}, 3};

// Edits (insert, delete, replace, swap two neighbours) between two short texts.
int EditDistance(const QString& a, const QString& b) {
    const qsizetype n = b.size();
    std::vector<int> before(static_cast<size_t>(n + 1)), previous(before.size()),
        current(before.size());
    for (qsizetype j = 0; j <= n; ++j)
        previous[static_cast<size_t>(j)] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= n; ++j) {
            const auto at = static_cast<size_t>(j);
            const int replace = a[i - 1] == b[j - 1] ? 0 : 1;
            current[at] =
                std::min({previous[at] + 1, current[at - 1] + 1, previous[at - 1] + replace});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[at] = std::min(current[at], before[at - 2] + 1);
        }
        before.swap(previous);
        previous.swap(current);
    }
    return previous[static_cast<size_t>(n)];
}

// The known option the user most likely meant by `typed`: the one option it begins, or the
// nearest within a quarter of its length in edits; empty when none is near enough. Letter
// case does not count, and one- or two-letter slips such as "-x" get no guess.
QString NearestOption(const QString& typed) {
    const QString lower = typed.toLower();
    if (lower.size() < 3)
        return QString();
    QStringList names;
    for (const OptionForm& option : kOptions)
        names << QLatin1String(option.name);
    for (const char* name : kRunOptions)
        names << QLatin1String(name);
    QStringList begun;
    for (const QString& name : names)
        if (lower.size() >= 4 && name.startsWith(lower))
            begun << name;
    if (begun.size() == 1)
        return begun.first();
    const int limit = std::max<int>(1, static_cast<int>(lower.size() / 4));
    QString nearest;
    int best = limit + 1;
    for (const QString& name : names) {
        const int distance = EditDistance(lower, name);
        if (distance < best && distance * 2 < name.size()) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}

QString UnknownOptionText(const QString& option) {
    const QString nearest = NearestOption(option);
    if (nearest.isEmpty())
        //: %1 is the option as typed
        return QCoreApplication::translate("Cli", "알 수 없는 옵션입니다: %1").arg(option);
    //: %1 is the option as typed, %2 the known option nearest to it
    return QCoreApplication::translate("Cli", "알 수 없는 옵션입니다: %1. 혹시 %2 옵션인가요?")
        .arg(option, nearest);
}

// An option written --name=value: its name and the value, else the argument and no value.
// Only long options have this form; a value taken by an option before is never split.
std::pair<QString, std::optional<QString>> SplitInlineValue(const QString& argument) {
    const qsizetype equals = argument.indexOf(u'=');
    if (!argument.startsWith(QLatin1String("--")) || equals < 3)
        return {argument, std::nullopt};
    return {argument.left(equals), argument.mid(equals + 1)};
}

bool IsRunOption(const QString& name) {
    return std::any_of(kRunOptions.cbegin(), kRunOptions.cend(),
                       [&name](const char* option) { return name == QLatin1String(option); });
}

QString NoValueText(const QString& argument) {
    //: %1 is the option with the value as typed, for example --apply=yes
    return QCoreApplication::translate("Cli", "값을 받지 않는 옵션입니다: %1").arg(argument);
}

} // namespace

QString MakeCleanPath(const QString& path, const QString& base) {
    return AbsoluteCleanPath(path, base);
}

CliCommandLine ReadCliArguments(const QStringList& arguments, const QString& base) {
    CliCommandLine line;
    const auto fail = [&line](const QString& reason) {
        line.steps.clear();
        line.error = reason;
        return line;
    };
    bool optionsEnded = false;
    bool readsStandardInput = false;
    bool printGiven = false; // --undo and --journals print their own lists
    // The batch the next path joins: consecutive paths are one batch, as one drop is.
    qsizetype batch = -1;
    qsizetype at = 0;
    while (at < arguments.size()) {
        const QString& argument = arguments[at];
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            ++at;
            continue;
        }
        if (optionsEnded || !IsOption(argument)) {
            // An empty argument (an unset shell variable) must not become the current folder.
            if (argument.isEmpty())
                return fail(QCoreApplication::translate("Cli", "빈 경로입니다 (empty path)."));
            if (batch < 0) {
                batch = static_cast<qsizetype>(line.steps.size());
                line.steps.emplace_back();
            }
            const QString path = MakeCleanPath(argument, base);
            if (path.isEmpty())
                return fail(UnreadableWorkingFolderText(argument));
            line.steps[static_cast<size_t>(batch)].values << path;
            ++at;
            continue;
        }
        // --name=value gives the option its first value; the others follow it as usual.
        const auto [name, inlineValue] = SplitInlineValue(argument);
        const bool takesValue = name == QLatin1String("--undo") ||
                                name == QLatin1String("--print") ||
                                name == QLatin1String("--color") ||
                                (FindOption(name) && FindOption(name)->valueCount > 0);
        if (inlineValue && !takesValue && (FindOption(name) || IsRunOption(name)))
            return fail(NoValueText(argument));
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            line.steps.clear();
            line.help = true;
            return line;
        }
        if (name == QLatin1String("--version") || name == QLatin1String("-V")) {
            line.steps.clear();
            line.version = true;
            return line;
        }
        if (name == QLatin1String("--no-journal")) {
            line.noJournal = true;
            ++at;
            continue;
        }
        if (name == QLatin1String("--print") || name == QLatin1String("--color")) {
            // Settings of the whole run, like --null: they split no batch of paths.
            const bool print = name == QLatin1String("--print");
            if (!inlineValue && at + 1 >= arguments.size())
                return fail(
                    QCoreApplication::translate("Cli", "값이 모자랍니다 (missing value): ") + name);
            const QString word = inlineValue ? *inlineValue : arguments[at + 1];
            at += inlineValue ? 1 : 2;
            const ChoiceWords& words = print ? kPrintWords : kColorWords;
            const int choice = FindChoice(words, word);
            if (choice < 0)
                //: %1 is the option, %2 the words it takes, %3 the word typed
                return fail(QCoreApplication::translate("Cli", "%1 뒤에는 %2 중 하나: %3")
                                .arg(name, ChoiceList(words), word));
            if (print) {
                line.print = static_cast<CliPrint>(choice);
                printGiven = true;
            } else {
                line.color = static_cast<CliColor>(choice);
            }
            continue;
        }
        if (name == QLatin1String("--undo") || name == QLatin1String("--journals")) {
            if (line.mode != CliMode::Steps)
                return fail(StandAloneText());
            line.mode = name == QLatin1String("--undo") ? CliMode::Undo : CliMode::Journals;
            ++at;
            std::optional<QString> file = inlineValue;
            if (line.mode == CliMode::Undo && !file && at < arguments.size() &&
                !IsOption(arguments[at]))
                file = arguments[at++];
            if (file) {
                if (file->isEmpty())
                    return fail(QCoreApplication::translate("Cli", "빈 경로입니다 (empty path)."));
                line.undoFile = MakeCleanPath(*file, base);
                if (line.undoFile.isEmpty())
                    return fail(UnreadableWorkingFolderText(*file));
            }
            continue;
        }
        const OptionForm* option = FindOption(name);
        if (!option)
            return fail(UnknownOptionText(name));
        const int following = option->valueCount - (inlineValue ? 1 : 0);
        if (arguments.size() - at - 1 < following)
            return fail(QCoreApplication::translate("Cli", "값이 모자랍니다 (missing value): ") +
                        name);
        if (option->flag) {
            // A switch does not split a batch of paths around it.
            line.*(option->flag) = true;
            ++at;
            continue;
        }
        batch = -1;
        CliStep step;
        step.kind = option->kind;
        int taken = following;
        // The optional value is there when the word where the choice would stand is none, and
        // the one after it is.
        if (option->defaultValue && following > 0) {
            const qsizetype last = at + following;
            if (FindChoice(*option->choices, arguments[last]) < 0 && last + 1 < arguments.size() &&
                FindChoice(*option->choices, arguments[last + 1]) >= 0)
                ++taken;
        }
        if (inlineValue)
            step.values << *inlineValue;
        step.values << arguments.mid(at + 1, taken);
        if (option->defaultValue && step.values.size() == option->valueCount)
            step.values.insert(step.values.size() - 1, QLatin1String(option->defaultValue));
        step.choice = option->fixedChoice;
        at += 1 + taken;
        // Numbers are checked here, so a typing slip stops the run before anything happens.
        const QStringList numberNames = NumberValueNames(step.kind);
        for (qsizetype i = 0; i < numberNames.size(); ++i) {
            int value = 0;
            if (ReadTypedNumber(step.values[i], value) != TypedNumber::Read)
                return fail(NotANumberText(name, numberNames[i], step.values[i]));
        }
        if (step.kind == CliStepKind::AddNumbers) {
            int stepValue = 0;
            if (ReadTypedNumber(step.values[2], stepValue) != TypedNumber::Read || stepValue < 1)
                return fail(BadStepText(name, step.values[2]));
        }
        if (ReadsList(step.kind) && step.values.first() == QLatin1String("-")) {
            // Standard input ends once read: a second list from it would silently be empty.
            if (readsStandardInput)
                return fail(QCoreApplication::translate(
                                "Cli", "표준 입력(-)은 한 번만 읽을 수 있습니다 (standard "
                                       "input can be read once): ") +
                            name);
            readsStandardInput = true;
            step.standardInput = true;
        }
        if (step.kind == CliStepKind::SetFolderAnswer) {
            const QString& answer = step.values.first();
            if (answer == QLatin1String("itself"))
                step.folders = FOLDER_ITSELF;
            else if (answer == QLatin1String("files"))
                step.folders = FOLDER_FILES;
            else
                return fail(QCoreApplication::translate(
                                "Cli", "--folders 뒤에는 itself 또는 files (--folders takes "
                                       "itself or files): ") +
                            answer);
        }
        if (step.kind == CliStepKind::SortRows) {
            SortParams params;
            if (!SortParamsForName(step.values.first(), params)) {
                QStringList names;
                for (const SortOrder& order : SortOrders())
                    names << order.name;
                //: %1 lists the sort keys, %2 is what was given.
                return fail(QCoreApplication::translate(
                                "Cli", "--sort 뒤에는 %1 중 하나 (--sort takes one of %1): %2")
                                .arg(names.join(QStringLiteral(", ")), step.values.first()));
            }
        }
        if (step.kind == CliStepKind::AsciiNames && !step.values.isEmpty() &&
            !CheckAsciiReplacement(step.values.first()).isEmpty())
            //: %1 is the option, %2 the value typed
            return fail(QCoreApplication::translate(
                            "Cli", "%1 뒤에는 '/'가 아닌 ASCII 문자 하나 또는 빈 값: %2")
                            .arg(name, step.values.first()));
        if (step.kind == CliStepKind::DecodeNames && !IsNameEncodingKnown(step.values.first()))
            return fail(
                QCoreApplication::translate("Cli", "알 수 없는 인코딩입니다 (unknown encoding): ") +
                step.values.first());
        if (option->choices) {
            step.choice = FindChoice(*option->choices, step.values.last());
            if (step.choice < 0) {
                const QString words = ChoiceList(*option->choices);
                return fail(
                    //: %1 is the option, %2 the words it takes last, %3 what was given.
                    QCoreApplication::translate(
                        "Cli", "%1 의 마지막 값은 %2 중 하나 (%1 ends with one of %2): %3")
                        .arg(name, words, step.values.last()));
            }
            step.values.removeLast();
        }
        if (option->outerChoices) {
            const int outer = FindChoice(*option->outerChoices, step.values.last());
            if (outer < 0) {
                const QString words = ChoiceList(*option->outerChoices);
                //: %1 is the option, %2 the words it takes before its last value, %3 what was
                //: given.
                return fail(QCoreApplication::translate(
                                "Cli", "%1 의 끝에서 두 번째 값은 %2 중 하나 (%1 takes one of "
                                       "%2 before its last value): %3")
                                .arg(name, words, step.values.last()));
            }
            step.choice += outer * option->choices->count;
            step.values.removeLast();
        }
        if (step.kind == CliStepKind::UnifyTargetFolder) {
            // Whether it is a folder is judged where the step stands: an earlier --apply may
            // rename folders.
            if (step.values.first().isEmpty())
                return fail(QCoreApplication::translate("Cli", "빈 경로입니다 (empty path)."));
            const QString folder = MakeCleanPath(step.values.first(), base);
            if (folder.isEmpty())
                return fail(UnreadableWorkingFolderText(step.values.first()));
            step.values.first() = folder;
        }
        line.steps.push_back(std::move(step));
    }
    // --null holds wherever it stands, like the form of the list printed at the end.
    for (CliStep& step : line.steps)
        step.nulSeparated = line.nulSeparated && IsListStep(step.kind);
    if (line.mode != CliMode::Steps && (!line.steps.empty() || printGiven || line.makeFolders))
        return fail(StandAloneText());
    return line;
}
