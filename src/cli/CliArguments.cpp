// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliArguments.h"

#include "list/Ordering.h"
#include "ops/NameEncodings.h"
#include "ops/TypedNumbers.h"
#include "platform/CleanPath.h"

#include <array>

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
};

constexpr ChoiceWords kDeleteModes{{"front", "end"}, 2};
constexpr ChoiceWords kPadNumbers{{"last", "first"}, 2};
constexpr ChoiceWords kPlacements{{"back", "front", "folder-back", "folder-front"}, 4};
constexpr ChoiceWords kCaseModes{{"lower", "upper", "title", "ext-lower"}, 4};
constexpr ChoiceWords kDateSources{{"mtime", "photo"}, 2};
constexpr ChoiceWords kDatePlaces{{"front", "back"}, 2};

// Every option but help, version and "--", with how many values follow it.
constexpr std::array<OptionForm, 31> kOptions{{
    {"--replace", 2, CliStepKind::ReplaceText},
    {"--prefix", 1, CliStepKind::AddPrefix},
    {"--suffix", 1, CliStepKind::AddSuffix},
    {"--set", 2, CliStepKind::SetName},
    {"--reset", 0, CliStepKind::ResetNames},
    {"--apply", 0, CliStepKind::ApplyRenames},
    {"--folders", 1, CliStepKind::SetFolderAnswer},
    {"--delete-name", 0, CliStepKind::DeleteName},
    {"--delete-position", 3, CliStepKind::DeletePosition, &kDeleteModes},
    {"--delete-enclosed", 2, CliStepKind::DeleteEnclosed},
    {"--digits-only", 0, CliStepKind::DigitsOnly},
    {"--pad", 2, CliStepKind::PadDigits, &kPadNumbers},
    {"--number", 3, CliStepKind::AddNumbers, &kPlacements},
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
    {"--null", 0, CliStepKind::AddPaths, nullptr, nullptr, 0, &CliCommandLine::nulSeparated},
    {"-0", 0, CliStepKind::AddPaths, nullptr, nullptr, 0, &CliCommandLine::nulSeparated},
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

// The refusal of a value that is no whole number in range, naming the option and the value.
QString NotANumberText(const QString& option, const QString& name, const QString& value) {
    return QStringLiteral("%1 %2 는 0부터 %3까지의 정수여야 합니다 (%1 takes a whole number from 0 "
                          "to %3 as %2): %4")
        .arg(option, name, QString::number(kLargestTypedNumber), value);
}

bool IsOption(const QString& argument) {
    return argument.startsWith(u'-');
}

QString StandAloneText() {
    return QStringLiteral("--undo 와 --journals 는 --no-journal 말고 다른 인자와 함께 쓸 수 "
                          "없습니다 (--undo and --journals take no other arguments but "
                          "--no-journal).");
}

// A relative path needs the working folder, which may be gone (removed while the shell
// stood in it).
QString UnreadableWorkingFolderText(const QString& path) {
    return QStringLiteral("작업 폴더를 읽지 못해 상대 경로를 쓸 수 없습니다 (the working folder "
                          "cannot be read, so a relative path names nothing): ") +
           path;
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
                return fail(QStringLiteral("빈 경로입니다 (empty path)."));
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
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.steps.clear();
            line.help = true;
            return line;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-V")) {
            line.steps.clear();
            line.version = true;
            return line;
        }
        if (argument == QLatin1String("--no-journal")) {
            line.noJournal = true;
            ++at;
            continue;
        }
        if (argument == QLatin1String("--undo") || argument == QLatin1String("--journals")) {
            if (line.mode != CliMode::Steps)
                return fail(StandAloneText());
            line.mode = argument == QLatin1String("--undo") ? CliMode::Undo : CliMode::Journals;
            ++at;
            if (line.mode == CliMode::Undo && at < arguments.size() && !IsOption(arguments[at])) {
                if (arguments[at].isEmpty())
                    return fail(QStringLiteral("빈 경로입니다 (empty path)."));
                line.undoFile = MakeCleanPath(arguments[at], base);
                if (line.undoFile.isEmpty())
                    return fail(UnreadableWorkingFolderText(arguments[at]));
                ++at;
            }
            continue;
        }
        const OptionForm* option = FindOption(argument);
        if (!option)
            return fail(QStringLiteral("알 수 없는 옵션입니다 (unknown option): ") + argument);
        if (arguments.size() - at - 1 < option->valueCount)
            return fail(QStringLiteral("값이 모자랍니다 (missing value): ") + argument);
        if (option->flag) {
            // A switch does not split a batch of paths around it.
            line.*(option->flag) = true;
            ++at;
            continue;
        }
        batch = -1;
        CliStep step;
        step.kind = option->kind;
        step.values = arguments.mid(at + 1, option->valueCount);
        step.choice = option->fixedChoice;
        at += 1 + option->valueCount;
        // Numbers are checked here, so a typing slip stops the run before anything happens.
        const QStringList numberNames = NumberValueNames(step.kind);
        for (qsizetype i = 0; i < numberNames.size(); ++i) {
            int value = 0;
            if (ReadTypedNumber(step.values[i], value) != TypedNumber::Read)
                return fail(NotANumberText(argument, numberNames[i], step.values[i]));
        }
        if (ReadsList(step.kind) && step.values.first() == QLatin1String("-")) {
            // Standard input ends once read: a second list from it would silently be empty.
            if (readsStandardInput)
                return fail(QStringLiteral("표준 입력(-)은 한 번만 읽을 수 있습니다 (standard "
                                           "input can be read once): ") +
                            argument);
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
                return fail(QStringLiteral("--folders 뒤에는 itself 또는 files (--folders takes "
                                           "itself or files): ") +
                            answer);
        }
        if (step.kind == CliStepKind::SortRows) {
            SortParams params;
            if (!SortParamsForName(step.values.first(), params)) {
                QStringList names;
                for (const SortOrder& order : SortOrders())
                    names << order.name;
                return fail(QStringLiteral("--sort 뒤에는 %1 중 하나 (--sort takes one of %1): %2")
                                .arg(names.join(QStringLiteral(", ")), step.values.first()));
            }
        }
        if (step.kind == CliStepKind::DecodeNames && !IsNameEncodingKnown(step.values.first()))
            return fail(QStringLiteral("알 수 없는 인코딩입니다 (unknown encoding): ") +
                        step.values.first());
        if (option->choices) {
            step.choice = FindChoice(*option->choices, step.values.last());
            if (step.choice < 0) {
                const QString words = ChoiceList(*option->choices);
                return fail(
                    QStringLiteral("%1 의 마지막 값은 %2 중 하나 (%1 ends with one of %2): %3")
                        .arg(argument, words, step.values.last()));
            }
            step.values.removeLast();
        }
        if (option->outerChoices) {
            const int outer = FindChoice(*option->outerChoices, step.values.last());
            if (outer < 0) {
                const QString words = ChoiceList(*option->outerChoices);
                return fail(QStringLiteral("%1 의 끝에서 두 번째 값은 %2 중 하나 (%1 takes one of "
                                           "%2 before its last value): %3")
                                .arg(argument, words, step.values.last()));
            }
            step.choice += outer * option->choices->count;
            step.values.removeLast();
        }
        if (step.kind == CliStepKind::UnifyTargetFolder) {
            // Whether it is a folder is judged where the step stands: an earlier --apply may
            // rename folders.
            if (step.values.first().isEmpty())
                return fail(QStringLiteral("빈 경로입니다 (empty path)."));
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
    if (line.mode != CliMode::Steps && !line.steps.empty())
        return fail(StandAloneText());
    return line;
}

QString CliUsageText() {
    return QStringLiteral(
        u"사용법 / Usage: brevolium-cli [ARGUMENT]...\n"
        u"\n"
        u"인자는 창에서 명령을 차례로 내리듯 순서대로 실행됩니다. 마지막 인자 뒤에 목록을 한 줄에\n"
        u"한 행씩 표준 출력에 씁니다: 현재 경로, 탭, 바뀔 경로. --apply 뒤에는 첫 칸이 변경 전\n"
        u"경로이고 셋째 칸에 결과(moved, unchanged, failed)가 붙습니다. 메시지는 모두 표준 오류로\n"
        u"갑니다. --apply 없이는 디스크에서 아무것도 바뀌지 않습니다.\n"
        u"Arguments run in order, like commands given one after another in the window. After\n"
        u"the last one the list goes to standard output, one row per line: the current path, a\n"
        u"TAB, the target path; after --apply the path before the last pass, its target, a TAB\n"
        u"and what the pass did with the row: moved, unchanged or failed.\n"
        u"Every message goes to standard error. Nothing on disk changes without --apply.\n"
        u"\n"
        u"이스케이프 / Escapes: 목록의 경로에 있는 \\, 탭, 줄바꿈, CR은 \\\\, \\t, \\n, \\r로, "
        u"다른\n"
        u"제어 문자와 UTF-8이 아닌 바이트는 \\xFF처럼 씁니다. / In the list a backslash, TAB,\n"
        u"line feed and CR in a path are written \\\\, \\t, \\n, \\r; other control characters\n"
        u"and bytes that are not UTF-8 as \\xHH (for example \\xFF).\n"
        u"\n"
        u"  PATH...                  연이은 경로는 한 번에 추가됩니다 (한 번 끌어다 놓기처럼)\n"
        u"                           consecutive paths are added as one batch, like one drop\n"
        u"  --folders itself|files   이제부터 폴더를 항목 하나로(itself, 기본값) 또는\n"
        u"                           그 안의 모든 파일로(files) 추가합니다\n"
        u"                           from here on a folder becomes one entry (itself, the\n"
        u"                           default) or every file beneath it (files)\n"
        u"  --replace FROM TO        문자열 바꾸기 / FROM replaced by TO in every name\n"
        u"  --prefix TEXT            앞이름 붙이기 / TEXT in front of every name\n"
        u"  --suffix TEXT            뒷이름 붙이기 / TEXT behind every name, before its extension\n"
        u"  --set ROW NAME           직접 바꾸기: ROW 행(1이 첫 행)의 이름을 NAME으로\n"
        u"                           row ROW's new name is NAME (1 is the first row)\n"
        u"  --delete-name            이름 지우기 / every stem goes, the extension stays\n"
        u"  --delete-position FROM TO front|end\n"
        u"                           위치 지우기: FROM번째부터 TO번째까지(첫 글자는 1번째), end는\n"
        u"                           뒤에서 TO 글자 / positions FROM to TO of every stem (1 is\n"
        u"                           the first), or with end its last TO characters (FROM 0)\n"
        u"  --delete-enclosed START END\n"
        u"                           묶인곳 지우기 / the first span from the character START to\n"
        u"                           the character END in every stem\n"
        u"  --digits-only            숫자만 남기기 / only the digits of every stem stay\n"
        u"  --pad WIDTH last|first   자리수 맞추기 / zeros in front of the last or first\n"
        u"                           number of every stem, up to WIDTH digits\n"
        u"  --number WIDTH START back|front|folder-back|folder-front\n"
        u"                           번호 붙이기 / numbers from START with at least WIDTH digits\n"
        u"                           behind or in front of every stem; folder-: from START again\n"
        u"                           wherever the target folder differs from the row above\n"
        u"  --delete-ext             확장자 삭제 / every file name loses its extension\n"
        u"  --add-ext EXT            확장자 추가: 이름 뒤에 EXT를 붙입니다 (점은 자동)\n"
        u"                           EXT after every whole name (a dot put in front)\n"
        u"  --change-ext EXT         확장자 변경 / every extension becomes EXT\n"
        u"  --regex PATTERN REPLACEMENT\n"
        u"                           정규식 바꾸기 (이름만) / every match of PATTERN in every\n"
        u"                           stem replaced; \\0 the match, \\1 to \\9 its groups\n"
        u"  --regex-all PATTERN REPLACEMENT\n"
        u"                           정규식 바꾸기 (확장자 포함) / the same in the whole name\n"
        u"  --case lower|upper|title|ext-lower\n"
        u"                           대소문자 바꾸기 / all lower, all upper, the first letter of\n"
        u"                           each word upper, or only the extension lower\n"
        u"  --decode-names ENCODING  이름 인코딩 변환: UTF-8이 아닌 이름을 ENCODING(cp949,\n"
        u"                           euc-kr, shift_jis, gb18030, big5, windows-1252...)으로 읽음\n"
        u"                           names that are not UTF-8 read in ENCODING, e.g. cp949\n"
        u"  --date FORMAT mtime|photo front|back\n"
        u"                           날짜 붙이기 / the modification time, or when the photo was\n"
        u"                           taken (EXIF, else the modification time), written by FORMAT\n"
        u"                           (Qt letters: yyyy MM dd hh mm ss) in front or behind\n"
        u"  --folder-front           경로명 앞에 / the target folder's name and _ in front\n"
        u"  --folder-behind          경로명 뒤에 / _ and the target folder's name behind the\n"
        u"                           name, before its extension\n"
        u"  --unify FOLDER           경로 통일하기: 모든 항목을 이미 있는 폴더 FOLDER로 옮깁니다\n"
        u"                           every entry goes into FOLDER, an existing folder\n"
        u"  --sort KEY               경로목록 정렬 / the rows sorted by KEY: name, path, size,\n"
        u"                           modified or created, each also with -desc (descending)\n"
        u"  --paths-from FILE        경로목록 불러오기 / every line of FILE offered\n"
        u"                           as a path; as in the window, a folder answer given\n"
        u"                           since the last PATHs still holds. FILE - is standard\n"
        u"                           input (표준 입력), its relative lines taken from the\n"
        u"                           working folder; a relative line of a file is beside it\n"
        u"  --names-from FILE        바꿀이름 불러오기 / the lines of FILE (- for standard\n"
        u"                           input) become the new names of the first rows (blank\n"
        u"                           lines skipped; a note when the counts differ). A list\n"
        u"                           FILE must be a regular file of at most 1 GiB (일반 파일,\n"
        u"                           1 GiB 이하) and, read as lines, hold no NUL byte\n"
        u"  --save-names FILE        문서파일로 바꿀이름 저장 / the new names to FILE (UTF-16)\n"
        u"  --save-paths FILE        문서파일로 경로목록 저장 / the full paths to FILE (UTF-16);\n"
        u"                           refused when a value holds a line break, begins or ends\n"
        u"                           with white space or is empty, as it would read back as\n"
        u"                           another row. A save replaces FILE only once complete\n"
        u"  -0, --null               목록을 NUL로 구분 / the printed list: every field ends\n"
        u"                           with a NUL instead of a TAB or line break, unescaped;\n"
        u"                           the lists read and saved: one value per NUL, taken as\n"
        u"                           is (no mark, no trimming, no refusal), so any name\n"
        u"                           survives. Holds wherever it stands\n"
        u"  --reset                  원래 이름으로 / back to the current names\n"
        u"  --apply                  실제 파일 변경 (묻지 않음) / rename on disk, without asking;\n"
        u"                           먼저 변경 기록(저널)을 남깁니다 / a journal is written first\n"
        u"  --no-journal             변경 기록 없이 / passes run without a journal\n"
        u"  --undo [FILE]            마지막 변경(또는 기록 FILE의 변경)을 되돌립니다\n"
        u"                           undo the latest pass, or the pass of the journal FILE\n"
        u"  --journals               변경 기록 목록: 시각, 된 이동/계획한 이동, 폴더, 상태, 파일\n"
        u"                           list the journals: time, moves done/planned, folder, state,\n"
        u"                           file\n"
        u"  -h, --help               이 도움말 / this help\n"
        u"  -V, --version            버전 / the program's version\n"
        u"\n"
        u"  --                       이후의 인자는 모두 경로 / every later argument is a path\n"
        u"\n"
        u"옵션의 값은 입력한 그대로 쓰입니다. '-'로 시작하는 경로는 -- 뒤에 두거나 ./ 를 앞에\n"
        u"붙이세요. 숫자(ROW, FROM, TO, WIDTH, START)는 0-9 숫자만, 2147483647 이하.\n"
        u"/ Values are taken as typed. Put a path that begins with '-' after -- or\n"
        u"write ./ in front of it. Numbers (ROW, FROM, TO, WIDTH, START) are the digits 0-9\n"
        u"alone, at most 2147483647.\n"
        u"\n"
        u"종료 상태 / Exit status: 0 성공 (success); 1 거부, 변경 실패, 또는 읽지 못한 경로가\n"
        u"있음 (refused, failed, or a path that could not be read: each is named on standard\n"
        u"error, the others are still listed); 2 사용법 오류 (usage error).\n");
}
