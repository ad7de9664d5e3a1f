// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli in pipes and scripts: what goes to which stream, NUL-separated lists, standard
// input, odd list files, "--", and the exit status when paths cannot be read.
#include "CliFixture.h"

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QList<QByteArray> NulFields(const QByteArray& bytes) {
    QList<QByteArray> fields = bytes.split('\0');
    // Every field ends with a NUL, so the text after the last one is empty.
    EXPECT_TRUE(fields.isEmpty() || fields.last().isEmpty());
    if (!fields.isEmpty())
        fields.removeLast();
    return fields;
}

class CliStreamsTest : public CliFixture {
protected:
    QByteArray RootBytes() const { return QFile::encodeName(m_tree.Root()); }

    // A file whose name is given as the file system's bytes, below the tree's root.
    QByteArray MakeRawFile(const QByteArray& relative, const QByteArray& content = "x") {
        const QByteArray path = RootBytes() + '/' + relative;
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        EXPECT_GE(fd, 0) << path.constData();
        if (fd >= 0) {
            EXPECT_EQ(write(fd, content.constData(), static_cast<size_t>(content.size())),
                      content.size());
            close(fd);
        }
        return path;
    }

    // The first program's standard output piped into the second's standard input.
    CliRun RunPipe(const QStringList& first, const QStringList& second, CliRun& firstRun) const {
        QProcess writer;
        QProcess reader;
        Prepare(writer, first);
        Prepare(reader, second);
        writer.setStandardInputFile(QProcess::nullDevice());
        writer.setStandardOutputProcess(&reader);
        writer.start();
        reader.start();
        firstRun = Finish(writer);
        return Finish(reader);
    }
};

TEST_F(CliStreamsTest, ApplyPrintsRowsOnlyOnStandardOutputWithTheirOutcome) {
    m_tree.WriteFile(S("a.txt"), "a");
    m_tree.WriteFile(S("keep.txt"), "k");
    m_tree.WriteFile(S("c.txt"), "c");
    m_tree.WriteFile(S("taken.txt"), "t");

    // Rows in path order: a.txt, c.txt, keep.txt.
    const CliRun run = RunCli({S("a.txt"), S("keep.txt"), S("c.txt"), S("--set"), S("1"),
                               S("new.txt"), S("--set"), S("2"), S("taken.txt"), S("--apply")});

    EXPECT_EQ(run.exitCode, 1);
    // Every line of standard output is a row: three fields, the last an outcome word.
    for (const QString& line : run.OutLines()) {
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        EXPECT_TRUE(QStringList({S("moved"), S("unchanged"), S("failed")}).contains(fields[2]));
    }
    EXPECT_EQ(run.OutLines(), QStringList({Applied("a.txt", "new.txt", "moved"),
                                           Applied("c.txt", "taken.txt", "failed"),
                                           Applied("keep.txt", "keep.txt", "unchanged")}));
    EXPECT_TRUE(run.err.startsWith(P("c.txt") + S(" -> ") + P("taken.txt") + S(" 변경 실패.\n")))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(kDone));

    const CliRun done = RunCli({S("keep.txt"), S("--suffix"), S("_2"), S("--apply")});
    EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
    EXPECT_EQ(done.err, kDone + u'\n');
    EXPECT_EQ(done.OutLines(), QStringList({Applied("keep.txt", "keep_2.txt", "moved")}));
}

TEST_F(CliStreamsTest, NulListRoundTripsAnyNameThroughAPipe) {
    // The last two sit at the edges of what is printed unescaped: '~' is, DEL is not.
    const QList<QByteArray> names{"tab\there", "line\nbreak", "not-utf8-\xFF", "back\\slash",
                                  " edge ",    "tilde~end",   "del\x7Fhere"};
    m_tree.MakeFolder(S("odd"));
    QList<QByteArray> paths;
    for (const QByteArray& name : names)
        paths << MakeRawFile("odd/" + name);
    std::sort(paths.begin(), paths.end());

    // Without --null every name is escaped: one row a line, two fields a row.
    const CliRun escaped = RunCli({S("--folders"), S("files"), S("odd")});
    EXPECT_EQ(escaped.exitCode, 0) << escaped.err.toStdString();
    const QString odd = P("odd/");
    for (const char* shown : {"tab\\there", "line\\nbreak", "not-utf8-\\xFF", "back\\\\slash",
                              "tilde~end", "del\\x7Fhere"})
        EXPECT_TRUE(escaped.OutLines().contains(odd + S(shown) + u'\t' + odd + S(shown)))
            << shown << "\n"
            << escaped.out.toStdString();
    EXPECT_EQ(escaped.OutLines().size(), names.size());

    // Each row of the first program is a path and its target, equal in a preview, so the
    // second one reads every path twice and, one path giving one row, adds it once.
    CliRun first;
    const CliRun second = RunPipe({S("-0"), S("--folders"), S("files"), S("odd")},
                                  {S("--null"), S("--paths-from"), S("-")}, first);
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    QList<QByteArray> expected;
    for (const QByteArray& path : paths)
        expected << path << path;
    std::sort(expected.begin(), expected.end());

    // Its own list: every path read became a row of the same bytes, path and target.
    QList<QByteArray> reread = NulFields(second.outBytes);
    std::sort(reread.begin(), reread.end());
    EXPECT_EQ(reread, expected);
}

// Lines are written in pieces of several letters at a time: a letter that must be escaped is
// escaped wherever it stands, at the start, in the middle or among the last letters of a path,
// and a plain path is written as it is, whatever its length.
TEST_F(CliStreamsTest, EscapesAreFoundAtEveryPlaceOfAPath) {
    struct Special {
        QByteArray bytes; // as the file system keeps it
        const char* shown;
    };
    const Special specials[] = {{"\t", "\\t"},     {"\\", "\\\\"},    {"\x7F", "\\x7F"},
                                {"\x1F", "\\x1F"}, {"\xFF", "\\xFF"}, {"\xC3\xA9", "\xC3\xA9"},
                                {"~", "~"},        {" ", " "}};
    constexpr int kLength = 17;
    m_tree.MakeFolder(S("e"));
    QStringList expected;
    for (const Special& special : specials)
        for (int at = 0; at < kLength; ++at) {
            QByteArray name(kLength, 'n');
            name.replace(at, 1, special.bytes);
            MakeRawFile("e/" + name);
            QByteArray shown(kLength, 'n');
            shown.replace(at, 1, special.shown);
            const QString line = P("e/") + QString::fromUtf8(shown);
            expected << line + u'\t' + line;
        }
    // Plain names of every length up to two pieces and more.
    for (int length = 1; length <= 2 * kLength; ++length) {
        MakeRawFile("e/" + QByteArray(length, 'p'));
        const QString line = P("e/") + QString(length, u'p');
        expected << line + u'\t' + line;
    }
    const CliRun run = RunCli({S("--folders"), S("files"), S("e")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList lines = run.OutLines();
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

TEST_F(CliStreamsTest, StandardInputListsTakeRelativeLinesFromTheWorkingFolder) {
    m_tree.WriteFile(S("a.txt"));
    m_tree.WriteFile(S("sub/b.txt"));
    m_tree.WriteFile(S("sub/c.txt"));

    const CliRun paths = RunCliWithInput({S("--paths-from"), S("-")},
                                         "a.txt\r\n  sub/b.txt\n" + P("sub/c.txt").toUtf8());
    EXPECT_EQ(paths.exitCode, 0) << paths.err.toStdString();
    EXPECT_EQ(paths.OutLines(), QStringList({Line("a.txt", "a.txt"), Line("sub/b.txt", "sub/b.txt"),
                                             Line("sub/c.txt", "sub/c.txt")}));

    const CliRun names = RunCliWithInput({S("sub"), S("--names-from"), S("-")}, "renamed\n");
    EXPECT_EQ(names.exitCode, 0) << names.err.toStdString();
    EXPECT_EQ(names.OutLines(), QStringList({Line("sub", "renamed")}));

    // With --null a name is taken verbatim, blanks and all.
    const CliRun verbatim =
        RunCliWithInput({S("sub/b.txt"), S("sub/c.txt"), S("--null"), S("--names-from"), S("-")},
                        QByteArray(" b \0c\n", 6));
    EXPECT_EQ(verbatim.exitCode, 0) << verbatim.err.toStdString();
    EXPECT_EQ(NulFields(verbatim.outBytes),
              (QList<QByteArray>{P("sub/b.txt").toUtf8(), P("sub/ b ").toUtf8(),
                                 P("sub/c.txt").toUtf8(), P("sub/c\n").toUtf8()}));

    const CliRun twice =
        RunCliWithInput({S("--paths-from"), S("-"), S("--names-from"), S("-")}, "a.txt\n");
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_TRUE(twice.err.startsWith(S("표준 입력(-)은 한 번만"))) << twice.err.toStdString();
}

TEST_F(CliStreamsTest, ListFilesThatAreNoRegularFilesAreRefusedWithoutWaiting) {
    m_tree.WriteFile(S("a.txt"), "a");
    ASSERT_EQ(mkfifo(QFile::encodeName(P("fifo")).constData(), 0600), 0);
    // A sparse file just past the size bound: refused by its size, never read.
    const QString huge = m_tree.WriteFile(S("huge.txt"));
    ASSERT_EQ(truncate(QFile::encodeName(huge).constData(), (qint64{1} << 30) + 1), 0);
    struct Case {
        const char* option;
        QString file;
        const char* message;
    };
    const Case cases[] = {
        {"--names-from", S("fifo"),
         "일반 파일이 아니어서 읽지 않았습니다 (not a regular file): fifo"},
        {"--paths-from", S("/dev/zero"),
         "일반 파일이 아니어서 읽지 않았습니다 (not a regular file): /dev/zero"},
        {"--paths-from", S("."), "일반 파일이 아니어서 읽지 않았습니다 (not a regular file): ."},
        {"--names-from", S("huge.txt"),
         "목록 파일이 1 GiB보다 커서 읽지 않았습니다 (list larger than 1 GiB): huge.txt"},
    };
    for (const Case& c : cases) {
        const CliRun run =
            RunCli({S("a.txt"), S("--prefix"), S("n"), S(c.option), c.file, S("--apply")});
        EXPECT_EQ(run.exitCode, 1) << c.option;
        EXPECT_EQ(run.err, S(c.message) + u'\n');
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    // No snapshot here: reading the named pipe's content would wait for a writer.
    EXPECT_TRUE(m_tree.Exists(S("a.txt")) && !m_tree.Exists(S("na.txt"))) << "nothing renamed";
}

TEST_F(CliStreamsTest, DoubleDashMakesEveryLaterArgumentAPath) {
    m_tree.WriteFile(S("x.txt"), "x");
    m_tree.WriteFile(S("--apply"), "a");
    m_tree.WriteFile(S("-0"), "z");
    const Snapshot before = m_tree.Snapshot();

    const CliRun run = RunCli({S("x.txt"), S("--prefix"), S("n"), S("--"), S("--apply"), S("-0")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The paths after "--" are one batch that came after the edit, so they keep their names.
    EXPECT_EQ(run.OutLines(),
              QStringList({Line("x.txt", "nx.txt"), Line("--apply", "--apply"), Line("-0", "-0")}));
    EXPECT_EQ(m_tree.Snapshot(), before) << "nothing was applied";
}

TEST_F(CliStreamsTest, PathsThatCannotBeReadAreNamedAndTheRunGoesOnToExitOne) {
    m_tree.WriteFile(S("a.txt"), "a");
    m_tree.WriteFile(S("b.txt"), "b");
    m_tree.WriteFile(S("list.txt"), "b.txt\ngone-too.txt\n");

    const CliRun run = RunCli({S("a.txt"), S("does-not-exist.txt"), S("--paths-from"),
                               S("list.txt"), S("--prefix"), S("p_"), S("--apply")});
    EXPECT_EQ(run.exitCode, 1);
    const QString reason = S(": 추가하지 못했습니다 (not added): No such file or directory");
    EXPECT_EQ(run.ErrLines(),
              QStringList({P("does-not-exist.txt") + reason, P("gone-too.txt") + reason, kDone}));
    EXPECT_EQ(run.OutLines(), QStringList({Applied("a.txt", "p_a.txt", "moved"),
                                           Applied("b.txt", "p_b.txt", "moved")}));
    EXPECT_TRUE(m_tree.Exists(S("p_a.txt")) && m_tree.Exists(S("p_b.txt")));
}

TEST_F(CliStreamsTest, ATreeDeeperThanThePathLimitExpandsCompletely) {
    const QStringList files = m_tree.MakeDeepTree(S("deep"), 200, 100);
    ASSERT_EQ(files.size(), 200);
    const CliRun run = RunCli({S("--folders"), S("files"), S("deep")});
    EXPECT_EQ(run.exitCode, 0) << run.err.left(500).toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    QStringList listed;
    for (const QString& line : run.OutLines())
        listed << line.section(u'\t', 0, 0);
    listed.sort();
    QStringList expected = files;
    expected.sort();
    EXPECT_EQ(listed, expected);
}

TEST_F(CliStreamsTest, EntriesThatCannotBeReadAreNamedEachAndTheOthersListed) {
    m_tree.WriteFile(S("tree/ok.txt"));
    m_tree.WriteFile(S("tree/locked/hidden.txt"));
    m_tree.WriteFile(S("tree/listable/one.txt"));
    ASSERT_EQ(chmod(QFile::encodeName(m_tree.Root()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(P("tree/locked")).constData(), 0), 0);
    // Its names can be listed, but nothing in it can be looked at.
    ASSERT_EQ(chmod(QFile::encodeName(P("tree/listable")).constData(), 0444), 0);

    // Permissions bind every user but the superuser: run as nobody where the tests are root.
    const CliRun run = RunCliModified({S("--folders"), S("files"), S("tree")}, [] {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
    });
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QString reason = S(": 추가하지 못했습니다 (not added): Permission denied");
    QStringList problems = run.ErrLines();
    problems.sort();
    EXPECT_EQ(problems,
              QStringList({P("tree/listable/one.txt") + reason, P("tree/locked") + reason}));
    EXPECT_EQ(run.OutLines(), QStringList({Line("tree/ok.txt", "tree/ok.txt")}));
}

TEST_F(CliStreamsTest, PathListsThatWouldReadBackAsOtherFilesAreNotSaved) {
    m_tree.WriteFile(S("victim.txt"), "v");
    m_tree.WriteFile(S("a.txt"), "a");
    MakeRawFile("a.txt ");
    MakeRawFile("x\nvictim.txt");
    m_tree.WriteFile(S("list.txt"), "old");
    struct Case {
        QString path;
        QString shown; // as the message names it
    };
    const Case cases[] = {{P("a.txt "), P("a.txt ")}, {P("x\nvictim.txt"), P("x\\nvictim.txt")}};
    for (const Case& c : cases) {
        const CliRun refused = RunCli({P("b-none"), c.path, S("--save-paths"), S("list.txt")});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains(S("b-none: 추가하지 못했습니다")))
            << "the missing path first";
        EXPECT_TRUE(refused.err.contains(S("1행의 경로는"))) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.endsWith(u'\n' + c.shown + u'\n')) << refused.err.toStdString();
        EXPECT_TRUE(refused.out.isEmpty());
        EXPECT_EQ(m_tree.ReadFile(S("list.txt")), "old");

        // A NUL-separated list has no such limit and names the same file when read back.
        const CliRun saved = RunCli({S("--null"), c.path, S("--save-paths"), S("nul.txt")});
        EXPECT_EQ(saved.exitCode, 0) << saved.err.toStdString();
        EXPECT_EQ(m_tree.ReadFile(S("nul.txt")), QFile::encodeName(c.path) + '\0');
        const CliRun read = RunCli({S("--null"), S("--paths-from"), S("nul.txt")});
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        EXPECT_EQ(read.outBytes,
                  QFile::encodeName(c.path) + '\0' + QFile::encodeName(c.path) + '\0');
    }
}

TEST_F(CliStreamsTest, AFailedSaveKeepsTheOldFile) {
    m_tree.WriteFile(S("a-file-with-a-long-enough-name.txt"));
    m_tree.WriteFile(S("names.txt"), "old names");
    m_tree.WriteFile(S("paths.txt"), "old paths");
    for (const char* option : {"--save-names", "--save-paths"}) {
        const QString file = S(option) == S("--save-names") ? S("names.txt") : S("paths.txt");
        const QByteArray old = m_tree.ReadFile(file);
        // Files may not grow past 32 bytes: the save runs out of room as on a full disk.
        const CliRun run =
            RunCliModified({S("a-file-with-a-long-enough-name.txt"), S(option), file}, [] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{32, 32};
                setrlimit(RLIMIT_FSIZE, &limit);
            });
        EXPECT_EQ(run.exitCode, 1) << option;
        EXPECT_EQ(run.err, S("파일을 저장하지 못했습니다: ") + file + u'\n');
        EXPECT_EQ(m_tree.ReadFile(file), old) << option;
    }
    // Only the two lists and the named file: no temporary file is left behind.
    EXPECT_EQ(m_tree.Snapshot().size(), 3u);
}

} // namespace
