// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli on names as Linux keeps them: letter case and bytes that are not UTF-8.
#include "CliFixture.h"
#include "gather/TextLists.h"
#include "platform/PathCodec.h"

namespace {

// Adds one runner to the fixture, for arguments holding bytes that are not UTF-8; every other run
// goes through the fixture's RunCli.
class CliFileNamesTest : public CliFixture {
protected:
    // Runs the program with arguments whose bytes the shell makes with printf '%b' (so
    // \0377 is the byte 0xFF), since QProcess hands arguments over as UTF-8 text. The
    // arguments reach the shell as positional parameters, never as code.
    CliRun RunCliWithBytes(const QStringList& printfArguments) const {
        // The program arrives as $1 and is shifted off. The loop then appends the printf '%b' form
        // of each remaining argument, and "shift N" drops the N originals so only the converted
        // ones are left. For 4 arguments, "$@" grows to 8 and shift 4 leaves the last 4.
        const QString script =
            S("p=$1; shift; for a do set -- \"$@\" \"$(printf '%b' \"$a\")\"; done; "
              "shift %1; exec \"$p\" \"$@\"")
                .arg(printfArguments.size());
        QProcess process;
        process.setProgram(S("/bin/sh"));
        // "sh" becomes $0, so m_program is $1 and the printf arguments follow it.
        process.setArguments(QStringList{S("-c"), script, S("sh"), m_program} + printfArguments);
        process.setWorkingDirectory(m_tree.Root());
        process.setStandardInputFile(QProcess::nullDevice());
        process.start();
        CliRun run;
        EXPECT_TRUE(process.waitForFinished(300000)) << "the program did not end";
        run.exitCode = process.exitCode();
        // The output is decoded with DecodeFileName instead of as UTF-8, so a byte that is not
        // UTF-8 comes back in the same form the tests use for names; outBytes stays empty.
        run.out = DecodeFileName(process.readAllStandardOutput());
        run.err = DecodeFileName(process.readAllStandardError());
        return run;
    }
};

// The old and new names differ only in letter case, yet the snapshot holds just photo.jpg, so the
// rename really happened.
TEST_F(CliFileNamesTest, ChangeOfCaseAloneIsCarriedOut) {
    m_tree.WriteFile(S("pics/photo.JPG"), "jpeg");
    const CliRun run = RunCli({S("pics/photo.JPG"), S("--change-ext"), S("jpg"), S("--apply")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("pics"), "<dir>"}, {S("pics/photo.jpg"), "jpeg"}}));
}

// Two names differ only in case. Two more would collide if the byte 0xFF were read as U+FFFD. Each
// of the four must still get its own p_ target.
TEST_F(CliFileNamesTest, EveryFileIsRenamedToItsOwnTarget) {
    const QString stray = DecodeFileName("x\xff.txt");
    m_tree.WriteFile(S("d/notes.txt"), "lower");
    m_tree.WriteFile(S("d/Notes.txt"), "upper");
    m_tree.WriteFile(S("d/") + stray, "byte ff");
    m_tree.WriteFile(S("d/x\uFFFD.txt"), "real fffd");

    const CliRun run =
        RunCli({S("--folders"), S("files"), S("d"), S("--prefix"), S("p_"), S("--apply")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("d"), "<dir>"},
                                           {S("d/p_notes.txt"), "lower"},
                                           {S("d/p_Notes.txt"), "upper"},
                                           {S("d/p_") + stray, "byte ff"},
                                           {S("d/p_x\uFFFD.txt"), "real fffd"}}));

    // Named on the command line as bytes, the file is found by its bytes.
    const CliRun named =
        RunCliWithBytes({S("d/p_x\\0377.txt"), S("--prefix"), S("q_"), S("--apply")});
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_EQ(m_tree.ReadFile(S("d/q_p_") + stray), "byte ff");
    EXPECT_EQ(m_tree.ReadFile(S("d/p_x\uFFFD.txt")), "real fffd") << "the other file stays";

    // A target folder named in bytes is that folder.
    m_tree.MakeFolder(DecodeFileName("dir\xfe"));
    // \\0376 becomes the byte 0xFE, so the --unify folder is the one made just above, named in
    // bytes.
    const CliRun unified =
        RunCliWithBytes({S("d/p_notes.txt"), S("--unify"), S("dir\\0376"), S("--apply")});
    EXPECT_EQ(unified.exitCode, 0) << unified.err.toStdString();
    EXPECT_EQ(m_tree.ReadFile(DecodeFileName("dir\xfe/p_notes.txt")), "lower");
}

TEST_F(CliFileNamesTest, PathListsKeepEscapedBytes) {
    const QString stray = DecodeFileName("x\xff.txt");
    m_tree.WriteFile(S("d/") + stray, "byte ff");
    m_tree.WriteFile(S("d/x\uFFFD.txt"), "real fffd");

    // Written by the program and read back.
    CliRun run = RunCli({S("--folders"), S("files"), S("d"), S("--save-paths"), S("paths.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QString text;
    ASSERT_TRUE(ReadTextFile(m_tree.Path(S("paths.txt")), text));
    // Saved lines end in CRLF and hold the path in the form DecodeFileName gives it, not in raw
    // bytes.
    EXPECT_TRUE(text.contains(P("d/") + stray + S("\r\n"))) << "the escape itself is saved";
    run = RunCli({S("--paths-from"), S("paths.txt"), S("--prefix"), S("a_"), S("--apply")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();

    // Written as raw bytes, one path a line, the way `find` writes them.
    m_tree.WriteFile(S("found.txt"), "d/a_x\xff.txt\n");
    run = RunCli({S("--paths-from"), S("found.txt"), S("--prefix"), S("b_"), S("--apply")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(m_tree.ReadFile(S("d/b_a_") + stray), "byte ff");
    EXPECT_EQ(m_tree.ReadFile(S("d/a_x\uFFFD.txt")), "real fffd");
}

TEST_F(CliFileNamesTest, NamesFileWithALoneSurrogateIsRefusedBeforeAnythingMoves) {
    m_tree.WriteFile(S("a.txt"), "a");
    m_tree.WriteFile(S("b.txt"), "b");
    // There are two lines, one per file given. The second starts with a lone high surrogate, so
    // the error names item 2.
    const QString names = S("first.txt\n") + QChar(0xD800) + S("second.txt\n");
    ASSERT_TRUE(WriteTextFile(m_tree.Path(S("names.txt")), names));
    const Snapshot before = m_tree.Snapshot();

    const CliRun run =
        RunCli({S("a.txt"), S("b.txt"), S("--names-from"), S("names.txt"), S("--apply")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(S("파일 이름으로 쓸 수 없는 문자가 있습니다.\n2번째 항목: ") +
                                   P("\\uD800second.txt")))
        << run.err.toStdString();
    // The whole names list is checked before any move, so a.txt stays even though its own new name
    // is valid.
    EXPECT_EQ(m_tree.Snapshot(), before) << "not even the first row moves";
}

// An unknown encoding is a usage error (exit 2). With cp949, only the name that decodes is
// changed: \xff\xfe.txt keeps its bytes, and the run still exits 0.
TEST_F(CliFileNamesTest, LegacyKoreanNamesBecomeReadable) {
    const QString legacy = DecodeFileName("\xc7\xd1\xb1\xdb.txt"); // 한글.txt in CP949
    m_tree.WriteFile(S("d/") + legacy, "hangul");
    m_tree.WriteFile(S("d/plain.txt"), "plain");
    m_tree.WriteFile(S("d/") + DecodeFileName("\xff\xfe.txt"), "not cp949");

    const CliRun bad = RunCli({S("d"), S("--decode-names"), S("klingon"), S("--apply")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.startsWith(S("알 수 없는 인코딩입니다 (unknown encoding): klingon\n")))
        << bad.err.toStdString();

    const CliRun run =
        RunCli({S("--folders"), S("files"), S("d"), S("--decode-names"), S("cp949"), S("--apply")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(m_tree.Snapshot(),
              (Snapshot{{S("d"), "<dir>"},
                        {S("d/한글.txt"), "hangul"},
                        {S("d/plain.txt"), "plain"},
                        {S("d/") + DecodeFileName("\xff\xfe.txt"), "not cp949"}}));
}

} // namespace
