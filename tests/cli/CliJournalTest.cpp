// SPDX-License-Identifier: GPL-3.0-or-later
// The journal from the command line: --apply writes it, --undo and --journals read it, also
// after the program was killed in the middle of a pass.
#include "CliFixture.h"
#include "platform/PathCodec.h"
#include "rename/JournalFolder.h"
#include "rename/JournalReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kRefusal = S("변경 기록을 쓸 수 없어 아무 파일도 바꾸지 않았습니다.\n");

class CliJournalTest : public CliFixture {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        ASSERT_TRUE(m_state.isValid());
        m_stateHome = m_state.path();
    }
    QString Folder() const { return m_stateHome + S("/brevolium/journal"); }
    // The first journal of the folder (the pass) says which undo undid it.
    bool PassIsMarkedUndone() const {
        const QStringList journals = ListJournals(Folder());
        JournalContents pass;
        QString error;
        return !journals.isEmpty() && ReadJournal(journals.first(), pass, error, false) &&
               !pass.undoneBy.isEmpty();
    }
    // The program run in another folder of the tree.
    CliRun RunIn(const QString& folder, const QStringList& arguments) const {
        QProcess process;
        Prepare(process, arguments);
        process.setWorkingDirectory(folder);
        process.setStandardInputFile(QProcess::nullDevice());
        process.start();
        return Finish(process);
    }

    void RunCrashRounds(int files, int fileSize, const QString& target, qint64 recordBytes);

    QTemporaryDir m_state;
};

TEST_F(CliJournalTest, ApplyWritesAJournalThatUndoAndJournalsRead) {
    m_tree.WriteFile(S("a.txt"), "a");
    m_tree.WriteFile(S("b c.txt"), "b");
    const Snapshot before = m_tree.Snapshot();
    ASSERT_EQ(RunCli({S("a.txt"), S("b c.txt"), S("--prefix"), S("n_"), S("--apply")}).exitCode, 0);
    const Snapshot applied = m_tree.Snapshot();
    ASSERT_EQ(applied, (Snapshot{{S("n_a.txt"), "a"}, {S("n_b c.txt"), "b"}}));
    const QStringList first = ListJournals(Folder());
    ASSERT_EQ(first.size(), 1);

    CliRun list = RunCli({S("--journals")});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    ASSERT_EQ(list.OutLines().size(), 1);
    QStringList fields = list.OutLines()[0].split(u'\t');
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[1], S("2/2"));
    EXPECT_EQ(fields[2], m_tree.Root());
    EXPECT_EQ(fields[3], S("끝남 (finished)"));
    EXPECT_EQ(fields[4], first[0]);

    const CliRun undo = RunCli({S("--undo")});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
    EXPECT_EQ(undo.err, S("이름 2개를 되돌렸습니다.\n변경 기록 (journal): ") + first[0] + u'\n');
    // Its rows as a pass prints them: where each entry was, where it is now, what happened.
    EXPECT_EQ(undo.OutLines(), (QStringList{Applied("n_b c.txt", "b c.txt", "moved"),
                                            Applied("n_a.txt", "a.txt", "moved")}));
    EXPECT_EQ(m_tree.Snapshot(), before);

    list = RunCli({S("--journals")});
    ASSERT_EQ(list.OutLines().size(), 2);
    EXPECT_EQ(list.OutLines()[0].split(u'\t')[3], S("끝남 (finished), 되돌림 (undone)"));
    EXPECT_EQ(list.OutLines()[1].split(u'\t')[3], S("끝남 (finished), 되돌리기 (an undo)"));

    // The undo was a pass of its own: undoing it redoes the renaming.
    EXPECT_EQ(RunCli({S("--undo")}).exitCode, 0);
    EXPECT_EQ(m_tree.Snapshot(), applied);
    // A journal named on the line: the first pass, undone once more.
    const CliRun named = RunCli({S("--undo"), first[0]});
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), before);
}

// An undo prints its rows as the pass it undoes printed them, each field escaped the same way,
// with where each entry was and where it is now swapped: names with a TAB, a line break, a
// backslash, a byte that is not UTF-8 and Korean among plain ones.
TEST_F(CliJournalTest, UndoPrintsEveryRowAsThePassPrintedItTheOtherWayRound) {
    const QStringList names = {S("tab\there"),
                               S("line\nbreak"),
                               S("back\\slash"),
                               DecodeFileName(QByteArrayView("caf\xe9")),
                               S("한글 이름.txt"),
                               S("a plain name of more than sixteen bytes"),
                               S("p")};
    for (const QString& name : names)
        m_tree.WriteFile(name, name.toUtf8());
    const Snapshot before = m_tree.Snapshot();
    // The folder's files, so that each name reaches the program as the bytes it has on disk.
    const CliRun pass =
        RunCli({S("--folders"), S("files"), m_tree.Root(), S("--prefix"), S("n_"), S("--apply")});
    ASSERT_EQ(pass.exitCode, 0) << pass.err.toStdString();
    ASSERT_EQ(pass.OutLines().size(), names.size());
    QStringList swapped;
    for (const QString& line : pass.OutLines()) {
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        swapped << fields[1] + u'\t' + fields[0] + u'\t' + fields[2];
    }
    EXPECT_TRUE(swapped.join(u'\n').contains(S("\\xE9"))) << "the byte is printed escaped";

    const CliRun undo = RunCli({S("--undo")});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
    QStringList undone = undo.OutLines();
    undone.sort();
    swapped.sort();
    EXPECT_EQ(undone, swapped);
    EXPECT_TRUE(undo.outBytes.endsWith('\n'));
    EXPECT_EQ(m_tree.Snapshot(), before);
}

TEST_F(CliJournalTest, JournalThatCannotBeWrittenRefusesThePassUnlessNoJournalIsAsked) {
    m_tree.WriteFile(S("a.txt"), "a");
    const Snapshot before = m_tree.Snapshot();
    QTemporaryDir other;
    m_stateHome = other.path() + S("/a-file");
    QFile(m_stateHome).open(QIODevice::WriteOnly);

    const CliRun refused = RunCli({S("a.txt"), S("--prefix"), S("n_"), S("--apply")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith(kRefusal + m_stateHome + S("/brevolium/journal")))
        << refused.err.toStdString();
    EXPECT_EQ(refused.OutLines(), QStringList{Line("a.txt", "n_a.txt")})
        << "a refused pass lists the rows as a preview does";
    EXPECT_EQ(m_tree.Snapshot(), before);

    const CliRun forced =
        RunCli({S("a.txt"), S("--prefix"), S("n_"), S("--no-journal"), S("--apply")});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("n_a.txt"), "a"}}));

    // Without a journal there is nothing to undo.
    m_stateHome = m_state.path();
    const CliRun undo = RunCli({S("--undo")});
    EXPECT_EQ(undo.exitCode, 1);
    EXPECT_TRUE(undo.err.startsWith(S("되돌릴 변경 기록이 없습니다."))) << undo.err.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("n_a.txt"), "a"}}));
}

TEST_F(CliJournalTest, UndoTypedInAFolderUndoesOnlyTheLatestPassThatMovedSomethingThere) {
    m_tree.WriteFile(S("t1/a"), "a");
    m_tree.WriteFile(S("t1/deep/b"), "b");
    m_tree.WriteFile(S("t2/c"), "c");
    ASSERT_EQ(RunCli({P("t1/a"), S("--prefix"), S("x_"), S("--apply")}).exitCode, 0);
    ASSERT_EQ(RunCli({P("t1/deep/b"), P("t2/c"), S("--prefix"), S("y_"), S("--apply")}).exitCode,
              0);
    const QStringList journals = ListJournals(Folder());
    ASSERT_EQ(journals.size(), 2);
    m_tree.MakeFolder(S("t3"));
    const Snapshot applied = m_tree.Snapshot();

    // Typed elsewhere: nothing moves, the latest pass is named with the command that undoes it.
    const CliRun elsewhere = RunIn(P("t3"), {S("--undo")});
    EXPECT_EQ(elsewhere.exitCode, 1);
    EXPECT_TRUE(elsewhere.err.startsWith(S("이 폴더에서 되돌릴 변경이 없습니다 (no pass moved "
                                           "anything in ") +
                                         P("t3") + S(")\n마지막 변경 (the latest pass): ")))
        << elsewhere.err.toStdString();
    EXPECT_TRUE(elsewhere.err.contains(S(", ") + m_tree.Root() + S(", 이름 2/2개\n")))
        << elsewhere.err.toStdString();
    EXPECT_TRUE(elsewhere.err.endsWith(S("brevolium-cli --undo '") + journals[1] + S("'\n")))
        << elsewhere.err.toStdString();
    EXPECT_TRUE(elsewhere.out.isEmpty());
    EXPECT_EQ(m_tree.Snapshot(), applied);

    // In t2, below the second pass's folder, one of whose files started there: that pass.
    const CliRun inT2 = RunIn(P("t2"), {S("--undo")});
    EXPECT_EQ(inT2.exitCode, 0) << inT2.err.toStdString();
    EXPECT_TRUE(m_tree.Exists(S("t1/deep/b")) && m_tree.Exists(S("t2/c")));
    EXPECT_TRUE(m_tree.Exists(S("t1/x_a"))) << "the first pass is left alone";
    // In t1/deep the latest pass that moved something there is now the undo just made.
    ASSERT_EQ(RunIn(P("t1/deep"), {S("--undo")}).exitCode, 0);
    EXPECT_EQ(m_tree.Snapshot(), applied);
}

TEST_F(CliJournalTest, PassWhoseJournalCouldNotRecordEveryMoveEndsAsAFailure) {
    constexpr int kFiles = 2000;
    for (int i = 0; i < kFiles; ++i)
        m_tree.WriteFile(QStringLiteral("files/a-rather-long-file-name-%1.dat").arg(i), "x");
    // The plan fits below the limit on the journal's size, the records of the moves do not.
    ASSERT_EQ(RunCli({S("--folders"), S("files"), P("files"), S("--prefix"), S("p_"),
                      S("--no-journal"), S("--apply")})
                  .exitCode,
              0);
    QDir().mkpath(Folder());
    const CliRun measured =
        RunCli({S("--folders"), S("files"), P("files"), S("--prefix"), S("q_"), S("--apply")});
    ASSERT_EQ(measured.exitCode, 0);
    QFile written(ListJournals(Folder()).last());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const qint64 planSize = written.readAll().indexOf("\ndone ") + 1;
    // Its paths are two bytes longer each; 4000 bytes are left for records of 2000 moves.
    const rlim_t limit = static_cast<rlim_t>(planSize + 4 * kFiles + 4000);
    const CliRun run = RunCliModified(
        {S("--folders"), S("files"), P("files"), S("--prefix"), S("r_"), S("--apply")}, [limit] {
            ::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit size = {limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &size);
        });
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains(S("변경 기록을 끝까지 쓰지 못했습니다 (the journal is incomplete)")))
        << run.err.toStdString();
    EXPECT_EQ(m_tree.Snapshot().count(
                  P("files/r_q_p_a-rather-long-file-name-0.dat").mid(m_tree.Root().size() + 1)),
              1u)
        << "the moves went on";
    // The undo finds the moves on disk all the same.
    EXPECT_EQ(RunCli({S("--undo")}).exitCode, 0);
    EXPECT_TRUE(m_tree.Exists(S("files/q_p_a-rather-long-file-name-0.dat")));
}

TEST_F(CliJournalTest, UndoAndJournalsStandAlone) {
    const std::vector<QStringList> lines = {
        {S("--undo"), S("a"), S("b")},        {S("a.txt"), S("--undo")},
        {S("--journals"), S("a.txt")},        {S("--undo"), S("--journals")},
        {S("--undo"), S("--prefix"), S("x")}, {S("--make-folders"), S("--undo")},
    };
    for (const QStringList& line : lines) {
        SCOPED_TRACE(line.join(u' ').toStdString());
        const CliRun run = RunCli(line);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(S("--undo and --journals take no other arguments")))
            << run.err.toStdString();
    }
}

// Output that never reached its reader (a full disk here) is a failure of the run, whatever
// the run did: the list of a preview or a pass, the rows of an undo, the journals listed.
TEST_F(CliJournalTest, OutputThatCannotBeWrittenFailsTheRun) {
    m_tree.WriteFile(S("a.txt"), "a");
    const auto toFullDisk = [] {
        const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (full < 0 || dup2(full, STDOUT_FILENO) < 0)
            _exit(99);
    };
    struct Case {
        QStringList line;
        Snapshot after;
    };
    const Case cases[] = {
        {{S("a.txt"), S("--prefix"), S("n_")}, {{S("a.txt"), "a"}}},
        {{S("a.txt"), S("--prefix"), S("n_"), S("--apply")}, {{S("n_a.txt"), "a"}}},
        {{S("--journals")}, {{S("n_a.txt"), "a"}}},
        {{S("--undo")}, {{S("a.txt"), "a"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.join(u' ').toStdString());
        const CliRun run = RunCliModified(c.line, toFullDisk);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(S("목록을 출력하지 못했습니다 (could not write the list)\n")))
            << run.err.toStdString();
        EXPECT_EQ(m_tree.Snapshot(), c.after) << "the work itself was done";
    }
}

// --make-folders: the preview names the folders, the pass makes them, the undo removes those
// that are empty again and names the one it keeps.
TEST_F(CliJournalTest, MakeFoldersAreNamedMadeAndRemovedByTheUndo) {
    m_tree.WriteFile(S("a.txt"), "a");
    m_tree.WriteFile(S("b.txt"), "b");
    const Snapshot before = m_tree.Snapshot();
    const QStringList line = {S("a.txt"), S("b.txt"), S("--prefix"), S("2024/05/")};

    const CliRun without = RunCli(line);
    EXPECT_EQ(without.exitCode, 1);
    EXPECT_TRUE(without.err.contains(S("대상 폴더가 없습니다."))) << without.err.toStdString();
    const CliRun preview = RunCli(line + QStringList{S("--make-folders")});
    EXPECT_EQ(preview.exitCode, 0) << preview.err.toStdString();
    EXPECT_EQ(preview.ErrLines(),
              (QStringList{S("만들 폴더: ") + P("2024"), S("만들 폴더: ") + P("2024/05")}));
    EXPECT_EQ(m_tree.Snapshot(), before);

    const CliRun pass = RunCli(QStringList{S("--make-folders")} + line + QStringList{S("--apply")});
    EXPECT_EQ(pass.exitCode, 0) << pass.err.toStdString();
    EXPECT_EQ(pass.ErrLines(),
              (QStringList{S("만든 폴더: ") + P("2024"), S("만든 폴더: ") + P("2024/05"),
                           S("파일 이름을 변경하였습니다."), S("새 폴더 2개를 만들었습니다.")}));
    EXPECT_EQ(m_tree.ReadFile(S("2024/05/b.txt")), QByteArray("b"));

    m_tree.WriteFile(S("2024/mine.txt"), "m");
    const CliRun undo = RunCli({S("--undo")});
    EXPECT_EQ(undo.exitCode, 1) << "a folder kept is something the undo could not do";
    EXPECT_TRUE(undo.err.contains(P("2024") + S(": 변경 때 만든 폴더에 다른 항목이 있어")))
        << undo.err.toStdString();
    EXPECT_EQ(undo.OutLines().size(), 2);
    Snapshot expected = before;
    expected[S("2024")] = "<dir>";
    expected[S("2024/mine.txt")] = "m";
    EXPECT_EQ(m_tree.Snapshot(), expected);
}

// Waits until a journal beyond the first `known` ones has its plan and `bytes` of records after
// it, or until the program ends; true when it still runs. The journal, once there, stays open and
// only what it gained is read: listing the folder and reading the whole file every millisecond
// would take the CPU from the program being timed.
bool WaitForRecords(QProcess& process, const QString& folder, qsizetype known, qint64 bytes) {
    QFile journal;
    QByteArray head; // the journal's bytes up to its plan's end, while that is not found
    qint64 planEnd = -1;
    while (!process.waitForFinished(1)) {
        if (!journal.isOpen()) {
            const QStringList journals = ListJournals(folder);
            if (journals.size() <= known)
                continue;
            journal.setFileName(journals.last());
            if (!journal.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                continue;
        }
        if (planEnd < 0) {
            head += journal.readAll();
            const qsizetype at = head.indexOf("\nplanned ");
            const qsizetype lineEnd = at < 0 ? -1 : head.indexOf('\n', at + 1);
            if (lineEnd < 0)
                continue;
            planEnd = lineEnd + 1;
            head.clear();
        }
        if (journal.size() >= planEnd + bytes)
            return true;
    }
    return false;
}

// How a run of RunAndKill ended: killed, or on its own with its exit code and messages.
struct KilledRun {
    bool killed = false;
    int exitCode = -1;
    QString err;
};

// Runs the program in `folder` and kills it once its journal holds `bytes` of records after its
// plan; a run that ends first is left to end.
KilledRun RunAndKill(const QString& program, const QStringList& arguments, const QString& folder,
                     const QString& stateHome, const QString& journals, qint64 bytes) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(S("XDG_STATE_HOME"), stateHome);
    process.setProcessEnvironment(environment);
    const qsizetype known = ListJournals(journals).size();
    process.start();
    EXPECT_TRUE(process.waitForStarted());
    KilledRun run;
    run.killed = WaitForRecords(process, journals, known, bytes);
    if (run.killed)
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    if (process.state() != QProcess::NotRunning) {
        EXPECT_TRUE(process.waitForFinished(300000));
    }
    if (!run.killed) {
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.err = QString::fromUtf8(process.readAllStandardError());
    }
    return run;
}

// The entries that differ between two snapshots, a few of them named: a whole tree of 20,000
// files printed would bury the failure.
std::string Differences(const Snapshot& got, const Snapshot& expected) {
    std::string text;
    int count = 0;
    for (const auto& [path, content] : got) {
        const auto found = expected.find(path);
        if (found != expected.end() && found->second == content)
            continue;
        if (++count <= 5)
            text += " extra or changed: " + path.toStdString();
    }
    for (const auto& [path, content] : expected)
        if (got.find(path) == got.end() && ++count <= 10)
            text += " missing: " + path.toStdString();
    return count == 0 ? std::string() : std::to_string(count) + " differences:" + text;
}

// Rounds of a pass killed at a random point, then its undo killed at a random point, then an
// undo that must finish the job: every name and every content as before the pass, each round.
// `target` (not empty): every file is moved into that folder, on another file system.
void CliJournalTest::RunCrashRounds(int files, int fileSize, const QString& target,
                                    qint64 recordBytes) {
    // BREVOLIUM_CRASH_SEED replays a failed run.
    const unsigned seedValue = qEnvironmentVariableIsSet("BREVOLIUM_CRASH_SEED")
                                   ? qEnvironmentVariable("BREVOLIUM_CRASH_SEED").toUInt()
                                   : std::random_device()();
    std::mt19937 random(seedValue);
    RecordProperty("seed", static_cast<int>(seedValue & 0x7FFFFFFF));
    std::printf("crash test seed %u\n", seedValue);
    std::uniform_int_distribution<qint64> killAfter(0, files * recordBytes * 9 / 10);
    for (int round = 0; round < 3; ++round) {
        const qint64 passBytes = killAfter(random);
        const qint64 undoBytes = killAfter(random) * (round + 1) / 4;
        SCOPED_TRACE(::testing::Message()
                     << "round " << round << ", seed " << seedValue << ", pass killed after "
                     << passBytes << " bytes of records, its undo after " << undoBytes);
        TempTree tree;
        const QByteArray filler(fileSize, 'f');
        for (int i = 0; i < files; ++i) {
            QFile file(tree.Path(QStringLiteral("f%1.dat").arg(i)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("content of ") + QByteArray::number(i * 7919) + filler);
        }
        const Snapshot before = tree.Snapshot();
        m_stateHome = m_state.path() + QStringLiteral("/r%1").arg(round);
        QStringList pass = {S("--folders"), S("files"), tree.Root(), S("--prefix"), S("x_")};
        if (!target.isEmpty())
            pass << S("--unify") << target;
        const KilledRun applied = RunAndKill(m_program, pass << S("--apply"), tree.Root(),
                                             m_stateHome, Folder(), passBytes);
        EXPECT_TRUE(applied.killed || applied.exitCode == 0)
            << applied.err.left(2000).toStdString();
        // An undo that ran to its end leaves nothing to finish (another would redo the pass).
        const KilledRun undone =
            RunAndKill(m_program, {S("--undo")}, tree.Root(), m_stateHome, Folder(), undoBytes);
        // The kill may come after the undo's last move and its marks (the journal grows to the
        // bytes waited for with its last group of records): the pass is then undone already.
        if (undone.killed && !PassIsMarkedUndone()) {
            const CliRun undo = RunIn(tree.Root(), {S("--undo")});
            EXPECT_EQ(undo.exitCode, 0) << undo.err.left(2000).toStdString();
        } else {
            EXPECT_EQ(undone.exitCode, 0) << undone.err.left(2000).toStdString();
        }
        EXPECT_EQ(Differences(tree.Snapshot(), before), std::string());
        if (!target.isEmpty()) {
            EXPECT_TRUE(QDir(target)
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                            .isEmpty())
                << "nothing is left on the other file system, no partial copy either";
        }
        // Nothing is left unfinished: the pass is undone, an interrupted undo was continued.
        const CliRun listed = RunIn(tree.Root(), {S("--journals")});
        for (const QString& line : listed.OutLines())
            EXPECT_TRUE(!line.contains(S("(unfinished)")) || line.contains(S("(undone)")) ||
                        line.contains(S("(continued)")))
                << line.toStdString();
    }
}

TEST_F(CliJournalTest, UndoAfterThePassIsKilledRestoresEveryNameAndContent) {
    // "done N\n" takes at most 8 bytes for the numbers of these passes.
    RunCrashRounds(20000, 0, QString(), 8);
}

// A file system of the test's own for the moves across file systems: a tmpfs mounted on a
// temporary folder when the test may mount one (as root), otherwise a folder under /dev/shm.
class OtherFileSystem {
public:
    OtherFileSystem() {
        if (geteuid() == 0 && m_mountPoint.isValid() &&
            mount("tmpfs", QFile::encodeName(m_mountPoint.path()).constData(), "tmpfs",
                  MS_NOSUID | MS_NODEV, "size=64m,mode=0700") == 0) {
            m_mounted = true;
            m_root = m_mountPoint.path();
            m_where = "a tmpfs mounted by the test";
        } else {
            m_refusal = geteuid() == 0 ? std::string("mounting a tmpfs was refused (") +
                                             std::strerror(errno) + ")"
                                       : std::string("not root, so no tmpfs of its own");
            m_shm = std::make_unique<TempTree>(QStringLiteral("/dev/shm"));
            if (m_shm->IsValid())
                m_root = m_shm->Root();
            m_where = "/dev/shm";
        }
    }
    ~OtherFileSystem() {
        if (m_mounted)
            umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
    }
    OtherFileSystem(const OtherFileSystem&) = delete;
    OtherFileSystem& operator=(const OtherFileSystem&) = delete;

    // Empty, with Reason() saying why, when neither is another file system than TMPDIR's.
    QString Root() const {
        TempTree local;
        struct stat a {};
        struct stat b {};
        if (m_root.isEmpty() || stat(QFile::encodeName(m_root).constData(), &a) != 0 ||
            stat(QFile::encodeName(local.Root()).constData(), &b) != 0 || a.st_dev == b.st_dev)
            return QString();
        return m_root;
    }
    std::string Reason() const {
        return m_refusal + "; " + m_where + " is missing or on the temporary folder's file system";
    }
    std::string Where() const { return m_where; }

private:
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
    std::unique_ptr<TempTree> m_shm;
    QString m_root;
    std::string m_where;
    std::string m_refusal;
};

// The same with every file copied to another file system: kills before, during and after each
// copy, its naming and the removal of its source.
TEST_F(CliJournalTest, UndoAfterAPassAcrossFileSystemsIsKilledRestoresEveryNameAndContent) {
    const OtherFileSystem other;
    const QString target = other.Root();
    if (target.isEmpty())
        GTEST_SKIP() << "the moves across file systems are not tried: " << other.Reason();
    std::printf("moves across file systems to %s\n", other.Where().c_str());
    // Each move writes its copy, copied and hide records and a done record: about 300 bytes.
    RunCrashRounds(60, 256 * 1024, target, 300);
}

} // namespace
