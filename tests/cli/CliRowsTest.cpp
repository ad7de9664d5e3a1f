// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli's rows: one per path however it is named, every path taken as it is written,
// what a pass printed, and notes about lists and moves that cannot be done.
#include "CliFixture.h"
#include "platform/PathInfo.h"

#include <climits>
#include <sys/stat.h>

namespace {

class CliRowsTest : public CliFixture {};

// A name beginning with ':' is a file in the working folder on every road into the list.
TEST_F(CliRowsTest, ANameBeginningWithAColonIsAPathOnEveryRoad) {
    struct Case {
        const char* what;
        std::vector<const char*> arguments;
        std::vector<const char*> rows; // path, TAB, target, below the tree's root
    };
    const Case cases[] = {
        {"an argument", {":a.jpg", "--prefix", "x_"}, {":a.jpg\tx_:a.jpg"}},
        {"an argument with dot parts", {":d/../:a.jpg"}, {":a.jpg\t:a.jpg"}},
        {"a line of a path list",
         {"--paths-from", "lists/:paths.txt"},
         {"lists/:b.jpg\tlists/:b.jpg"}},
        {"the folder of --unify", {":a.jpg", "--unify", ":d"}, {":a.jpg\t:d/:a.jpg"}},
        {"a folder expanded", {"--folders", "files", ":d"}, {":d/:c.txt\t:d/:c.txt"}},
    };
    m_tree.WriteFile(S(":a.jpg"));
    m_tree.WriteFile(S("lists/:b.jpg"));
    m_tree.WriteFile(S("lists/:paths.txt"), ":b.jpg\n");
    m_tree.WriteFile(S(":d/:c.txt"));
    for (const Case& c : cases) {
        QStringList arguments;
        for (const char* argument : c.arguments)
            arguments << S(argument);
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err.toStdString();
        QStringList rows;
        for (const char* row : c.rows) {
            const QStringList fields = S(row).split(u'\t');
            rows << m_tree.Path(fields[0]) + u'\t' + m_tree.Path(fields[1]);
        }
        EXPECT_EQ(run.OutLines(), rows) << c.what;
    }
}

// The same path named twice, by two patterns of a shell or by a folder and its subfolder,
// gives one row, so the pass is not refused as a duplicate of itself.
TEST_F(CliRowsTest, OnePathGivesOneRowAndThePassRuns) {
    struct Case {
        const char* what;
        std::vector<const char*> arguments;
        std::vector<const char*> moved; // the files after the pass, below the tree's root
    };
    // Each case runs in a folder of its own, named by "%" in its arguments.
    const Case cases[] = {
        {"*.jpg *2024*",
         {"%/a.jpg", "%/b2024.jpg", "%/b2024.jpg", "%/c2024.txt"},
         {"d/s.txt", "d/sub/t.txt", "twice.txt", "x_a.jpg", "x_b2024.jpg", "x_c2024.txt"}},
        {"--folders files d d/sub",
         {"--folders", "files", "%/d", "%/d/sub"},
         {"a.jpg", "b2024.jpg", "c2024.txt", "d/sub/x_t.txt", "d/x_s.txt", "twice.txt"}},
        {"a path list naming a file twice",
         {"--paths-from", "%/twice.txt"},
         {"b2024.jpg", "c2024.txt", "d/s.txt", "d/sub/t.txt", "twice.txt", "x_a.jpg"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        const QString folder = S("case") + QString::number(++number);
        for (const char* name : {"a.jpg", "b2024.jpg", "c2024.txt", "d/s.txt", "d/sub/t.txt"})
            m_tree.WriteFile(folder + u'/' + S(name));
        m_tree.WriteFile(folder + S("/twice.txt"), "a.jpg\n./a.jpg\n");
        QStringList arguments;
        for (const char* argument : c.arguments)
            arguments << S(argument).replace(u'%', folder);
        arguments << S("--prefix") << S("x_") << S("--apply");
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err.toStdString();
        QStringList files;
        for (const auto& [path, content] : m_tree.Snapshot())
            if (content != "<dir>" && path.startsWith(folder + u'/'))
                files << path.mid(folder.size() + 1);
        QStringList expected;
        for (const char* path : c.moved)
            expected << S(path);
        EXPECT_EQ(files, expected) << c.what;
    }
}

// After --apply a row tells where it was, where it went and what happened; a refused pass
// lists every row as a preview does.
TEST_F(CliRowsTest, AppliedRowsShowThePathBeforeThePass) {
    m_tree.WriteFile(S("a.txt"));
    m_tree.WriteFile(S("b.txt"));
    m_tree.WriteFile(S("taken.txt"), "kept");
    const CliRun run = RunCli({S("a.txt"), S("b.txt"), S("--set"), S("1"), S("new.txt"), S("--set"),
                               S("2"), S("taken.txt"), S("--apply")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.OutLines(), (QStringList{Applied("a.txt", "new.txt", "moved"),
                                           Applied("b.txt", "taken.txt", "failed")}));

    // Rows gathered after the pass were no part of it.
    const CliRun later = RunCli({S("new.txt"), S("--suffix"), S("_2"), S("--apply"), S("b.txt")});
    EXPECT_EQ(later.exitCode, 0) << later.err.toStdString();
    EXPECT_EQ(later.OutLines(), (QStringList{Applied("new.txt", "new_2.txt", "moved"),
                                             Applied("b.txt", "b.txt", "unchanged")}));

    // Rows sorted after the pass and rows gathered among them: each row still shows what the
    // pass did with it, wherever it stands now.
    m_tree.WriteFile(S("m.txt"));
    m_tree.WriteFile(S("o.txt"));
    m_tree.WriteFile(S("k.txt"));
    const CliRun sorted = RunCli({S("k.txt"), S("m.txt"), S("o.txt"), S("--prefix"), S("y_"),
                                  S("--set"), S("2"), S("m.txt"), S("--apply"), S("--sort"),
                                  S("name-desc"), S("b.txt"), S("--sort"), S("name-desc")});
    EXPECT_EQ(sorted.exitCode, 0) << sorted.err.toStdString();
    EXPECT_EQ(sorted.OutLines(), (QStringList{Applied("o.txt", "y_o.txt", "moved"),
                                              Applied("k.txt", "y_k.txt", "moved"),
                                              Applied("m.txt", "m.txt", "unchanged"),
                                              Applied("b.txt", "b.txt", "unchanged")}));

    // The same with NUL-separated fields.
    const CliRun nul = RunCli({S("-0"), S("b.txt"), S("--set"), S("1"), S("c.txt"), S("--apply")});
    EXPECT_EQ(nul.exitCode, 0) << nul.err.toStdString();
    EXPECT_EQ(nul.outBytes,
              (P("b.txt") + u'\0' + P("c.txt") + u'\0' + S("moved") + u'\0').toUtf8());
}

// A list of names with more or fewer lines than rows was made for other rows: it is still
// applied from the first row, with a note naming both counts.
TEST_F(CliRowsTest, ANamesListOfAnotherLengthGetsANoteWithBothCounts) {
    struct Case {
        const char* what;
        QByteArray names;
        const char* note; // the start of standard error; nullptr for none
    };
    const Case cases[] = {
        {"as many as rows", "x.txt\ny.txt\n", nullptr},
        {"one more", "x.txt\ny.txt\nz.txt\n", "알림: 이름 3개를 행 2개에 읽었습니다"},
        {"one fewer", "x.txt\n", "알림: 이름 1개를 행 2개에 읽었습니다"},
    };
    m_tree.WriteFile(S("a.txt"));
    m_tree.WriteFile(S("b.txt"));
    for (const Case& c : cases) {
        m_tree.WriteFile(S("names.txt"), c.names);
        const CliRun run = RunCli({S("a.txt"), S("b.txt"), S("--names-from"), S("names.txt")});
        EXPECT_EQ(run.exitCode, 0) << c.what;
        EXPECT_EQ(run.OutLines().value(0), Line("a.txt", "x.txt")) << c.what;
        if (!c.note) {
            EXPECT_TRUE(run.err.isEmpty()) << c.what << ": " << run.err.toStdString();
            continue;
        }
        EXPECT_TRUE(run.err.startsWith(S(c.note))) << c.what << ": " << run.err.toStdString();
    }
}

// Saved names read back onto the same rows or are not saved; a NUL-separated list is not
// read as lines.
TEST_F(CliRowsTest, ListsThatWouldNotReadBackAreRefused) {
    m_tree.WriteFile(S("a.txt"));
    m_tree.WriteFile(S("b.txt"));
    const CliRun save = RunCli({S("a.txt"), S("b.txt"), S("--set"), S("1"), S("x\ny.txt"),
                                S("--save-names"), S("names.txt")});
    EXPECT_EQ(save.exitCode, 1);
    EXPECT_TRUE(save.err.startsWith(S("1행의 이름은"))) << save.err.toStdString();
    EXPECT_FALSE(m_tree.Exists(S("names.txt")));
    // With -0 the same name is saved, and read back.
    const CliRun nulSave = RunCli({S("-0"), S("a.txt"), S("b.txt"), S("--set"), S("1"),
                                   S("x\ny.txt"), S("--save-names"), S("names.txt")});
    EXPECT_EQ(nulSave.exitCode, 0) << nulSave.err.toStdString();
    EXPECT_EQ(m_tree.ReadFile(S("names.txt")), QByteArray("x\ny.txt\0b.txt\0", 14));

    // The NUL-separated file read without -0: refused with its line, nothing renamed.
    const CliRun read =
        RunCli({S("a.txt"), S("b.txt"), S("--names-from"), S("names.txt"), S("--apply")});
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_TRUE(read.err.startsWith(S("목록 파일의 2번째 줄에 NUL 바이트가 있어")))
        << read.err.toStdString();
    EXPECT_TRUE(read.err.contains(S("-0"))) << read.err.toStdString();
    EXPECT_TRUE(m_tree.Exists(S("a.txt")) && m_tree.Exists(S("b.txt")));
}

// A row whose path is longer than the system takes is there but out of reach: said as such.
TEST_F(CliRowsTest, APathBeyondThePathLimitIsNamedAsTooLong) {
    const QStringList files = m_tree.MakeDeepTree(S("deep"), 60, 100);
    ASSERT_GT(files.last().size(), PATH_MAX);
    const CliRun run = RunCli({S("--folders"), S("files"), S("deep"), S("--prefix"), S("x_")});
    EXPECT_EQ(run.exitCode, 1);
    const QString tooLong = S("\t경로가 시스템이 받는 길이보다 깁니다 (ENAMETOOLONG).");
    int named = 0;
    for (const QString& line : run.ErrLines()) {
        EXPECT_TRUE(line.endsWith(tooLong)) << line.left(200).toStdString();
        EXPECT_FALSE(line.contains(S("원본 파일이 없습니다")));
        named += line.endsWith(tooLong) ? 1 : 0;
    }
    int beyond = 0;
    for (const QString& file : files)
        beyond += file.toUtf8().size() >= PATH_MAX ? 1 : 0;
    EXPECT_EQ(named, beyond);
}

// A named pipe cannot be copied to another file system: the failure names it as a pipe.
TEST_F(CliRowsTest, ANamedPipeMovedAcrossFileSystemsIsNamedAsAPipe) {
    TempTree shm(S("/dev/shm"));
    struct stat here {
    }, there{};
    if (!shm.IsValid() || stat(EncodePath(m_tree.Root()).constData(), &here) != 0 ||
        stat(EncodePath(shm.Root()).constData(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "/dev/shm is not a file system of its own here";
    ASSERT_EQ(mkfifo(EncodePath(P("pipe")).constData(), 0600), 0);
    const CliRun run = RunCli({S("pipe"), S("--unify"), shm.Root(), S("--apply")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(S("move named pipe across file systems")))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(S("folder"))) << run.err.toStdString();
    EXPECT_EQ(run.OutLines(), QStringList{P("pipe") + u'\t' + shm.Path(S("pipe")) + S("\tfailed")});
    EXPECT_TRUE(m_tree.Exists(S("pipe")));
}

} // namespace
