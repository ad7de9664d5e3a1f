// SPDX-License-Identifier: GPL-3.0-or-later
// A temporary tree to run the built brevolium-cli in, and an in-process list to check it against.
#pragma once

#include "gather/PathGatherer.h"
#include "list/FileList.h"
#include "list/PathParts.h"
#include "support/TempTree.h"
#include "support/Text.h"

#include <QProcess>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

using Snapshot = std::map<QString, QByteArray>;

inline const QString kDone = S("파일 이름을 변경하였습니다.");
inline const QString kUsageLine = S("사용법: brevolium-cli [옵션 | 경로]...");
// The line after a usage error's reason.
inline const QString kHelpHint = S("자세한 내용은 'brevolium-cli --help'를 보세요.");

// What one run of the program ended with.
struct CliRun {
    int exitCode = -1;
    QString out;
    QByteArray outBytes; // out as written, for NUL-separated lists and bytes that are not UTF-8
    QString err;

    QStringList OutLines() const { return out.split(u'\n', Qt::SkipEmptyParts); }
    QStringList ErrLines() const { return err.split(u'\n', Qt::SkipEmptyParts); }
};

class CliFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_tree.IsValid());
        ASSERT_FALSE(m_program.isEmpty())
            << "BREVOLIUM_CLI must name the built brevolium-cli (ctest sets it)";
    }

    QString P(const char* relative) const { return m_tree.Path(S(relative)); }
    // A line of the program's list: path, TAB, target path, both below the tree's root.
    QString Line(const char* path, const char* target) const { return P(path) + u'\t' + P(target); }
    // A line after --apply: the row's path before the pass, its target, and what the pass did.
    QString Applied(const char* path, const char* target, const char* outcome) const {
        return Line(path, target) + u'\t' + S(outcome);
    }

    // Runs the program in the tree's root with no standard input. Relative paths among the
    // arguments are thus taken from the root.
    CliRun RunCli(const QStringList& arguments) const {
        QProcess process;
        Prepare(process, arguments);
        process.setStandardInputFile(QProcess::nullDevice());
        process.start();
        return Finish(process);
    }
    // The same with `modifier` run in the child before the program starts (limits, user).
    CliRun RunCliModified(const QStringList& arguments,
                          const std::function<void()>& modifier) const {
        QProcess process;
        Prepare(process, arguments);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setChildProcessModifier(modifier);
        process.start();
        return Finish(process);
    }
    // The same with `input` on standard input.
    CliRun RunCliWithInput(const QStringList& arguments, const QByteArray& input) const {
        QProcess process;
        Prepare(process, arguments);
        process.start();
        process.write(input);
        process.closeWriteChannel();
        return Finish(process);
    }

    void Prepare(QProcess& process, const QStringList& arguments) const {
        process.setProgram(m_program);
        process.setArguments(arguments);
        process.setWorkingDirectory(m_tree.Root());
        if (!m_stateHome.isEmpty() || !m_variables.empty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            if (!m_stateHome.isEmpty())
                environment.insert(QStringLiteral("XDG_STATE_HOME"), m_stateHome);
            for (const auto& [name, value] : m_variables)
                environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
            process.setProcessEnvironment(environment);
        }
    }
    CliRun Finish(QProcess& process) const {
        CliRun run;
        EXPECT_TRUE(process.waitForFinished(300000)) << "the program did not end";
        run.exitCode = process.exitCode();
        run.outBytes = process.readAllStandardOutput();
        run.out = QString::fromUtf8(run.outBytes);
        run.err = QString::fromUtf8(process.readAllStandardError());
        // A crash leaves an exit code that means nothing.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << run.err.toStdString();
        return run;
    }

    // Gathers the paths into the in-process list as one batch, the folder question answered
    // in advance with `choice`. `answer` is the remembered answer: the program resets it for
    // each batch of paths and keeps it for a path list.
    void Gather(const QStringList& paths, FolderAnswer& answer,
                FolderAnswer choice = FOLDER_ITSELF) {
        GatherPaths(
            m_list, paths, answer, [choice](const QString&) { return choice == FOLDER_ITSELF; }, 0);
    }
    // A batch of paths on the program's line, which asks afresh.
    void GatherBatch(const QStringList& paths, FolderAnswer choice = FOLDER_ITSELF) {
        FolderAnswer answer = FOLDER_UNASKED;
        Gather(paths, answer, choice);
    }

    // The lines the program prints for the in-process list.
    QStringList ListLines() const {
        QStringList lines;
        for (int row = 0; row < m_list.RowCount(); ++row)
            lines << m_list.ItemData(row)->path + u'\t' +
                         JoinTargetPath(m_list.Text(row, COL_FOLDER), m_list.Text(row, COL_NEW));
        return lines;
    }
    // The whole standard output the program prints for the in-process list.
    QString ListOutput() const {
        QString text;
        for (const QString& line : ListLines())
            text += line + u'\n';
        return text;
    }

    TempTree m_tree;
    QString m_stateHome; // XDG_STATE_HOME of the program when set; else the tests' own
    // More variables of the program's environment, over the tests' own (its language).
    std::vector<std::pair<const char*, const char*>> m_variables;
    QString m_program = qEnvironmentVariable("BREVOLIUM_CLI");
    FileList m_list;
};
