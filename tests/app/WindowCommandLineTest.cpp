// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "app/WindowArguments.h"
#include "ops/DialogCodes.h"
#include "platform/BuildVersion.h"
#include "support/Hangul.h"

#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

struct ArgumentsCase {
    const char* label;
    std::vector<const char*> arguments;
    // Expected absolute paths in argument order; relative ones resolve against "/base".
    std::vector<const char*> paths; // expected, below the base folder "/base"
    bool help;
    bool version;
    const char* error; // the start of the expected error; nullptr for none
};

class WindowArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(WindowArgumentsTest, ReadsPathsAndOptions) {
    const ArgumentsCase& c = GetParam();
    QStringList arguments;
    for (const char* argument : c.arguments)
        arguments << QString::fromUtf8(argument);
    // Each argument is decoded from UTF-8 and read against the base folder "/base".
    const WindowCommandLine line = ReadWindowArguments(arguments, QStringLiteral("/base"));
    QStringList paths;
    for (const char* path : c.paths)
        paths << QString::fromUtf8(path);
    EXPECT_EQ(line.paths, paths);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
    // Only the start of the error is compared, so any further wording after it may vary.
    if (c.error)
        EXPECT_TRUE(line.error.startsWith(QString::fromUtf8(c.error))) << line.error.toStdString();
    else
        EXPECT_TRUE(line.error.isEmpty()) << line.error.toStdString();
}

// The cases show that relative paths join "/base" and are cleaned (sub/../a b.txt gives /base/a
// b.txt) and trailing slashes drop. A leading colon is an ordinary name. After "--" even "--help"
// is a path. Help still keeps the paths. An unknown option gives an error yet still sets version.
// An empty argument is an error while the other paths are kept. The lambda names each instance by
// its label.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"NoArguments", {}, {}, false, false, nullptr},
        ArgumentsCase{"RelativeAndAbsolutePathsInOrder",
                      {"b.txt", "/tmp/x/", "sub/../a b.txt", "사진"},
                      {"/base/b.txt", "/tmp/x", "/base/a b.txt", "/base/사진"},
                      false,
                      false,
                      nullptr},
        ArgumentsCase{"NamesBeginningWithAColonArePaths",
                      {":a.jpg", "/tmp/:b/../:c.txt", ":"},
                      {"/base/:a.jpg", "/tmp/:c.txt", "/base/:"},
                      false,
                      false,
                      nullptr},
        ArgumentsCase{"DashesEndOptions",
                      {"--", "-v.txt", "--help"},
                      {"/base/-v.txt", "/base/--help"},
                      false,
                      false,
                      nullptr},
        ArgumentsCase{"ShortAndLongHelp", {"-h", "a", "--help"}, {"/base/a"}, true, false, nullptr},
        ArgumentsCase{"ShortAndLongVersion", {"-V"}, {}, false, true, nullptr},
        ArgumentsCase{"VersionAfterAnUnknownOption",
                      {"-style", "--version"},
                      {},
                      false,
                      true,
                      "알 수 없는 옵션입니다 (unknown option): -style"},
        ArgumentsCase{"EmptyPath", {"a", ""}, {"/base/a"}, false, false, "빈 경로입니다"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MainWindowTest, StartPathsAreListedOnceTheWindowRunsAsOneDrop) {
    m_tree.WriteFile(QStringLiteral("b.txt"));
    m_tree.WriteFile(QStringLiteral("a.txt"));
    // The paths are given as b, then a; listing waits for the event loop.
    m_dlg->OfferStartPaths({P("b.txt"), P("a.txt")});
    EXPECT_EQ(List().RowCount(), 0) << "nothing is asked before the window runs";

    // Running pending events is what lists the start paths.
    QCoreApplication::processEvents();
    ASSERT_EQ(List().RowCount(), 2);
    // Added together as one drop, the rows come out as a.txt before b.txt, not in the order given.
    EXPECT_EQ(List().ItemData(0)->path, P("a.txt"));
    EXPECT_EQ(List().ItemData(1)->path, P("b.txt"));
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("2 개"));
    EXPECT_TRUE(Enabled(ID_CLEAR_LIST));
    EXPECT_TRUE(m_prompt->messages.empty());
}

TEST_F(MainWindowTest, StartFolderIsAskedAboutAsForADrop) {
    m_tree.WriteFile(QStringLiteral("x/1.txt"));
    m_tree.WriteFile(QStringLiteral("x/sub/2.txt"));
    m_tree.WriteFile(QStringLiteral("y/3.txt"));
    // One No answers for both start folders together.
    m_prompt->messageAnswers = {IDNO};
    m_dlg->OfferStartPaths({P("x"), P("y")});
    QCoreApplication::processEvents();

    ASSERT_EQ(m_prompt->messages.size(), 1u) << "one question for the whole first batch";
    EXPECT_EQ(m_prompt->messages[0].text,
              QStringLiteral("경로를 직접 추가려면 YES, 경로내 파일을 추가하려면 NO 선택."));
    // x/sub/2.txt is listed too, so No adds files in subfolders as well; it sits between rows 0
    // and 2.
    ASSERT_EQ(List().RowCount(), 3);
    EXPECT_EQ(List().ItemData(0)->path, P("x/1.txt"));
    EXPECT_EQ(List().ItemData(2)->path, P("y/3.txt"));
}

// Runs the built window program with the arguments; `display` false removes every display.
// `variables` are set in its environment over the test's own.
struct AppRun {
    int exitCode = -1;
    QString out;
    QString err;
};

AppRun RunApp(const QStringList& arguments, bool display,
              const std::vector<std::pair<const char*, const char*>>& variables = {}) {
    AppRun run;
    // The path of the built program comes from the environment.
    const QString program = qEnvironmentVariable("BREVOLIUM_APP");
    EXPECT_FALSE(program.isEmpty()) << "BREVOLIUM_APP must name the built brevolium";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All three variables are removed, so without `display` the program finds no display at all;
    // with it the offscreen platform is used.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Inserted last, so these values replace any the test's own environment had.
    for (const auto& [name, value] : variables)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    QProcess process;
    process.setProcessEnvironment(environment);
    // Standard input is the null device, so the program cannot wait on input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Waits up to 60000 ms, and the output is read only after the program has ended.
    EXPECT_TRUE(process.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(WindowProgram, VersionAndHelpNeedNoDisplay) {
    // The expected version line is the program name, a space, the version and a newline.
    const QString version = QStringLiteral("brevolium %1\n").arg(QLatin1String(kBrevoliumVersion));
    EXPECT_TRUE(QString::fromLatin1(kBrevoliumVersion)
                    .contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))))
        << kBrevoliumVersion;
    for (const char* option : {"--version", "-V"}) {
        const AppRun run = RunApp({QString::fromLatin1(option)}, false);
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.out, version) << option;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    for (const char* option : {"--help", "-h"}) {
        // Help is honoured even after a path and exits 0 with the usage text on standard output.
        const AppRun run = RunApp({QStringLiteral("a.txt"), QString::fromLatin1(option)}, false);
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.out, WindowUsageText()) << option;
    }
}

TEST(WindowProgram, UnknownOptionIsAUsageErrorAndOpensNoWindow) {
    // A display is provided, so the exit code 2 comes from the usage error and not from a missing
    // display.
    const AppRun run = RunApp({QStringLiteral("--frobnicate")}, true);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("알 수 없는 옵션입니다 (unknown option): --frobnicate\n")))
        << run.err.toStdString();
}

// An English desktop gets the usage, the usage error and the missing display in English.
TEST(WindowProgram, SpeaksEnglishUnderAnEnglishLocale) {
    // LANGUAGE, LC_ALL and LC_MESSAGES are set empty, so only LANG decides the language.
    const std::vector<std::pair<const char*, const char*>> english = {
        {"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_US.UTF-8"}};
    const AppRun help = RunApp({QStringLiteral("--help")}, false, english);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: brevolium [OPTION]... [--] [PATH]...")))
        << help.out.toStdString();
    const AppRun unknown = RunApp({QStringLiteral("--frobnicate")}, true, english);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("unknown option: --frobnicate\nUsage: ")))
        << unknown.err.toStdString();
    // With no arguments and no display the program exits 1 and says so on standard error.
    const AppRun headless = RunApp({}, false, english);
    EXPECT_EQ(headless.exitCode, 1);
    EXPECT_TRUE(headless.err.contains(QStringLiteral("brevolium: no display")))
        << headless.err.toStdString();
    // HangulIn returning an empty string means none of the three outputs holds Hangul.
    for (const AppRun& run : {help, unknown, headless})
        EXPECT_EQ(HangulIn(run.out + run.err), QString()) << (run.out + run.err).toStdString();

    // Under the C locale the program speaks Korean, whatever LANGUAGE asks for.
    const AppRun plain =
        RunApp({QStringLiteral("--help")}, false, {{"LANGUAGE", "en"}, {"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(plain.out, WindowUsageText());
}

} // namespace
