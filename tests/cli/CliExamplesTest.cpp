// SPDX-License-Identifier: GPL-3.0-or-later
// The command lines the README shows, run by a shell as a reader would type them.
#include "CliFixture.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString SourceFile(const char* relative) {
    QFile file(S(BREVOLIUM_SOURCE_DIR) + u'/' + S(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative;
    return QString::fromUtf8(file.readAll());
}

class CliExamplesTest : public CliFixture {
protected:
    // The command run by sh in the tree's root, with the built brevolium-cli first on PATH and
    // the journals in the tree.
    CliRun RunShell(const QString& command) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(S("PATH"), QFileInfo(m_program).absolutePath() + u':' +
                                          environment.value(S("PATH")));
        environment.insert(S("XDG_STATE_HOME"), m_tree.Path(S(".state")));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_tree.Root());
        process.setProgram(S("sh"));
        process.setArguments({S("-c"), command});
        process.setStandardInputFile(QProcess::nullDevice());
        process.start();
        return Finish(process);
    }
};

// The README's command-line block: a preview, the same renamed, and a pipe of paths.
TEST_F(CliExamplesTest, TheReadmeCommandsRunAsShown) {
    m_tree.WriteFile(S("photos/a.jpg"), "a");
    m_tree.WriteFile(S("photos/b c.jpg"), "b");
    m_tree.WriteFile(S("photos/trip/d.jpg"), "d");
    const QString readme = SourceFile("README.md");
    const qsizetype section = readme.indexOf(S("\n## Command line\n"));
    ASSERT_GE(section, 0);
    QStringList commands;
    for (const QString& line : readme.mid(section).split(u'\n')) {
        if (line.startsWith(S("## ")) && !commands.isEmpty())
            break;
        if (line.startsWith(S("    brevolium-cli ")))
            commands << line.trimmed();
    }
    ASSERT_EQ(commands.size(), 3) << commands.join(u'\n').toStdString();

    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        const CliRun run = RunShell(command);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        if (!command.contains(u'|')) {
            EXPECT_EQ(run.OutLines().size(), 3) << run.out.toStdString();
        } else {
            // The second program lists each file the first one found once, in name order.
            QByteArray expected;
            for (const char* path :
                 {"photos/2024_a_web.jpg", "photos/2024_b c_web.jpg", "photos/trip/2024_d_web.jpg"})
                expected += P(path).toUtf8() + '\0' + P(path).toUtf8() + '\0';
            EXPECT_EQ(run.outBytes, expected);
        }
    }
    EXPECT_EQ(m_tree.ReadFile(S("photos/trip/2024_d_web.jpg")), QByteArray("d"));
}

} // namespace
