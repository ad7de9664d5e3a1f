// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli on names with bytes that are not UTF-8, hidden names, and a regular expression
// that reaches the engine's limit: what the list shows is what happens, or the run says why.
#include "CliFixture.h"
#include "platform/PathCodec.h"

#include <array>

namespace {

// Names the program cannot print as plain text are shown with the byte as an escape such as \xFF,
// as the expected strings below show.
class CliNameBytesTest : public CliFixture {
protected:
    // A printed path: the tree's root, then the relative part as the program escapes it.
    QString Shown(const char* relative) const { return m_tree.Root() + u'/' + S(relative); }
};

TEST_F(CliNameBytesTest, CaseAndRegexKeepBytesThatAreNotUtf8) {
    // The raw name bytes, including 0xFF, which is never valid UTF-8, are turned into the QString
    // the tree writes with.
    const QString name = DecodeFileName("d/x\xff.txt");
    m_tree.WriteFile(name, "ff");
    struct Case {
        QStringList arguments;
        const char* target; // as printed
    };
    // Upper case changes the letters but leaves the escape's form; --regex replaces only the first
    // x, leaving .txt; with --regex-all, t$ matches only the final t.
    const Case cases[] = {
        {{S("--case"), S("upper")}, "d/X\\xFF.TXT"},
        {{S("--regex"), S("x"), S("y")}, "d/y\\xFF.txt"},
        {{S("--regex-all"), S("t$"), S("d")}, "d/x\\xFF.txd"},
    };
    for (const Case& c : cases) {
        // Gathered from its folder: QProcess would hand the name over as UTF-8 text.
        const CliRun run = RunCli(QStringList{S("--folders"), S("files"), P("d")} + c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Source and target both come out escaped, so the byte survives the preview on both sides
        // of the tab.
        EXPECT_EQ(run.OutLines(), QStringList{Shown("d/x\\xFF.txt") + u'\t' + Shown(c.target)})
            << c.arguments.join(u' ').toStdString();
    }
    const CliRun applied =
        RunCli({S("--folders"), S("files"), P("d"), S("--case"), S("upper"), S("--apply")});
    EXPECT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    // The renamed file is read back through the same raw bytes, so the 0xFF byte reached the disk
    // and the content is intact.
    EXPECT_EQ(m_tree.ReadFile(DecodeFileName("d/X\xff.TXT")), "ff");
}

TEST_F(CliNameBytesTest, RegexLimitIsTheRowsProblem) {
    // Thirty a's with no b make the nested (a+)+ group backtrack until the engine's limit, while
    // the plain X alternative matches d/X.txt at once.
    const QString stuck = S("d/") + QString(30, u'a') + S("!X.txt");
    m_tree.WriteFile(stuck, "stuck");
    m_tree.WriteFile(S("d/X.txt"), "free");
    const QStringList files{S("--folders"), S("files"),    P("d"),
                            S("--regex"),   S("(a+)+b|X"), S("Y")};

    const CliRun preview = RunCli(files);
    EXPECT_EQ(preview.exitCode, 1) << preview.err.toStdString();
    // The failing row is printed with its target equal to its source and the reason after a second
    // tab; exit 1 marks a preview that cannot be applied.
    EXPECT_TRUE(preview.err.contains(m_tree.Path(stuck) + u'\t' + m_tree.Path(stuck) + u'\t' +
                                     S("정규식 검사 한도를 넘었습니다.")))
        << preview.err.toStdString();

    // With --apply the stuck row still fails, yet the snapshot below shows the free row renamed to
    // Y.txt, so one row's limit does not stop the others.
    const CliRun applied = RunCli(files + QStringList{S("--apply")});
    EXPECT_EQ(applied.exitCode, 1) << applied.err.toStdString();
    EXPECT_TRUE(applied.err.contains(S("정규식 검사 한도를 넘었습니다.")))
        << applied.err.toStdString();
    EXPECT_EQ(m_tree.Snapshot(),
              (Snapshot{{S("d"), "<dir>"}, {stuck, "stuck"}, {S("d/Y.txt"), "free"}}));
}

TEST_F(CliNameBytesTest, HiddenNamesStayHidden) {
    // Each file holds its own name as its content.
    for (const char* name : {"h/.bashrc", "h/.config.json", "h/.hidden_file"})
        m_tree.WriteFile(S(name), name);
    struct Case {
        QStringList arguments;
        std::array<const char*, 3> targets;
    };
    // A leading dot belongs to the stem: .bashrc has no extension, so the suffix and number go at
    // its end, --change-ext appends .md and --delete-ext leaves it alone, while .config.json
    // splits at its second dot.
    const Case cases[] = {
        {{S("--suffix"), S("_v2")}, {"h/.bashrc_v2", "h/.config_v2.json", "h/.hidden_file_v2"}},
        {{S("--change-ext"), S("md")}, {"h/.bashrc.md", "h/.config.md", "h/.hidden_file.md"}},
        {{S("--delete-ext")}, {"h/.bashrc", "h/.config", "h/.hidden_file"}},
        {{S("--number"), S("1"), S("1"), S("back")},
         {"h/.bashrc1", "h/.config2.json", "h/.hidden_file3"}},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(
            QStringList{P("h/.bashrc"), P("h/.config.json"), P("h/.hidden_file")} + c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QStringList expected;
        const char* sources[] = {"h/.bashrc", "h/.config.json", "h/.hidden_file"};
        for (int i = 0; i < 3; ++i)
            expected << P(sources[i]) + u'\t' + P(c.targets[static_cast<size_t>(i)]);
        EXPECT_EQ(run.OutLines(), expected) << c.arguments.join(u' ').toStdString();
    }
}

} // namespace
