// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliUsage.h"

#include "cli/TextColumns.h"

#include <QCoreApplication>

namespace {

// Where the descriptions start: an option shorter than this is followed by its description
// on the same line, a longer one stands on a line of its own.
constexpr int kDescriptionColumn = 27;

// One line of the help: a group heading (synopsis null) or an option and what it does. The
// synopsis is what the user types and is not translated.
struct UsageEntry {
    // Null only in heading entries, which CliUsageText checks before it touches this field.
    // Otherwise it is wrapped with QLatin1String, so it must stay Latin-1. Its length, plus two
    // leading blanks, decides whether the description shares its line.
    const char* synopsis;
    // A QT_TRANSLATE_NOOP literal in the "Cli" context, so the table keeps the source text and can
    // stay constexpr. The lookup happens only when Tr prints it, so the context here must match
    // the one Tr uses.
    const char* description;
};

// The options in the order a run uses them. An option line starts with two blanks and a dash,
// which the shell completion and the manual's test read.
constexpr UsageEntry kEntries[] = {
    {nullptr, QT_TRANSLATE_NOOP("Cli", "목록에 추가하기:")},
    {"PATH...", QT_TRANSLATE_NOOP("Cli", "연이은 경로는 한 번에 추가됩니다 (한 번 끌어다 "
                                         "놓기처럼). 한 경로는 한 행이 됩니다")},
    {"--folders itself|files",
     QT_TRANSLATE_NOOP("Cli", "이제부터 폴더를 항목 하나로(itself, 기본값) 또는 그 안의 "
                              "모든 파일로(files) 추가합니다")},
    {"--skip-hidden",
     QT_TRANSLATE_NOOP("Cli", "이제부터 펼치는 폴더에서 .으로 시작하는 이름과 그런 폴더 속 "
                              "모든 것을 뺍니다. 하나하나 이름으로 준 경로는 그대로 "
                              "추가됩니다")},
    {"--paths-from FILE",
     QT_TRANSLATE_NOOP("Cli", "FILE의 줄마다 경로를 추가합니다. FILE이 - 이면 표준 입력. "
                              "상대 경로인 줄은 FILE이 있는 폴더에서(표준 입력이면 작업 "
                              "폴더에서) 찾습니다. 앞서 준 --folders 답이 그대로 쓰입니다")},
    {"--", QT_TRANSLATE_NOOP("Cli", "이후의 인자는 모두 경로입니다")},

    {nullptr, QT_TRANSLATE_NOOP("Cli", "이름 바꾸기 (모든 행의 새 이름에):")},
    {"--replace FROM TO", QT_TRANSLATE_NOOP("Cli", "FROM을 TO로 바꿉니다")},
    {"--replace-first FROM TO", QT_TRANSLATE_NOOP("Cli", "처음 나오는 FROM 하나만 TO로 바꿉니다")},
    {"--replace-last FROM TO",
     QT_TRANSLATE_NOOP("Cli", "마지막 FROM 하나만(이름 끝에서부터 찾아) TO로 바꿉니다")},
    {"--prefix TEXT", QT_TRANSLATE_NOOP("Cli", "이름 앞에 TEXT를 붙입니다")},
    {"--suffix TEXT", QT_TRANSLATE_NOOP("Cli", "확장자 앞, 이름 뒤에 TEXT를 붙입니다")},
    {"--set ROW NAME", QT_TRANSLATE_NOOP("Cli", "ROW 행(첫 행은 1)의 새 이름을 NAME으로 정합니다")},
    {"--delete-name", QT_TRANSLATE_NOOP("Cli", "확장자만 남기고 이름을 지웁니다")},
    {"--delete-position FROM TO front|end",
     QT_TRANSLATE_NOOP("Cli", "이름의 FROM번째부터 TO번째 글자까지 지웁니다(첫 글자는 "
                              "1번째). end면 FROM은 0으로 두고, 뒤에서 TO 글자를 지웁니다")},
    {"--delete-enclosed START END",
     QT_TRANSLATE_NOOP("Cli", "이름에서 글자 START부터 글자 END까지, 처음 묶인 곳을 "
                              "지웁니다")},
    {"--digits-only", QT_TRANSLATE_NOOP("Cli", "이름에서 숫자만 남깁니다")},
    {"--pad WIDTH last|first",
     QT_TRANSLATE_NOOP("Cli", "이름의 마지막(last) 또는 첫(first) 숫자 앞에 0을 채워 "
                              "WIDTH 자리로 맞춥니다")},
    {"--number WIDTH START [STEP] back|front|folder-back|folder-front",
     QT_TRANSLATE_NOOP("Cli", "START부터 세는 WIDTH 자리 이상의 번호를 이름 뒤(back)나 "
                              "앞(front)에 붙입니다. 행마다 STEP(생략하면 1)씩 커집니다. "
                              "folder-를 붙이면 대상 폴더가 윗 행과 다를 때마다 START부터 "
                              "다시 셉니다")},
    {"--delete-ext", QT_TRANSLATE_NOOP("Cli", "파일 이름의 확장자를 지웁니다")},
    {"--add-ext EXT", QT_TRANSLATE_NOOP("Cli", "이름 전체 뒤에 확장자 EXT를 붙입니다(점은 자동)")},
    {"--change-ext EXT", QT_TRANSLATE_NOOP("Cli", "확장자를 EXT로 바꿉니다")},
    {"--regex PATTERN REPLACEMENT",
     QT_TRANSLATE_NOOP("Cli", "확장자를 뺀 이름에서 정규식 PATTERN에 맞는 곳을 모두 "
                              "REPLACEMENT로 바꿉니다. \\0은 맞은 부분, \\1부터 \\9는 그 "
                              "묶음, ${N}과 \\g<N>은 N번째 묶음, ${name}과 \\g<name>은 "
                              "이름 붙인 묶음입니다. \\U, \\L은 \\E까지 대문자, 소문자로, "
                              "\\u, \\l은 다음 한 글자만 바꿉니다")},
    {"--regex-all PATTERN REPLACEMENT",
     QT_TRANSLATE_NOOP("Cli", "같은 일을 확장자를 포함한 이름 전체에서 합니다")},
    {"--case lower|upper|title|ext-lower",
     QT_TRANSLATE_NOOP("Cli", "모두 소문자, 모두 대문자, 단어의 첫 글자만 대문자, 또는 "
                              "확장자만 소문자로 바꿉니다")},
    {"--decode-names ENCODING",
     QT_TRANSLATE_NOOP("Cli", "UTF-8이 아닌 이름을 ENCODING(cp949, euc-kr, shift_jis, "
                              "gb18030, big5, windows-1252 등)으로 읽습니다")},
    {"--normalize nfc|nfd|nfkc|nfkd",
     QT_TRANSLATE_NOOP("Cli", "이름을 유니코드 정규화 형식으로 바꿉니다. nfc는 리눅스에서 "
                              "입력한 이름, nfd는 macOS가 쓰는 이름의 형식입니다")},
    {"--ascii", QT_TRANSLATE_NOOP("Cli", "이름을 로마자/ASCII로 바꿉니다: 다른 문자는 "
                                         "로마자로, 발음 기호는 빼고, 그래도 남는 문자는 "
                                         "_로 바꿉니다")},
    {"--ascii-with CHAR",
     QT_TRANSLATE_NOOP("Cli", "같은 일을 하되 남는 문자를 CHAR로 바꿉니다(빈 값이면 "
                              "지웁니다). CHAR는 '/'가 아닌 ASCII 문자 하나입니다")},
    {"--fix-conflicts",
     QT_TRANSLATE_NOOP("Cli", "충돌 자동 해결: 대상이 이미 있거나(디스크에 남는 것) 앞 행이 "
                              "차지한 행은 확장자 앞에 \" (2)\", \" (3)\"…을 붙여, 비어 "
                              "있고 다른 행의 대상도 아닌 첫 이름을 받습니다")},
    {"--date FORMAT mtime|photo front|back",
     QT_TRANSLATE_NOOP("Cli", "수정 시각(mtime) 또는 사진을 찍은 때(photo: EXIF, 없으면 "
                              "수정 시각)를 FORMAT(예: yyyyMMdd_)대로 이름 앞(front)이나 "
                              "뒤(back)에 붙입니다")},
    {"--folder-front", QT_TRANSLATE_NOOP("Cli", "대상 폴더의 이름과 _를 이름 앞에 붙입니다")},
    {"--folder-behind", QT_TRANSLATE_NOOP("Cli", "_와 대상 폴더의 이름을 확장자 앞에 붙입니다")},
    {"--unify FOLDER", QT_TRANSLATE_NOOP("Cli", "모든 항목을 이미 있는 폴더 FOLDER로 옮깁니다")},
    {"--reset", QT_TRANSLATE_NOOP("Cli", "새 이름을 모두 현재 이름으로 되돌립니다")},
    {"--edit",
     QT_TRANSLATE_NOOP("Cli", "새 이름을 한 줄에 하나씩 편집기($VISUAL, 없으면 $EDITOR, "
                              "없으면 vi)로 열고, 저장한 줄을 새 이름으로 씁니다. 줄 수가 "
                              "바뀌었거나 편집기가 실패하면 아무것도 바꾸지 않습니다")},

    {nullptr, QT_TRANSLATE_NOOP("Cli", "목록 파일:")},
    {"--names-from FILE",
     QT_TRANSLATE_NOOP("Cli", "FILE의 줄을 첫 행부터 차례로 새 이름으로 씁니다(빈 줄은 "
                              "건너뜀; 수가 다르면 알림). FILE이 - 이면 표준 입력")},
    {"--save-names FILE", QT_TRANSLATE_NOOP("Cli", "새 이름을 FILE에 저장합니다(UTF-16, CRLF)")},
    {"--save-paths FILE",
     QT_TRANSLATE_NOOP("Cli", "전체 경로를 FILE에 저장합니다(UTF-16, CRLF). 다시 읽으면 "
                              "다른 행이 될 값(빈 값, 줄바꿈, 앞뒤 공백)이 있으면 거부합니다. "
                              "다 쓴 뒤에야 FILE을 바꿉니다")},
    {"-0, --null",
     QT_TRANSLATE_NOOP("Cli", "목록을 NUL로 구분합니다: 출력하는 목록은 필드마다 탭이나 "
                              "줄바꿈 대신 NUL로 끝나고 이스케이프하지 않습니다. 읽고 "
                              "저장하는 목록은 NUL마다 값 하나를 있는 그대로(파일 이름의 "
                              "바이트, 보통 UTF-8) 씁니다. 어디에 두어도 전체에 적용됩니다")},

    {nullptr, QT_TRANSLATE_NOOP("Cli", "정렬:")},
    {"--sort KEY", QT_TRANSLATE_NOOP("Cli", "행을 KEY로 정렬합니다: name, path, size, modified, "
                                            "created, natural(이름 자연순: file2가 file10 "
                                            "앞). -desc를 붙이면 내림차순 (예: size-desc)")},

    {nullptr, QT_TRANSLATE_NOOP("Cli", "실제 변경:")},
    {"--apply",
     QT_TRANSLATE_NOOP("Cli", "묻지 않고 디스크의 파일 이름을 바꿉니다. 먼저 변경 "
                              "기록(저널)을 남깁니다. 그 뒤 목록의 행은 변경 전 경로, 대상 "
                              "경로, 결과(moved, unchanged, failed)입니다")},
    {"--make-folders",
     QT_TRANSLATE_NOOP("Cli", "대상 폴더가 없으면 첫 이동 전에 만듭니다(미리 보기는 만들 "
                              "폴더를 알려 줍니다). 되돌리기는 그 폴더가 다시 비면 "
                              "지웁니다. 어디에 두어도 전체에 적용됩니다")},
    {"--no-journal",
     QT_TRANSLATE_NOOP("Cli", "변경 기록 없이 바꿉니다(그 변경은 되돌릴 수 없습니다). "
                              "--undo 와도 함께 씁니다")},

    {nullptr, QT_TRANSLATE_NOOP("Cli", "되돌리기 (--no-journal 말고 다른 인자 없이):")},
    {"--undo [FILE]",
     QT_TRANSLATE_NOOP("Cli", "이 폴더나 그 아래에서 한 마지막 변경을, 또는 변경 기록 "
                              "FILE의 변경을 되돌립니다")},
    {"--journals",
     QT_TRANSLATE_NOOP("Cli", "변경 기록을 나열합니다: 시각, 된 이동/계획한 이동, 폴더, "
                              "상태, 파일")},

    {nullptr, QT_TRANSLATE_NOOP("Cli", "출력:")},
    {"--print paths|targets|rows",
     QT_TRANSLATE_NOOP("Cli", "마지막에 출력하는 목록: 행마다 현재 경로만(paths, --apply "
                              "뒤에는 옮겨진 곳), 대상 경로만(targets), 또는 행 전체(rows, "
                              "기본값). 다른 프로그램에 넘길 때는 -0과 함께 쓰세요")},
    {"--color auto|always|never",
     QT_TRANSLATE_NOOP("Cli", "목록에 색을 씁니다: 대상 경로에서 바뀌는 부분은 강조하고, "
                              "옮길 수 없는(--apply 뒤에는 실패한) 행은 빨간색으로. auto(기본값)는 "
                              "표준 출력이 터미널이고 NO_COLOR가 비어 있을 때만. -0과는 쓰지 "
                              "않습니다")},
    {"-h, --help", QT_TRANSLATE_NOOP("Cli", "이 도움말을 보여 줍니다")},
    {"-V, --version", QT_TRANSLATE_NOOP("Cli", "버전을 보여 줍니다")},
};

// Looks the text up in the "Cli" context at call time, so the help follows whatever translator is
// installed when it is built. QCoreApplication::translate hands back the source text when no
// translation is found.
QString Tr(const char* text) {
    return QCoreApplication::translate("Cli", text);
}

// A paragraph of the help, wrapped to the usage's width.
QString Paragraph(const char* text) {
    // Passes no lead text and column 0, unlike the option lines, which pass their synopsis and
    // kDescriptionColumn. A paragraph therefore runs from the left margin at the usage width.
    return WrapText(QString(), Tr(text), kUsageColumns, 0);
}

} // namespace

// Builds the help in a fixed order: usage line, the introductory paragraph, then every kEntries
// item in table order. After those come three closing paragraphs on arguments, on list escaping
// and progress, and on exit statuses, each set off by an empty line.
QString CliUsageText() {
    // The same context and source text as CliShortUsageText, so both forms show an identical usage
    // line and share one translation.
    QString text =
        QCoreApplication::translate("Cli", "사용법: brevolium-cli [옵션 | 경로]...") + u'\n';
    // QT_TRANSLATE_NOOP only marks the literal for extraction; Paragraph does the translating
    // through Tr.
    text += Paragraph(QT_TRANSLATE_NOOP(
        "Cli", "파일과 폴더의 이름을 한꺼번에 바꿉니다. 인자는 창에서 명령을 내리듯 적힌 "
               "순서대로 실행되고, 끝나면 목록을 한 행에 한 줄씩 표준 출력에 씁니다: 현재 "
               "경로, 탭, 바뀔 경로. 메시지는 모두 표준 오류로 갑니다. --apply 없이는 "
               "디스크에서 아무것도 바뀌지 않습니다."));
    // The help follows the array order, so moving an entry in kEntries moves it in the output.
    for (const UsageEntry& entry : kEntries) {
        // A null synopsis marks a group heading, printed unindented between two newlines so it
        // stands apart from the options above it.
        if (!entry.synopsis) {
            text += u'\n' + Tr(entry.description) + u'\n';
            // Skips the option layout, which would otherwise build a QLatin1String from the null
            // synopsis.
            continue;
        }
        // The two leading blanks count toward the width test below. For example, "--skip-hidden"
        // becomes 15 characters; 15 + 2 = 17 is not over 27, so its description shares the line.
        const QString synopsis = QStringLiteral("  ") + QLatin1String(entry.synopsis);
        // Used both as the padding under a long synopsis and as the column the wrapped description
        // returns to. The + 2 in the test keeps at least two blanks before a description.
        // "--replace-first FROM TO" is 25 with its blanks, so 27 is not over 27; leftJustified
        // pads it to 27 and the description starts after two blanks. "--delete-position FROM TO
        // front|end" gives 37 + 2 = 39, so it stands on its own line.
        const QString indent(kDescriptionColumn, u' ');
        // A long synopsis has its line to itself; the description starts below it.
        if (synopsis.size() + 2 > kDescriptionColumn)
            text += synopsis + u'\n' +
                    WrapText(indent, Tr(entry.description), kUsageColumns, kDescriptionColumn);
        else
            text += WrapText(synopsis.leftJustified(kDescriptionColumn), Tr(entry.description),
                             kUsageColumns, kDescriptionColumn);
    }
    // Ends the option table with an empty line before the closing paragraphs.
    text += u'\n';
    // Describes how arguments are read. It must match the parser in CliArguments, since the help
    // cannot check itself against it.
    text += Paragraph(QT_TRANSLATE_NOOP(
        "Cli", "옵션은 뒤따르는 인자를 무엇이든 값으로 받습니다('-'로 시작해도). 값을 받는 "
               "옵션은 첫 값을 --prefix=TEXT처럼 = 뒤에 붙여 써도 됩니다. '-'로 시작하는 경로는 -- "
               "뒤에 두거나 앞에 ./를 붙이세요. 숫자(ROW, FROM, TO, WIDTH, START, STEP)는 0-9 "
               "숫자만, 2147483647 이하입니다."));
    // Empty line between paragraphs; each paragraph carries its own end as WrapText returns it.
    text += u'\n';
    // Describes the escaping of the printed list and when progress appears. It belongs with the
    // list output and the progress display, not with this table.
    text += Paragraph(QT_TRANSLATE_NOOP(
        "Cli", "출력하는 목록에서 경로의 \\, 탭, 줄바꿈, CR은 \\\\, \\t, \\n, \\r로, 다른 제어 "
               "문자와 UTF-8이 아닌 바이트는 \\xFF처럼 씁니다. 표준 오류가 터미널이면 0.5초 "
               "넘게 걸리는 일(모으기, 바꾸기, 되돌리기)의 진행을 한 줄에 보여 줍니다."));
    // Separates the escaping paragraph from the exit statuses.
    text += u'\n';
    // States the same values as CliExitCode in CliRunner.h: 0 for success, 1 for refused, 2 for
    // usage. A change to either side needs the other.
    text += Paragraph(QT_TRANSLATE_NOOP(
        "Cli", "종료 상태: 0 성공; 1 거부, 변경 실패, 또는 읽지 못한 경로가 있음(각각 표준 "
               "오류에 나오고 나머지 행은 출력됨); 2 사용법 오류."));
    // The text ends in a newline from the last paragraph, so it can be written out as it stands.
    return text;
}

// A two-line form: the same usage line as the full help, then the hint pointing to --help.
QString CliShortUsageText() {
    return QCoreApplication::translate("Cli", "사용법: brevolium-cli [옵션 | 경로]...") + u'\n' +
           CliHelpHintText();
}

// Ends with its own newline so it can be appended after other lines, as CliShortUsageText does,
// without the caller adding one.
QString CliHelpHintText() {
    return QCoreApplication::translate("Cli", "자세한 내용은 'brevolium-cli --help'를 보세요.") +
           u'\n';
}
