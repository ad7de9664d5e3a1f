// SPDX-License-Identifier: GPL-3.0-or-later
// The command lines the README and the manual show, run by a shell as a reader would type
// them, so that neither can drift from what the program does.
#include "CliFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

QString SourceFile(const char* relative) {
    QFile file(S(BREVOLIUM_SOURCE_DIR) + u'/' + S(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative;
    return QString::fromUtf8(file.readAll());
}

// The text of a roff line as the manual shows it: the escapes the manual's examples use
// turned into their characters. Empty when the line holds another escape, which would show
// otherwise than it reads here.
std::optional<QString> Unescaped(const QString& roff) {
    static const QRegularExpression unicode(S("\\\\\\[u([0-9A-F]{4,5})\\]"));
    QString text;
    for (qsizetype at = 0; at < roff.size(); ++at) {
        if (roff[at] != u'\\') {
            text += roff[at];
            continue;
        }
        const QStringView rest = QStringView(roff).mid(at + 1);
        struct Escape {
            const char* roff;
            const char* text;
        };
        bool known = false;
        for (const Escape& escape :
             {Escape{"-", "-"}, Escape{"e", "\\"}, Escape{"(aq", "'"}, Escape{"(dq", "\""},
              Escape{"(ti", "~"}, Escape{"(ha", "^"}, Escape{"&", ""}}) {
            if (rest.startsWith(S(escape.roff))) {
                text += S(escape.text);
                at += static_cast<qsizetype>(std::strlen(escape.roff));
                known = true;
                break;
            }
        }
        if (known)
            continue;
        const auto match = unicode.match(roff, at);
        if (match.hasMatch() && match.capturedStart() == at) {
            text += QString::fromUcs4(
                std::array<char32_t, 1>{
                    static_cast<char32_t>(match.captured(1).toUInt(nullptr, 16))}
                    .data(),
                1);
            at += match.capturedLength() - 1;
            continue;
        }
        return std::nullopt;
    }
    return text;
}

// The commands of the manual's EXAMPLES section, one per .EX block, in order.
QStringList ManualExamples(const QString& page) {
    const qsizetype from = page.indexOf(S("\n.SH EXAMPLES\n"));
    const qsizetype to = page.indexOf(S("\n.SH "), from + 1);
    EXPECT_GE(from, 0);
    QStringList commands;
    QString command;
    bool inBlock = false;
    for (const QString& line : page.mid(from, to - from).split(u'\n')) {
        if (line == S(".EX")) {
            inBlock = true;
            command.clear();
        } else if (line == S(".EE")) {
            inBlock = false;
            commands << command;
        } else if (inBlock) {
            const std::optional<QString> text = Unescaped(line);
            EXPECT_TRUE(text.has_value())
                << "an escape the test does not know: " << line.toStdString();
            command += text.value_or(QString()) + u'\n';
        }
    }
    return commands;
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
        // The editor of --edit, standing in for a person.
        environment.insert(S("EDITOR"), S("sed -i s/Final/final/"));
        environment.remove(S("VISUAL"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_tree.Root());
        process.setProgram(S("sh"));
        // Any failing command of an example fails it.
        process.setArguments({S("-c"), S("set -e\n") + command});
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

namespace {

TEST_F(CliExamplesTest, TheManualsExamplesRunAsShown) {
    const QString page = SourceFile("man/brevolium-cli.1.in");
    // Non-ASCII text in roff is written \[uXXXX], so every formatter reads the page alike.
    for (const QChar c : page)
        ASSERT_LT(c.unicode(), 0x80) << "raw non-ASCII in the manual";
    const QStringList commands = ManualExamples(page);
    EXPECT_GE(commands.size(), 10);

    m_tree.WriteFile(S("photos/IMG_0001.jpg"), "1");
    m_tree.WriteFile(S("photos/IMG_0002.jpg"), "2");
    m_tree.WriteFile(S("photos/trip/IMG_0003.JPG"), "3");
    m_tree.WriteFile(S("docs/Report Final.TXT"), "r");
    m_tree.WriteFile(S("docs/.notes.md"), "n");
    m_tree.WriteFile(S("music/01 - Intro.mp3"), "i");
    m_tree.WriteFile(S("music/02 - Song.mp3"), "s");
    // "한글.txt" as cp949 writes it.
    m_tree.MakeFolder(S("old"));
    const QByteArray oldName = QFile::encodeName(m_tree.Path(S("old"))) + "/\xC7\xD1\xB1\xDB.txt";
    const int fd = open(oldName.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    close(fd);

    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        const CliRun run = RunShell(command);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    }
    // Where the examples left the files: numbered, undone date, edited, archived.
    for (const char* path :
         {"photos/001.jpg", "photos/002.jpg", "photos/trip/003.jpg", "docs/Report final.TXT",
          "docs/.notes.md", "archive/music_01 - Intro.mp3", "archive/music_02 - Song.mp3"})
        EXPECT_TRUE(m_tree.Exists(S(path))) << path;
    EXPECT_EQ(m_tree.ReadFile(S("photos/trip/003.jpg")), QByteArray("3"));
}

} // namespace
