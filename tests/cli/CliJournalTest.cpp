// SPDX-License-Identifier: GPL-3.0-or-later
// The journal from the command line: --apply writes it, --undo and --journals read it, also
// after the program was killed in the middle of a pass.
#include "CliFixture.h"
#include "rename/JournalFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <random>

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
    EXPECT_EQ(undo.err, S("이름 2개를 되돌렸습니다.\n"));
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

TEST_F(CliJournalTest, UndoAndJournalsStandAlone) {
    const std::vector<QStringList> lines = {
        {S("--undo"), S("a"), S("b")},        {S("a.txt"), S("--undo")},
        {S("--journals"), S("a.txt")},        {S("--undo"), S("--journals")},
        {S("--undo"), S("--prefix"), S("x")},
    };
    for (const QStringList& line : lines) {
        SCOPED_TRACE(line.join(u' ').toStdString());
        const CliRun run = RunCli(line);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(S("--undo and --journals take no other arguments")))
            << run.err.toStdString();
    }
}

// Waits until the journal of the running pass has its plan and about `records` records of
// completed moves, or until the program ends; true when it still runs.
bool WaitForRecords(QProcess& process, const QString& folder, qint64 records) {
    qint64 planEnd = -1;
    while (!process.waitForFinished(1)) {
        const QStringList journals = ListJournals(folder);
        if (journals.isEmpty())
            continue;
        QFile journal(journals.last());
        if (!journal.open(QIODevice::ReadOnly))
            continue;
        if (planEnd < 0) {
            const qsizetype at = journal.readAll().indexOf("\nplanned\n");
            if (at < 0)
                continue;
            planEnd = at + 9;
        }
        // "done N\n" takes at most 8 bytes for the numbers of this pass.
        if (journal.size() >= planEnd + records * 8)
            return true;
    }
    return false;
}

TEST_F(CliJournalTest, UndoAfterThePassIsKilledRestoresEveryNameAndContent) {
    constexpr int kFiles = 20000;
    std::random_device seed;
    const unsigned seedValue = seed();
    std::mt19937 random(seedValue);
    RecordProperty("seed", static_cast<int>(seedValue & 0x7FFFFFFF));
    std::uniform_int_distribution<qint64> killAfter(0, kFiles * 9 / 10);
    for (int round = 0; round < 3; ++round) {
        const qint64 records = killAfter(random);
        SCOPED_TRACE(::testing::Message() << "round " << round << ", seed " << seedValue
                                          << ", kill after about " << records << " records");
        TempTree tree;
        for (int i = 0; i < kFiles; ++i) {
            QFile file(tree.Path(QStringLiteral("f%1.dat").arg(i)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("content of ") + QByteArray::number(i * 7919));
        }
        const Snapshot before = tree.Snapshot();
        m_stateHome = m_state.path() + QStringLiteral("/r%1").arg(round);

        QProcess pass;
        pass.setProgram(m_program);
        pass.setArguments(
            {S("--folders"), S("files"), tree.Root(), S("--prefix"), S("x_"), S("--apply")});
        pass.setWorkingDirectory(m_tree.Root());
        pass.setStandardInputFile(QProcess::nullDevice());
        pass.setStandardOutputFile(QProcess::nullDevice());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(S("XDG_STATE_HOME"), m_stateHome);
        pass.setProcessEnvironment(environment);
        pass.start();
        ASSERT_TRUE(pass.waitForStarted());
        if (WaitForRecords(pass, Folder(), records))
            ::kill(static_cast<pid_t>(pass.processId()), SIGKILL);
        ASSERT_TRUE(pass.waitForFinished(300000));

        const CliRun undo = RunCli({S("--undo")});
        EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
        EXPECT_EQ(tree.Snapshot(), before);
    }
}

} // namespace
