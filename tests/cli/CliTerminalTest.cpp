// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli before a person at a terminal: progress on standard error and colours on
// standard output, each only when that stream is a terminal. The terminal is a
// pseudo-terminal the test reads.
#include "CliFixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a run on the pseudo-terminal wrote there, and what it wrote on standard output when
// that was a file instead.
struct TerminalRun {
    int exitCode = -1;
    QByteArray terminal;
    QByteArray out;
    qint64 milliseconds = 0;
};

const QByteArray kClearLine = "\r\x1b[K";

class CliTerminalTest : public CliFixture {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        m_stateHome = m_tree.Path(S(".state"));
    }

    // Runs the program in the tree's root with standard error (and standard output when
    // outToTerminal) on a new pseudo-terminal; the environment gets `variables` (NAME=value).
    TerminalRun RunOnTerminal(const QStringList& arguments, bool outToTerminal,
                              const QStringList& variables = {}, bool inFromTerminal = true) const {
        TerminalRun run;
        // Everything the child needs is made before fork: after it only exec-safe calls.
        std::vector<QByteArray> argumentBytes{m_program.toUtf8()};
        for (const QString& argument : arguments)
            argumentBytes.push_back(argument.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& bytes : argumentBytes)
            argv.push_back(bytes.data());
        argv.push_back(nullptr);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(S("NO_COLOR"));
        environment.insert(S("TERM"), S("xterm"));
        environment.insert(S("XDG_STATE_HOME"), m_stateHome);
        for (const QString& variable : variables)
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        std::vector<QByteArray> environmentBytes;
        for (const QString& entry : environment.toStringList())
            environmentBytes.push_back(entry.toUtf8());
        std::vector<char*> envp;
        for (QByteArray& bytes : environmentBytes)
            envp.push_back(bytes.data());
        envp.push_back(nullptr);
        const QByteArray root = m_tree.Root().toUtf8();
        const QByteArray outFile = m_tree.Path(S(".out")).toUtf8();

        int master = -1;
        int slave = -1;
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
            return run;
        }
        QElapsedTimer timer;
        timer.start();
        const pid_t child = fork();
        if (child == 0) {
            // The terminal becomes the program's controlling terminal, its /dev/tty.
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            dup2(inFromTerminal ? slave : open("/dev/null", O_RDONLY), STDIN_FILENO);
            dup2(slave, STDERR_FILENO);
            if (outToTerminal)
                dup2(slave, STDOUT_FILENO);
            else
                dup2(open(outFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
            close(master);
            if (chdir(root.constData()) != 0)
                _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(slave);
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got > 0)
                run.terminal.append(buffer, got);
            else if (got < 0 && errno == EINTR)
                continue;
            else
                break; // EIO once the program and its terminal are gone
        }
        close(master);
        int status = 0;
        waitpid(child, &status, 0);
        run.milliseconds = timer.elapsed();
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (!outToTerminal)
            run.out = m_tree.ReadFile(S(".out"));
        return run;
    }

    // The progress lines drawn: each starts by going back and clearing the line.
    static QList<QByteArray> Draws(const QByteArray& terminal, const QByteArray& label) {
        QList<QByteArray> draws;
        for (qsizetype at = terminal.indexOf(kClearLine + label); at >= 0;
             at = terminal.indexOf(kClearLine + label, at + 1)) {
            const qsizetype start = at + kClearLine.size();
            draws << terminal.mid(start, terminal.indexOf('\r', start) - start);
        }
        return draws;
    }

    // The folder "many" with `count` files.
    void MakeManyFiles(int count) {
        for (int i = 0; i < count; ++i)
            m_tree.WriteFile(S("many/%1.txt").arg(i));
    }
};

TEST_F(CliTerminalTest, LongPassesAndUndosShowTheirProgressOnATerminalOnly) {
    constexpr int kFiles = 12000;
    constexpr int kFirstDrawMs = 50;
    MakeManyFiles(kFiles);

    // Not a terminal: standard error holds the messages alone, however long the work.
    const CliRun piped = RunCli({S("--folders"), S("files"), S("many"), S("--prefix"), S("x"),
                                 S("--apply"), S("--print"), S("paths")});
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_EQ(piped.err, kDone + u'\n');

    struct Case {
        QStringList arguments;
        QByteArray label;
    };
    const Case cases[] = {
        {{S("--undo")}, QByteArray("되돌리는 중: ")},
        {{S("--no-journal"), S("--folders"), S("files"), S("many"), S("--prefix"), S("y"),
          S("--apply")},
         QByteArray("바꾸는 중: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.constData());
        // A fast machine ends this work within the usual half second: the first drawing is
        // asked for sooner.
        const TerminalRun run = RunOnTerminal(
            c.arguments, false, {S("BREVOLIUM_PROGRESS_AFTER_MS=%1").arg(kFirstDrawMs)});
        EXPECT_EQ(run.exitCode, 0) << run.terminal.constData();
        const QList<QByteArray> draws = Draws(run.terminal, c.label);
        ASSERT_FALSE(draws.isEmpty()) << run.milliseconds << " ms: " << run.terminal.constData();
        // "n / total", n growing.
        static const QRegularExpression count(S("^(\\d+) / (\\d+)$"));
        qint64 last = -1;
        for (const QByteArray& draw : draws) {
            const auto match = count.match(QString::fromUtf8(draw.mid(c.label.size())));
            ASSERT_TRUE(match.hasMatch()) << draw.constData();
            EXPECT_EQ(match.captured(2).toInt(), kFiles);
            EXPECT_GE(match.captured(1).toLongLong(), last);
            last = match.captured(1).toLongLong();
        }
        // At most ten a second, none before the first drawing's time.
        EXPECT_LE(draws.size(), (run.milliseconds - kFirstDrawMs) / 100 + 1) << run.milliseconds;
        // Cleared at the end: after the last drawing, the line is cleared before the message.
        const qsizetype lastDraw = run.terminal.lastIndexOf(kClearLine + c.label);
        const qsizetype cleared = run.terminal.indexOf(kClearLine, lastDraw + 1);
        EXPECT_GT(cleared, lastDraw);
        EXPECT_FALSE(run.terminal.mid(cleared).contains(c.label));
        // Standard output, a file here, holds the list alone.
        EXPECT_FALSE(run.out.contains('\r'));
        EXPECT_FALSE(run.out.contains('\x1b'));
    }
    EXPECT_TRUE(m_tree.Exists(S("many/y0.txt")));
}

TEST_F(CliTerminalTest, ColoursShowWhatChangesAndWhatCannotMove) {
    m_tree.WriteFile(S("a.txt"));
    m_tree.WriteFile(S("b.txt"));
    m_tree.WriteFile(S("xb.txt"), "taken");
    const QStringList preview{S("a.txt"), S("b.txt"), S("--prefix"), S("x")};
    const QByteArray a = P("a.txt").toUtf8();
    const QByteArray b = P("b.txt").toUtf8();
    const QByteArray root = m_tree.Root().toUtf8();
    // The pseudo-terminal ends lines with CR LF.
    const QByteArray coloured = a + "\t" + root + "/\x1b[1;32mx\x1b[0ma.txt\r\n\x1b[31m" + b +
                                "\t" + root + "/\x1b[1mx\x1b[22mb.txt\x1b[0m\r\n";
    const QByteArray plain = a + "\t" + root + "/xa.txt\r\n" + b + "\t" + root + "/xb.txt\r\n";

    struct Case {
        const char* label;
        QStringList arguments;
        QStringList variables;
        bool colours;
    };
    const Case cases[] = {
        {"Terminal", preview, {}, true},
        {"NoColor", preview, {S("NO_COLOR=1")}, false},
        {"EmptyNoColor", preview, {S("NO_COLOR=")}, true},
        {"DumbTerminal", preview, {S("TERM=dumb")}, false},
        {"Never", QStringList(preview) << S("--color=never"), {}, false},
        {"AlwaysDespiteNoColor",
         QStringList(preview) << S("--color") << S("always"),
         {S("NO_COLOR=1")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const TerminalRun run = RunOnTerminal(c.arguments, true, c.variables);
        EXPECT_EQ(run.exitCode, 1) << "xb.txt is taken";
        EXPECT_TRUE(run.terminal.startsWith(c.colours ? coloured : plain))
            << run.terminal.toStdString();
    }

    // Not a terminal: colours only when asked for, and never in a NUL-separated list.
    EXPECT_EQ(RunCli(preview).outBytes, QByteArray(plain).replace("\r\n", "\n"));
    EXPECT_EQ(RunCli(QStringList(preview) << S("--color=always")).outBytes,
              QByteArray(coloured).replace("\r\n", "\n"));
    EXPECT_EQ(RunCli(QStringList(preview) << S("--color=always") << S("-0")).outBytes,
              a + '\0' + root + "/xa.txt" + '\0' + b + '\0' + root + "/xb.txt" + '\0');
    // After a pass, the row that failed is the red one.
    const CliRun applied = RunCli(QStringList(preview) << S("--apply") << S("--color=always"));
    EXPECT_EQ(applied.outBytes, a + "\t" + root + "/\x1b[1;32mx\x1b[0ma.txt\tmoved\n\x1b[31m" + b +
                                    "\t" + root + "/\x1b[1mx\x1b[22mb.txt\tfailed\x1b[0m\n");
}

// Standard input and output carry lists; the editor gets the terminal all the same.
TEST_F(CliTerminalTest, TheEditorGetsTheTerminalWhenTheListsArePiped) {
    m_tree.WriteFile(S("a.txt"));
    m_tree.MakeFolder(S("tmp"));
    const TerminalRun run =
        RunOnTerminal({S("a.txt"), S("--edit")}, false,
                      {S("EDITOR=test -t 0 && test -t 1 && echo drawn && sed -i s/a/T/"),
                       S("TMPDIR=") + m_tree.Path(S("tmp"))},
                      false);
    EXPECT_EQ(run.exitCode, 0) << run.terminal.constData();
    EXPECT_TRUE(run.terminal.contains("drawn")) << run.terminal.constData();
    EXPECT_EQ(run.out, (Line("a.txt", "T.txt") + u'\n').toUtf8());
}

TEST_F(CliTerminalTest, AnUnknownColourWordIsAUsageError) {
    const CliRun run = RunCli({S("--color=sometimes")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.ErrLines(),
              QStringList({S("--color 뒤에는 auto|always|never 중 하나: sometimes"), kHelpHint}));
}

} // namespace
