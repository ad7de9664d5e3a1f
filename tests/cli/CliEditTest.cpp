// SPDX-License-Identifier: GPL-3.0-or-later
// --edit: the proposed names through the user's editor, here a script standing in for one.
#include "CliFixture.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace {

class CliEditTest : public CliFixture {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        m_tree.WriteFile(S("a.txt"), "a");
        m_tree.WriteFile(S("사진 1.jpg"), "p");
        m_tree.WriteFile(S(".hidden"), "h");
    }

    // The program run with the editor variables set as given (null: unset).
    CliRun RunWithEditor(const QStringList& arguments, const char* editor,
                         const char* visual = nullptr) const {
        QProcess process;
        Prepare(process, arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(S("EDITOR"));
        environment.remove(S("VISUAL"));
        if (editor)
            environment.insert(S("EDITOR"), S(editor));
        if (visual)
            environment.insert(S("VISUAL"), S(visual));
        environment.insert(S("TMPDIR"), m_tree.Path(S("tmp")));
        process.setProcessEnvironment(environment);
        process.setStandardInputFile(QProcess::nullDevice());
        process.start();
        return Finish(process);
    }

    // The same with `input` on standard input.
    CliRun RunWithEditorInput(const QStringList& arguments, const QByteArray& input,
                              const char* editor) const {
        QProcess process;
        Prepare(process, arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(S("VISUAL"));
        environment.insert(S("EDITOR"), S(editor));
        environment.insert(S("TMPDIR"), m_tree.Path(S("tmp")));
        process.setProcessEnvironment(environment);
        process.start();
        process.write(input);
        process.closeWriteChannel();
        return Finish(process);
    }

    QStringList ThreeFiles() const { return {S("a.txt"), S("사진 1.jpg"), S(".hidden")}; }

    void SetUpTemporaryFolder() { m_tree.MakeFolder(S("tmp")); }
};

TEST_F(CliEditTest, TheEditedLinesBecomeTheNewNamesAndLaterArgumentsGoOn) {
    SetUpTemporaryFolder();
    // The editor sees the names proposed so far, one a line; the arguments after --edit work
    // on what it saved.
    const CliRun run = RunWithEditor(ThreeFiles() << S("--prefix") << S("x") << S("--edit")
                                                  << S("--suffix") << S("_2"),
                                     "sed -i -e 's/^x/y/' -e 's/ 1/-1/'");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    // ".hidden" has no extension: "y.hidden" has one.
    EXPECT_EQ(run.OutLines(), QStringList({Line(".hidden", "y_2.hidden"), Line("a.txt", "ya_2.txt"),
                                           Line("사진 1.jpg", "y사진-1_2.jpg")}));
}

TEST_F(CliEditTest, TheFileIsUtf8OneNameALineInAFolderOnlyTheUserCanEnter) {
    SetUpTemporaryFolder();
    const QString copy = m_tree.Path(S("seen.txt"));
    const QString mode = m_tree.Path(S("mode.txt"));
    // The editor keeps a copy of what it was given and the mode of the folder around it.
    const QByteArray editor = "sh -c 'cp \"$1\" " + copy.toUtf8() + " && stat -c %a \"$(dirname " +
                              "\"$1\")\" > " + mode.toUtf8() + "' editor";
    const CliRun run = RunWithEditor(ThreeFiles() << S("--edit"), editor.constData());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(m_tree.ReadFile(S("seen.txt")), QByteArray(".hidden\na.txt\n사진 1.jpg\n"));
    EXPECT_EQ(m_tree.ReadFile(S("mode.txt")), QByteArray("700\n"));
    // Nothing is left behind.
    EXPECT_TRUE(QDir(m_tree.Path(S("tmp"))).isEmpty());
    EXPECT_EQ(run.OutLines(), QStringList({Line(".hidden", ".hidden"), Line("a.txt", "a.txt"),
                                           Line("사진 1.jpg", "사진 1.jpg")}));
}

TEST_F(CliEditTest, VisualComesBeforeEditorAndViIsTheLastResort) {
    SetUpTemporaryFolder();
    const CliRun visual =
        RunWithEditor(ThreeFiles() << S("--edit"), "sed -i s/a/E/", "sed -i s/a/V/");
    EXPECT_EQ(visual.exitCode, 0) << visual.err.toStdString();
    EXPECT_EQ(visual.OutLines().value(1), Line("a.txt", "V.txt"));
    // An empty VISUAL is no choice.
    const CliRun editor = RunWithEditor(ThreeFiles() << S("--edit"), "sed -i s/a/E/", "");
    EXPECT_EQ(editor.OutLines().value(1), Line("a.txt", "E.txt"));
}

struct RefusedEdit {
    const char* label;
    const char* editor;
    const char* reason; // a part of the message
};

void PrintTo(const RefusedEdit& c, std::ostream* os) {
    *os << c.label;
}

class CliEditRefusedTest : public CliEditTest, public ::testing::WithParamInterface<RefusedEdit> {};

// Nothing changes: no name, no file, and the run stops there, so a later --apply does nothing.
TEST_P(CliEditRefusedTest, ChangesNothingSaysWhyAndExitsOne) {
    SetUpTemporaryFolder();
    const Snapshot before = m_tree.Snapshot();
    const CliRun run = RunWithEditor(
        ThreeFiles() << S("--prefix") << S("x") << S("--edit") << S("--apply"), GetParam().editor);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(S(GetParam().reason))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(S("아무 이름도 바꾸지 않았습니다."))) << run.err.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliEditRefusedTest,
    ::testing::Values(
        RefusedEdit{"LineRemoved", "sed -i 2d", "편집한 목록은 2줄인데 행은 3개입니다"},
        RefusedEdit{"LineAdded", "sed -i '$a extra'", "편집한 목록은 4줄인데 행은 3개입니다"},
        RefusedEdit{"AllLinesRemoved", "sed -i d", "편집한 목록은 0줄인데 행은 3개입니다"},
        RefusedEdit{"EditorFails",
                    "sed -i s/x/y/ \"$@\"; exit 3; :", "종료 상태 3(으)로 끝났습니다"},
        RefusedEdit{"EditorKilled", "kill -TERM $$; :", "신호 15(으)로 끝났습니다"},
        RefusedEdit{"EditorMissing", "/nonexistent/editor", "종료 상태 127(으)로 끝났습니다"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CliEditTest, NamesALineCannotCarryAreRefusedBeforeTheEditorRuns) {
    SetUpTemporaryFolder();
    const CliRun run = RunWithEditor(
        ThreeFiles() << S("--set") << S("2") << S("two\nlines") << S("--edit"), "touch ran; :");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.ErrLines().value(0).startsWith(S("2행의 이름은"))) << run.err.toStdString();
    EXPECT_TRUE(run.ErrLines().value(0).contains(S(": two\\nlines "))) << run.err.toStdString();
    EXPECT_FALSE(m_tree.Exists(S("ran")));
}

TEST_F(CliEditTest, AnEmptyNameIsAnEmptyLineBothWays) {
    SetUpTemporaryFolder();
    // An empty proposal can be mended in the editor.
    const CliRun mended = RunWithEditor(
        ThreeFiles() << S("--set") << S("2") << S("") << S("--edit"), "sed -i '2s/^$/b.txt/'");
    EXPECT_EQ(mended.exitCode, 0) << mended.err.toStdString();
    EXPECT_EQ(mended.OutLines().value(1), Line("a.txt", "b.txt"));
    // A line emptied in the editor is an empty name, which the pass refuses, as ever.
    const CliRun emptied =
        RunWithEditor(ThreeFiles() << S("--edit") << S("--apply"), "sed -i '2s/.*//'");
    EXPECT_EQ(emptied.exitCode, 1);
    EXPECT_TRUE(m_tree.Exists(S("a.txt")));
}

TEST_F(CliEditTest, BytesThatAreNotUtf8GoThroughTheEditorUnchanged) {
    SetUpTemporaryFolder();
    const QByteArray raw = QFile::encodeName(m_tree.Root()) + "/caf\xE9.txt";
    const int fd = open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    close(fd);
    const CliRun edited = RunWithEditorInput({S("-0"), S("--paths-from=-"), S("--edit")},
                                             raw + '\0', "sed -i s/caf/CAF/");
    EXPECT_EQ(edited.exitCode, 0) << edited.err.toStdString();
    EXPECT_EQ(edited.outBytes,
              raw + '\0' + QFile::encodeName(m_tree.Root()) + "/CAF\xE9.txt" + '\0');
}

TEST_F(CliEditTest, ATemporaryFolderThatCannotBeMadeIsAFailure) {
    // TMPDIR names a folder that does not exist.
    const CliRun run = RunWithEditor(ThreeFiles() << S("--edit"), "true");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(S("편집할 임시 폴더를 만들지 못했습니다")))
        << run.err.toStdString();
}

} // namespace
