// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

TEST(StartWithoutDisplay, SaysSoInOneLineAndNamesTheCommandLineTool) {
    // The path of the built program comes from the environment; without it the test cannot run at
    // all.
    const QString program = qEnvironmentVariable("BREVOLIUM_APP");
    ASSERT_FALSE(program.isEmpty())
        << "BREVOLIUM_APP must name the built brevolium (ctest sets it)";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these leaves the program with no display to open.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    // Input comes from the null device so the program cannot wait on a terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, {});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString error = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1);
    // Exactly one newline means the failure is told in a single line of standard error, and
    // nothing may go to standard output.
    EXPECT_EQ(error.count(u'\n'), 1) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("brevolium-cli"))) << error.toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

} // namespace
