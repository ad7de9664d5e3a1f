// SPDX-License-Identifier: GPL-3.0-or-later
// What brevolium-cli says about its own use: the help, the short usage, the guess at a
// mistyped option, and options written --option=value.
#include "CliFixture.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The columns a terminal gives the text: Hangul and other East Asian wide characters two.
int TerminalColumns(const QString& text) {
    int columns = 0;
    for (const char32_t c : text.toUcs4()) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
        columns += wide ? 2 : 1;
    }
    return columns;
}

class CliUsageTest : public CliFixture {
protected:
    // a.txt and b.txt, fresh in the tree.
    void WriteTwoFiles() {
        m_tree.WriteFile(S("a.txt"), "a");
        m_tree.WriteFile(S("b.txt"), "b");
    }
    static QStringList Strings(const std::vector<const char*>& words) {
        QStringList strings;
        for (const char* word : words)
            strings << S(word);
        return strings;
    }
};

TEST_F(CliUsageTest, HelpIsKoreanGroupedAndFitsEightyColumns) {
    const CliRun run = RunCli({S("--help")});
    ASSERT_EQ(run.exitCode, 0);
    const QStringList lines = run.out.split(u'\n');
    for (const QString& line : lines)
        EXPECT_LE(TerminalColumns(line), 80) << line.toStdString();

    // The groups in the order a run uses them.
    qsizetype from = 0;
    for (const char* heading :
         {"목록에 추가하기:", "이름 바꾸기 (모든 행의 새 이름에):", "목록 파일:", "정렬:",
          "실제 변경:", "되돌리기 (--no-journal 말고 다른 인자 없이):", "출력:"}) {
        const qsizetype at = lines.indexOf(S(heading), from);
        EXPECT_GT(at, from) << heading << " is missing or out of order";
        from = std::max(from, at);
    }
    // One language: no line of English prose beside the Korean.
    static const QRegularExpression english(S("\\b(the|every|and|of|is|are|to)\\b"));
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(english)) << line.toStdString();
    // Each option line starts with two blanks; nothing else does, so a reader of the usage
    // (the shell completion) takes no wrapped word for an option.
    for (const QString& line : lines) {
        if (line.startsWith(S("  ")) && !line.startsWith(S("   "))) {
            EXPECT_TRUE(line.startsWith(S("  -")) || line.startsWith(S("  PATH")))
                << line.toStdString();
        }
    }
}

TEST_F(CliUsageTest, NoArgumentsGivesAShortUsageAndExitsTwo) {
    const CliRun run = RunCli({});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(run.ErrLines(), QStringList({kUsageLine, kHelpHint}));
}

struct GuessCase {
    const char* typed;
    const char* guess; // null: no option is near enough to name
};

TEST_F(CliUsageTest, AMistypedOptionNamesTheNearestOneAndPointsToTheHelp) {
    WriteTwoFiles();
    const Snapshot before = m_tree.Snapshot();
    const GuessCase cases[] = {
        {"--prefx", "--prefix"},  // a letter missing
        {"--aplly", "--apply"},   // a letter too many
        {"--appyl", "--apply"},   // two letters swapped
        {"--sufix", "--suffix"},  //
        {"-prefix", "--prefix"},  // one dash
        {"--PREFIX", "--prefix"}, // letter case
        {"--vers", "--version"},  // the beginning of one option alone
        {"--delete-positon", "--delete-position"},
        {"--regexall", "--regex-all"},
        {"--undoo", "--undo"},
        {"--journal", "--journals"},
        {"--prefx=x_", "--prefix"}, // the value is no part of the name
        {"--del", nullptr},         // the beginning of several
        {"--shuffle", nullptr},     // near nothing
        {"-x", nullptr},            // too short to guess from
        {"-", nullptr},
    };
    for (const GuessCase& c : cases) {
        const CliRun run = RunCli({S("a.txt"), S("--prefix"), S("n"), S(c.typed), S("--apply")});
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(run.exitCode, 2);
        const QString typed = S(c.typed).section(u'=', 0, 0);
        const QString reason =
            c.guess ? S("알 수 없는 옵션입니다: %1. 혹시 %2 옵션인가요?").arg(typed, S(c.guess))
                    : S("알 수 없는 옵션입니다: %1").arg(typed);
        EXPECT_EQ(run.ErrLines(), QStringList({reason, kHelpHint}));
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(m_tree.Snapshot(), before);
}

struct InlineCase {
    const char* label;
    std::vector<const char*> inlineForm; // after a.txt b.txt
    std::vector<const char*> spacedForm;
};

TEST_F(CliUsageTest, EveryOptionWithAValueTakesItAfterAnEqualsSign) {
    WriteTwoFiles();
    m_tree.MakeFolder(S("into"));
    const InlineCase cases[] = {
        {"OneValue", {"--prefix=x_"}, {"--prefix", "x_"}},
        {"EmptyValue", {"--prefix=", "--suffix=_1"}, {"--prefix", "", "--suffix", "_1"}},
        {"ValueHoldingAnEqualsSign", {"--prefix=a=b"}, {"--prefix", "a=b"}},
        {"ValueBeginningWithADash", {"--prefix=-x"}, {"--prefix", "-x"}},
        {"FirstOfTwoValues", {"--replace=a", "z"}, {"--replace", "a", "z"}},
        {"FirstOfThreeValues", {"--number=2", "7", "front"}, {"--number", "2", "7", "front"}},
        {"Choice", {"--case=upper"}, {"--case", "upper"}},
        {"Sort", {"--sort=name-desc"}, {"--sort", "name-desc"}},
        {"Folder", {"--unify=into"}, {"--unify", "into"}},
        {"FolderAnswer", {"--folders=files", "into"}, {"--folders", "files", "into"}},
        {"DateFormat",
         {"--date=yyyy_", "mtime", "front", "--replace=2", "Y"},
         {"--date", "yyyy_", "mtime", "front", "--replace", "2", "Y"}},
        // A value is taken as typed, equals sign and all.
        {"ValueThatLooksLikeAnOption", {"--prefix", "--apply=x"}, {"--prefix", "--apply=x"}},
    };
    for (const InlineCase& c : cases) {
        SCOPED_TRACE(c.label);
        const CliRun joined = RunCli(Strings({"a.txt", "b.txt"}) + Strings(c.inlineForm));
        const CliRun spaced = RunCli(Strings({"a.txt", "b.txt"}) + Strings(c.spacedForm));
        EXPECT_EQ(joined.exitCode, 0) << joined.err.toStdString();
        EXPECT_EQ(joined.out, spaced.out);
        EXPECT_EQ(joined.err, spaced.err);
        EXPECT_EQ(joined.OutLines().size(), 2) << joined.out.toStdString();
    }

    // The list from standard input, written --paths-from=-.
    const CliRun input =
        RunCliWithInput({S("--paths-from=-"), S("--prefix=x")}, QByteArray("a.txt\nb.txt\n"));
    EXPECT_EQ(input.exitCode, 0) << input.err.toStdString();
    EXPECT_EQ(input.OutLines(), QStringList({Line("a.txt", "xa.txt"), Line("b.txt", "xb.txt")}));
    // After "--" it is a path like any other.
    m_tree.WriteFile(S("--prefix=y"));
    const CliRun path = RunCli({S("--"), S("--prefix=y")});
    EXPECT_EQ(path.OutLines(), QStringList({Line("--prefix=y", "--prefix=y")}));
}

TEST_F(CliUsageTest, AnEqualsSignWhereNoValueBelongsIsAUsageError) {
    WriteTwoFiles();
    const Snapshot before = m_tree.Snapshot();
    struct Case {
        std::vector<const char*> arguments;
        const char* reason;
    };
    const Case cases[] = {
        {{"--prefix=n", "--apply=yes"}, "값을 받지 않는 옵션입니다: --apply=yes"},
        {{"--prefix=n", "--null=", "--apply"}, "값을 받지 않는 옵션입니다: --null="},
        {{"--help=me"}, "값을 받지 않는 옵션입니다: --help=me"},
        {{"--journals=x"}, "값을 받지 않는 옵션입니다: --journals=x"},
        {{"--undo="}, "빈 경로입니다"},
        {{"--apply", "--set=1"}, "값이 모자랍니다"},
        {{"--apply", "--number=1", "2"}, "값이 모자랍니다"},
        {{"--apply", "--pad=x", "last"}, "--pad WIDTH 는"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(Strings({"a.txt", "b.txt"}) + Strings(c.arguments));
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.ErrLines().value(0).startsWith(S(c.reason))) << run.err.toStdString();
        EXPECT_EQ(run.ErrLines().value(1), kHelpHint);
    }
    EXPECT_EQ(m_tree.Snapshot(), before);
}

} // namespace
