// SPDX-License-Identifier: GPL-3.0-or-later
// --print: the rows, or one path a row for the next program in a pipe.
#include "CliFixture.h"

namespace {

// xb.txt already exists with content "taken", so prefix "x" gives b.txt a target that is in use.
class CliPrintTest : public CliFixture {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        m_tree.WriteFile(S("a.txt"), "a");
        m_tree.WriteFile(S("b.txt"), "b");
        m_tree.WriteFile(S("xb.txt"), "taken");
    }
};

TEST_F(CliPrintTest, PrintsTheChosenFieldOfEveryRow) {
    struct Case {
        const char* print;
        QStringList lines;
    };
    const Case cases[] = {
        {"rows", {Line("a.txt", "xa.txt"), Line("b.txt", "xb.txt")}},
        {"paths", {P("a.txt"), P("b.txt")}},
        {"targets", {P("xa.txt"), P("xb.txt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.print);
        // --print is given three ways: a separate word, "--print=rows", then "--print=" plus the
        // case's word. The expected lines follow the case's word, so the last one given is the one
        // that counts.
        const CliRun run = RunCli({S("--print"), S(c.print), S("a.txt"), S("b.txt"), S("--prefix"),
                                   S("x"), S("--print=rows"), S("--print=") + S(c.print)});
        // xb.txt is taken: a preview says so, whatever it prints.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.OutLines(), c.lines);
        EXPECT_TRUE(run.err.startsWith(Line("b.txt", "xb.txt") + u'\t')) << run.err.toStdString();
    }
    // With -0 each printed path ends in a NUL instead of a newline. With only a.txt there is no
    // clash, so the exit status is 0.
    const CliRun nul =
        RunCli({S("-0"), S("--print"), S("targets"), S("a.txt"), S("--prefix"), S("x")});
    EXPECT_EQ(nul.exitCode, 0) << nul.err.toStdString();
    EXPECT_EQ(nul.out, P("xa.txt") + QChar(u'\0'));
}

// After the pass, paths show where each file is now: a.txt moved to xa.txt, while b.txt stays put
// because xb.txt is taken.
TEST_F(CliPrintTest, PathsAfterAPassAreWhereThePassLeftEachFile) {
    const CliRun run = RunCli(
        {S("a.txt"), S("b.txt"), S("--prefix"), S("x"), S("--apply"), S("--print"), S("paths")});
    EXPECT_EQ(run.exitCode, 1) << "xb.txt is taken";
    EXPECT_EQ(run.OutLines(), QStringList({P("xa.txt"), P("b.txt")}));
    EXPECT_EQ(m_tree.ReadFile(S("xa.txt")), QByteArray("a"));
    EXPECT_EQ(m_tree.ReadFile(S("xb.txt")), QByteArray("taken"));
}

TEST_F(CliPrintTest, AnUnknownWordOrAJournalCommandIsAUsageError) {
    struct Case {
        QStringList arguments;
        QString reason;
    };
    const Case cases[] = {
        {{S("a.txt"), S("--print"), S("names")},
         S("--print 뒤에는 rows|paths|targets 중 하나: names")},
        {{S("a.txt"), S("--print")}, S("값이 모자랍니다 (missing value): --print")},
        {{S("--undo"), S("--print"), S("paths")}, S("--undo 와 --journals 는")},
        {{S("--print=paths"), S("--journals")}, S("--undo 와 --journals 는")},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.reason.toStdString();
        // value(0) yields an empty string when standard error has no lines, so the check fails
        // instead of reading out of range.
        EXPECT_TRUE(run.ErrLines().value(0).startsWith(c.reason)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

} // namespace
