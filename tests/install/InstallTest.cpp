// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/BuildVersion.h"
#include "support/TempTree.h"
#include "support/Text.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Google Test picks this overload to print QString values in failed expectations, quoted so that
// empty or space-padded text stays visible.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The result of one child process; exitCode stays -1 and both texts stay empty when the program
// could not be started.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program with the given environment, feeds it the input and waits up to 60 seconds for
// it to start and 300 seconds for it to end. Problems are recorded as nonfatal failures, so the
// caller goes on with whatever was read.
ProgramRun
RunProgram(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
           const QByteArray& input = QByteArray()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run;
    // On a failed start the default run is returned, so a caller expecting exit code 0 fails as
    // well.
    if (!process.waitForStarted(60000)) {
        ADD_FAILURE() << "could not start " << program.toStdString();
        return run;
    }
    // Closing the write channel, even after an empty input, gives the program end of file on its
    // standard input, so one that reads it cannot wait forever.
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(300000)) << program.toStdString() << " did not end";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString();
    run.exitCode = process.exitCode();
    // Both streams are decoded as UTF-8 only after the process ended and are kept apart, so their
    // order relative to each other is lost.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The options a usage text lists: its lines that begin with two blanks and a dash, such as
// "  -h, --help   ..."; a wrapped description starts further in. The shell completion reads
// the usage the same way.
QStringList UsageOptions(const QString& usage) {
    // MultilineOption lets ^ match at each line's start; the capture takes the first option and
    // any more that follow a comma and spaces, stopping at a blank or comma. For example, "  -V,
    // --version  Show..." captures "-V, --version", which gives "-V" and "--version".
    static const QRegularExpression line(S("^  (-[^ ,]+(?:, +-[^ ,]+)*)"),
                                         QRegularExpression::MultilineOption);
    QStringList options;
    for (auto match = line.globalMatch(usage); match.hasNext();)
        for (const QString& option : match.next().captured(1).split(S(", ")))
            options << option.trimmed();
    return options;
}

// The programs and data of this build, installed once under a temporary DESTDIR with the
// prefix /usr, as a package installs them.
class InstallTest : public ::testing::Test {
protected:
    // Installs once per test suite with cmake --install, with DESTDIR pointing at a fresh
    // temporary tree so the files land under its usr folder. The result is stored instead of
    // asserted, so each test reports a failed install on its own in SetUp.
    static void SetUpTestSuite() {
        s_tree = std::make_unique<TempTree>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(S("DESTDIR"), s_tree->Root());
        s_install = RunProgram(S(BREVOLIUM_CMAKE),
                               {S("--install"), S(BREVOLIUM_BUILD_DIR), S("--prefix"), S("/usr")},
                               environment);
    }
    static void TearDownTestSuite() { s_tree.reset(); }

    // Every test stops at once when the install failed, showing the install's error output.
    void SetUp() override { ASSERT_EQ(s_install.exitCode, 0) << s_install.err.toStdString(); }

    // Maps a path below the prefix to its place in the tree, for example "bin/brevolium" to the
    // tree's "usr/bin/brevolium".
    static QString Installed(const QString& relative) { return s_tree->Path(S("usr/") + relative); }

    // The installed program's usage.
    static QString Usage(const char* program) {
        // Only standard output is returned; the exit code of the --help run is not checked here.
        return RunProgram(Installed(S("bin/") + S(program)), {S("--help")}, NoDisplay()).out;
    }

    // Without these variables the installed programs run as on a machine with no display.
    static QProcessEnvironment NoDisplay() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(S(name));
        return environment;
    }

    // An external checker; the test is skipped where it is not installed.
    static QString Tool(const char* name) { return QStandardPaths::findExecutable(S(name)); }

    // Shared by every test of each suite built on this fixture; each such suite installs afresh
    // and drops the tree after its last test.
    static std::unique_ptr<TempTree> s_tree;
    static ProgramRun s_install;
};

std::unique_ptr<TempTree> InstallTest::s_tree;
ProgramRun InstallTest::s_install;

TEST_F(InstallTest, InstallsEveryFileInItsPlace) {
    QStringList files;
    // Hidden files are listed too, so a stray dot file under the tree makes the comparison fail.
    for (QDirIterator it(s_tree->Root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next().mid(s_tree->Root().size() + 1);
    // Both lists are sorted, so the order in which the files are walked does not matter, while any
    // extra or missing file still fails the comparison.
    files.sort();

    QStringList expected = {
        S("usr/bin/brevolium"),
        S("usr/bin/brevolium-cli"),
        S("usr/share/applications/brevolium.desktop"),
        S("usr/share/bash-completion/completions/brevolium-cli"),
        S("usr/share/doc/brevolium/LICENSE"),
        S("usr/share/doc/brevolium/README.md"),
        S("usr/share/doc/brevolium/changelog.gz"),
        S("usr/share/doc/brevolium/copyright"),
        S("usr/share/icons/hicolor/scalable/apps/brevolium.svg"),
        S("usr/share/man/man1/brevolium-cli.1.gz"),
        S("usr/share/man/man1/brevolium.1.gz"),
        S("usr/share/metainfo/") + S(BREVOLIUM_APPSTREAM_ID) + S(".metainfo.xml"),
    };
    // The same sizes name the icon folders and give the pixel size each icon must have.
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    for (int size : sizes)
        expected << S("usr/share/icons/hicolor/%1x%1/apps/brevolium.png").arg(size);
    expected.sort();
    EXPECT_EQ(files, expected);

    for (const char* program : {"bin/brevolium", "bin/brevolium-cli"})
        EXPECT_TRUE(QFileInfo(Installed(S(program))).isExecutable()) << program;
    for (int size : sizes) {
        const QImage image(Installed(S("share/icons/hicolor/%1x%1/apps/brevolium.png").arg(size)));
        // An image that cannot be read has the size 0 by 0 and fails here as well.
        EXPECT_EQ(image.size(), QSize(size, size)) << "the icon in the " << size << " folder";
    }
    EXPECT_TRUE(s_tree->ReadFile(S("usr/share/doc/brevolium/LICENSE"))
                    .contains("GNU GENERAL PUBLIC LICENSE"));
}

TEST_F(InstallTest, DesktopEntryOpensTheGivenFilesAndPassesItsValidator) {
    const QString path = Installed(S("share/applications/brevolium.desktop"));
    const QString entry =
        QString::fromUtf8(s_tree->ReadFile(S("usr/share/applications/brevolium.desktop")));
    // Each key is searched after a newline, so it must begin a line; keys such as "Comment=" are
    // checked for presence only, not for their text.
    for (const char* line :
         {"Exec=brevolium %F", "Icon=brevolium", "Categories=Qt;Utility;FileTools;",
          "Name=Brevolium", "Name[ko]=", "Comment=", "Comment[ko]=", "MimeType=inode/directory;"})
        EXPECT_TRUE(entry.contains(u'\n' + S(line))) << line;

    const QString validator = Tool("desktop-file-validate");
    // The skip comes after the content checks, so they still run where the validator is missing.
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    const ProgramRun run = RunProgram(validator, {path});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    // The validator must print nothing at all, so a hint or warning fails the test even with exit
    // code 0.
    EXPECT_EQ(run.out + run.err, QString());
}

TEST_F(InstallTest, MetainfoNamesThisVersionAndPassesItsValidator) {
    const QString relative =
        S("usr/share/metainfo/") + S(BREVOLIUM_APPSTREAM_ID) + S(".metainfo.xml");
    const QString metainfo = QString::fromUtf8(s_tree->ReadFile(relative));
    // The newest release comes first and must be the version being installed.
    const QRegularExpressionMatch release =
        QRegularExpression(S("<release version=\"([^\"]+)\"")).match(metainfo);
    EXPECT_EQ(release.captured(1), S(kBrevoliumVersion));
    EXPECT_TRUE(metainfo.contains(S("<project_license>GPL-3.0-or-later</project_license>")));
    EXPECT_TRUE(
        metainfo.contains(S("<launchable type=\"desktop-id\">brevolium.desktop</launchable>")));
    // It validates offline, so it names no address that only the network could check.
    EXPECT_FALSE(metainfo.contains(S("http"))) << "an address in the metainfo";
    // The id must contain no upper-case letters.
    EXPECT_EQ(S(BREVOLIUM_APPSTREAM_ID), S(BREVOLIUM_APPSTREAM_ID).toLower());

    const QString validator = Tool("appstreamcli");
    if (validator.isEmpty())
        GTEST_SKIP() << "appstreamcli is not installed (appstream)";
    // --no-net keeps the validator off the network, and --pedantic makes it report its smallest
    // remarks.
    const ProgramRun run = RunProgram(
        validator, {S("validate"), S("--pedantic"), S("--no-net"), s_tree->Path(relative)});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    // Not even a pedantic remark.
    EXPECT_TRUE(run.out.contains(S("Validation was successful.")) &&
                !run.out.contains(S("pedantic:")))
        << run.out.toStdString();
}

TEST_F(InstallTest, InstalledProgramsAnswerTheirVersionWithoutADisplay) {
    for (const char* program : {"brevolium", "brevolium-cli"}) {
        for (const char* option : {"--version", "-V"}) {
            const ProgramRun run =
                RunProgram(Installed(S("bin/") + S(program)), {S(option)}, NoDisplay());
            EXPECT_EQ(run.exitCode, 0) << program << ' ' << option;
            // Standard output must be exactly the program name, a blank and the version, with one
            // newline.
            EXPECT_EQ(run.out, S("%1 %2\n").arg(S(program), S(kBrevoliumVersion)));
        }
    }
    // The version must be three dot-separated numbers, for example "1.2.3".
    EXPECT_TRUE(S(kBrevoliumVersion).contains(QRegularExpression(S("^\\d+\\.\\d+\\.\\d+$"))));
}

// Every option a program's usage lists is documented in its manual page, and the page
// formats without a warning.
TEST_F(InstallTest, ManualPagesDocumentEveryOption) {
    for (const char* program : {"brevolium", "brevolium-cli"}) {
        // Labels every failure in this loop with the program it concerns.
        SCOPED_TRACE(program);
        const QString usage = Usage(program);
        const QStringList options = UsageOptions(usage);
        // A usage without --help means the pattern found nothing to compare, and the assert then
        // ends the whole test.
        ASSERT_TRUE(options.contains(S("--help"))) << usage.toStdString();
        const ProgramRun page = RunProgram(
            S("gzip"), {S("-dc"), Installed(S("share/man/man1/%1.1.gz").arg(S(program)))});
        ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
        for (const QString& option : options) {
            QString roff = option;
            // In roff a hyphen is written "\-", so "--help" is searched for as "\-\-help".
            roff.replace(u'-', S("\\-"));
            EXPECT_TRUE(page.out.contains(roff)) << option.toStdString() << " is not in the page";
        }
        for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH OPTIONS", ".SH EXIT STATUS",
                                    ".SH FILES", ".SH EXAMPLES"})
            EXPECT_TRUE(page.out.contains(S(section))) << section;

        const QString groff = Tool("groff");
        // Without groff, only the formatting check is skipped, and the loop goes on to the next
        // program.
        if (groff.isEmpty())
            continue;
        // The page is fed on standard input; -man loads the manual macros, -ww turns on all
        // warnings and -z discards the output, so only warnings reach standard error, and those
        // must be empty.
        const ProgramRun formatted =
            RunProgram(groff, {S("-man"), S("-Tutf8"), S("-ww"), S("-z")},
                       QProcessEnvironment::systemEnvironment(), page.out.toUtf8());
        EXPECT_EQ(formatted.exitCode, 0);
        EXPECT_EQ(formatted.err, QString());
    }
}

// One row of the completion table; label names the test instance, and the offered words may be
// listed in any order because both sides are sorted.
struct CompletionCase {
    const char* label;
    std::vector<const char*> words; // the last one is the word being completed
    std::vector<const char*> offered;
};

class CompletionTest : public InstallTest, public ::testing::WithParamInterface<CompletionCase> {
protected:
    // What the installed completion offers for the words, one per line, sorted.
    static QStringList Offered(const QStringList& words, const QString& stateHome = QString()) {
        // Bash runs with "bash" as $0 and the completion file as $1, which is sourced and shifted
        // off, so "$@" holds the words. For the words "brevolium-cli" and "--vers", COMP_CWORD is
        // 1. Each reply is printed on its own line.
        const QString script =
            S("source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); "
              "_brevolium_cli; printf '%s\\n' \"${COMPREPLY[@]}\"");
        QStringList arguments = {S("-c"), script, S("bash"),
                                 Installed(S("share/bash-completion/completions/brevolium-cli"))};
        arguments << words;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Putting the installed bin folder first makes any brevolium-cli that the completion runs
        // the installed one.
        environment.insert(S("PATH"), Installed(S("bin")) + u':' + environment.value(S("PATH")));
        if (!stateHome.isEmpty())
            environment.insert(S("XDG_STATE_HOME"), stateHome);
        const ProgramRun run = RunProgram(S("bash"), arguments, environment);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // With no replies, printf still prints one empty line; SkipEmptyParts turns that into an
        // empty list.
        QStringList offered = run.out.split(u'\n', Qt::SkipEmptyParts);
        offered.sort();
        return offered;
    }
};

TEST_P(CompletionTest, OffersTheChoicesOfTheOptionBeingTyped) {
    if (Tool("bash").isEmpty())
        GTEST_SKIP() << "no bash";
    QStringList words;
    for (const char* word : GetParam().words)
        words << S(word);
    QStringList offered;
    for (const char* word : GetParam().offered)
        offered << S(word);
    offered.sort();
    EXPECT_EQ(Offered(words), offered);
}

// Each instance is named after its label. An empty last word completes a fresh word, while a
// partial one narrows the choices to those it begins.
INSTANTIATE_TEST_SUITE_P(
    Table, CompletionTest,
    ::testing::Values(
        CompletionCase{"Version", {"brevolium-cli", "--vers"}, {"--version"}},
        CompletionCase{"MakeFolders", {"brevolium-cli", "a.jpg", "--make-f"}, {"--make-folders"}},
        CompletionCase{
            "FolderAnswer", {"brevolium-cli", "a.txt", "--folders", ""}, {"itself", "files"}},
        CompletionCase{"LetterCase",
                       {"brevolium-cli", "--case", ""},
                       {"lower", "upper", "title", "ext-lower"}},
        CompletionCase{"SortKey", {"brevolium-cli", "--sort", "size"}, {"size", "size-desc"}},
        CompletionCase{"PadNumber", {"brevolium-cli", "--pad", "3", ""}, {"last", "first"}},
        CompletionCase{"NumberPlacement",
                       {"brevolium-cli", "--number", "3", "1", "f"},
                       {"front", "folder-back", "folder-front"}},
        CompletionCase{
            "DeleteMode", {"brevolium-cli", "--delete-position", "1", "2", "e"}, {"end"}},
        CompletionCase{"DateSource", {"brevolium-cli", "--date", "yyyy_", ""}, {"mtime", "photo"}},
        CompletionCase{
            "DatePlace", {"brevolium-cli", "--date", "yyyy_", "photo", ""}, {"front", "back"}},
        CompletionCase{"Encoding", {"brevolium-cli", "--decode-names", "cp9"}, {"cp949"}},
        CompletionCase{"Print", {"brevolium-cli", "--print", ""}, {"paths", "targets", "rows"}},
        CompletionCase{
            "ColorJoined", {"brevolium-cli", "--color=a"}, {"--color=auto", "--color=always"}},
        // bash itself splits the word at '='.
        CompletionCase{"SortAfterEquals",
                       {"brevolium-cli", "--sort", "=", "na"},
                       {"name", "name-desc", "natural", "natural-desc"}},
        CompletionCase{"NormalForms", {"brevolium-cli", "--normalize", "nfk"}, {"nfkc", "nfkd"}},
        CompletionCase{"NumberPlacementAfterAStep",
                       {"brevolium-cli", "--number", "2", "1", "5", "folder"},
                       {"folder-back", "folder-front"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CompletionTest, OffersTheJournalsAfterUndo) {
    if (Tool("bash").isEmpty())
        GTEST_SKIP() << "no bash";
    // A separate state tree stands for XDG_STATE_HOME, so the journals the completion finds are
    // only these.
    TempTree state;
    const QString older = state.WriteFile(S("brevolium/journal/20261201-101010-000001.journal"));
    const QString newer = state.WriteFile(S("brevolium/journal/20261202-101010-000001.journal"));
    state.WriteFile(S("brevolium/journal/notes.txt"));
    // Only the two .journal files are offered, as full paths, and the sort puts the older name
    // first; notes.txt is left out.
    EXPECT_EQ(Offered({S("brevolium-cli"), S("--undo"), S("")}, state.Root()),
              QStringList({older, newer}));
    // When the option and '=' are one word, each reply carries the "--undo=" prefix.
    EXPECT_EQ(Offered({S("brevolium-cli"), S("--undo=")}, state.Root()),
              QStringList({S("--undo=") + older, S("--undo=") + newer}));
}

TEST_F(CompletionTest, OffersEveryOptionOfTheUsage) {
    if (Tool("bash").isEmpty())
        GTEST_SKIP() << "no bash";
    QStringList options = UsageOptions(Usage("brevolium-cli"));
    options.sort();
    // Makes sure the usage was read at all before the exact comparison.
    ASSERT_TRUE(options.contains(S("--apply")));
    EXPECT_EQ(Offered({S("brevolium-cli"), S("-")}), options);
}

} // namespace
