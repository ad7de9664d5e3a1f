// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixture.h"

#include "platform/BuildVersion.h"

namespace {

// Adds nothing to CliFixture; each run goes through its RunCli, and m_tree is the tree the runs
// work in.
class CliVersionTest : public CliFixture {};

// Help and version answer in place of any work, wherever they stand on the line.
TEST_F(CliVersionTest, ShortAndLongHelpAndVersionRunNothing) {
    m_tree.WriteFile(S("a.txt"));
    const Snapshot before = m_tree.Snapshot();
    // The -h case is compared with this --help output byte for byte, so the two must print the
    // same text.
    const QString help = RunCli({S("--help")}).out;
    ASSERT_TRUE(help.startsWith(kUsageLine + u'\n')) << help.toStdString();
    const QString version = S("brevolium-cli %1\n").arg(S(kBrevoliumVersion));

    struct Case {
        const char* option;
        // A reference is enough: help and version are locals of this test and outlive the loop.
        const QString& out;
    };
    for (const Case& c : {Case{"-h", help}, Case{"--version", version}, Case{"-V", version}}) {
        // The option stands between --prefix n and --apply, so a run that did any work would
        // rename a.txt; the snapshot check after the loop shows it did not.
        const CliRun run = RunCli({S("a.txt"), S("--prefix"), S("n"), S(c.option), S("--apply")});
        EXPECT_EQ(run.exitCode, 0) << c.option;
        EXPECT_EQ(run.out, c.out) << c.option;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    EXPECT_EQ(m_tree.Snapshot(), before);
}

} // namespace
