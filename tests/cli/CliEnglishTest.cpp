// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli under an English locale: its help, its messages and the summary of a pass in
// English, the list it prints the same as in Korean.
#include "CliFixture.h"
#include "support/Hangul.h"

#include <QTemporaryDir>

namespace {

// Runs brevolium-cli under an English locale with a fresh state folder of its own for each test.
class CliEnglishTest : public CliFixture {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        // A temporary folder that failed to be made would leave no place for journals.
        ASSERT_TRUE(m_state.isValid());
        // Each test's journals and undo go to this folder, apart from other tests.
        m_stateHome = m_state.path();
        // The empty LANGUAGE, LC_ALL and LC_MESSAGES count as unset, so LANG alone picks the
        // language.
        m_variables = {
            {"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_US.UTF-8"}};
    }

    static void ExpectNoHangul(const CliRun& run) {
        // HangulIn returns the Hangul it finds, so a failure prints the offending characters.
        EXPECT_EQ(HangulIn(run.err), QString()) << run.err.toStdString();
        EXPECT_EQ(HangulIn(run.out), QString()) << run.out.toStdString();
    }

    QTemporaryDir m_state;
};

TEST_F(CliEnglishTest, HelpAndUsageErrorsAreEnglish) {
    const CliRun help = RunCli({S("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(S("Usage: brevolium-cli [OPTION | PATH]...\n")))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(S("  --prefix TEXT            put TEXT in front of the name\n")))
        << help.out.toStdString();
    ExpectNoHangul(help);
    // Every help line must fit 80 columns.
    for (const QString& line : help.out.split(u'\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();

    // The arguments of a bad call, paired with the start of the message it must produce.
    struct Case {
        QStringList arguments;
        const char* reason;
    } const cases[] = {
        {{S("--prefx"), S("x")}, "unknown option: --prefx. Did you mean --prefix?\n"},
        {{S("--pad"), S("x"), S("last")}, "--pad takes a whole number from 0 to "},
        {{S("--sort")}, "missing value: --sort\n"},
        {{S("")}, "empty path.\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments);
        // Usage errors exit with 2, apart from the 1 of a pass that could not finish.
        EXPECT_EQ(run.exitCode, 2) << c.reason;
        EXPECT_TRUE(run.err.startsWith(S(c.reason))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(S("Try 'brevolium-cli --help' for more information.\n")))
            << run.err.toStdString();
        ExpectNoHangul(run);
    }
}

TEST_F(CliEnglishTest, APassItsRefusalsAndItsUndoSpeakEnglish) {
    m_tree.WriteFile(S("a.txt"), "a");
    m_tree.WriteFile(S("b.txt"), "b");
    // new-b.txt stands where b.txt would go, so that row cannot move.
    m_tree.WriteFile(S("new-b.txt"), "in the way");
    const QStringList renames{P("a.txt"), P("b.txt"), S("--prefix"), S("new-")};

    // A preview names the row the pass could not move; the list is the same in every language.
    const CliRun preview = RunCli(renames);
    // The preview exits with 1 for the blocked row, yet lists both rows.
    EXPECT_EQ(preview.exitCode, 1);
    EXPECT_EQ(preview.OutLines(),
              (QStringList{Line("a.txt", "new-a.txt"), Line("b.txt", "new-b.txt")}));
    EXPECT_TRUE(preview.err.contains(S("A file already exists at the target path.")))
        << preview.err.toStdString();
    ExpectNoHangul(preview);

    // Applying moves a.txt and refuses b.txt, so it too exits with 1.
    const CliRun pass = RunCli(renames + QStringList{S("--apply")});
    EXPECT_EQ(pass.exitCode, 1);
    EXPECT_TRUE(pass.err.contains(P("b.txt") + S(" -> ") + P("new-b.txt") + S(" failed.\n")))
        << pass.err.toStdString();
    EXPECT_TRUE(pass.OutLines().contains(Applied("a.txt", "new-a.txt", "moved")));
    ExpectNoHangul(pass);

    const CliRun journals = RunCli({S("--journals")});
    EXPECT_EQ(journals.exitCode, 0);
    EXPECT_TRUE(journals.out.contains(S("\tfinished\t"))) << journals.out.toStdString();
    ExpectNoHangul(journals);

    // Only a.txt moved, so undo puts back one name.
    const CliRun undo = RunCli({S("--undo")});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
    EXPECT_TRUE(undo.err.startsWith(S("Names put back: 1."))) << undo.err.toStdString();
    // a.txt is back, exactly once.
    EXPECT_EQ(m_tree.Snapshot().count(S("a.txt")), 1u);
    ExpectNoHangul(undo);

    // A pass with no refusals exits with 0, and its only message is the summary.
    const CliRun clean = RunCli({P("a.txt"), S("--suffix"), S("-1"), S("--apply")});
    EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    EXPECT_EQ(clean.err, S("The files were renamed.\n"));
    ExpectNoHangul(clean);
}

} // namespace
