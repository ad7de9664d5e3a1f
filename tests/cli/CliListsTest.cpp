// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli's sort and text-list arguments, run end to end and checked against the core.
#include "CliFixture.h"
#include "gather/TextLists.h"
#include "list/Ordering.h"

namespace {

// Runs the program and the core on the same temporary tree; each test compares what the program
// prints or saves with what the core functions give on m_list.
class CliListsTest : public CliFixture {
protected:
    // big (30 bytes), mid (20), small (10) in "s".
    QStringList WriteSizedFiles() {
        m_tree.WriteFile(S("s/big"), QByteArray(30, 'b'));
        m_tree.WriteFile(S("s/mid"), QByteArray(20, 'm'));
        m_tree.WriteFile(S("s/small"), QByteArray(10, 's'));
        // The three sizes differ, so every size order is strict and no tie can hide a wrong
        // comparison.
        return {P("s/small"), P("s/mid"), P("s/big")};
    }
};

TEST_F(CliListsTest, SortGivesTheOrderTheCoreGives) {
    const QStringList paths = WriteSizedFiles();
    for (const SortOrder& order : SortOrders()) {
        const CliRun run = RunCli(paths + QStringList{S("--sort"), order.name});
        // The list is emptied before each order, so the core sort starts from the same three
        // freshly gathered rows as the program, not from the previous order's result.
        m_list.RemoveAllRows();
        GatherBatch(paths);
        SortRowsBy(m_list, order.params);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, ListOutput()) << order.name.toStdString();
    }
    // The 30-byte file must head the output, followed by a tab that separates source from target.
    const CliRun bySize = RunCli(paths + QStringList{S("--sort"), S("size-desc")});
    EXPECT_TRUE(bySize.out.startsWith(P("s/big") + u'\t')) << bySize.out.toStdString();

    // An unknown sort name is a usage error with exit code 2, and stdout stays empty, so nothing
    // is listed or applied even though --apply follows.
    const CliRun bad = RunCli(paths + QStringList{S("--sort"), S("largest"), S("--apply")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.startsWith(S("--sort 뒤에는 name, name-desc, path,")))
        << bad.err.toStdString();
    EXPECT_TRUE(bad.out.isEmpty());
}

TEST_F(CliListsTest, SavesNamesAndPathsAndLoadsNamesBack) {
    const QStringList paths = WriteSizedFiles();
    // The spaces around the first name, the CRLF line ends and the blank line are expected to
    // vanish, because the core comparison uses exactly one and two.
    m_tree.WriteFile(S("names.txt"), "  one \r\n\r\ntwo\n");
    const CliRun run =
        RunCli(paths + QStringList{S("--names-from"), S("names.txt"), S("--save-names"),
                                   S("out-names.txt"), S("--save-paths"), P("out-paths.txt")});
    GatherBatch(paths);
    SetNewNames(m_list, {S("one"), S("two")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, ListOutput());
    // The rows stand in path order (big, mid, small), so mid is the second row and takes the
    // second name, two, keeping its folder.
    EXPECT_TRUE(run.out.contains(P("s/mid") + u'\t' + P("s/two"))) << run.out.toStdString();

    // The core writes its own files next to the program's so the two can be compared byte for
    // byte; false saves names, true saves paths, and an empty string means success.
    const QString names = m_tree.Path(S("core-names.txt"));
    const QString paths2 = m_tree.Path(S("core-paths.txt"));
    ASSERT_EQ(SaveListFile(m_list, false, names), QString());
    ASSERT_EQ(SaveListFile(m_list, true, paths2), QString());
    // The relative name given to --save-names is read back from the tree's root.
    EXPECT_EQ(m_tree.ReadFile(S("out-names.txt")), m_tree.ReadFile(S("core-names.txt")));
    EXPECT_EQ(m_tree.ReadFile(S("out-paths.txt")), m_tree.ReadFile(S("core-paths.txt")));
    // Beyond matching the core, the names file must begin with the two bytes FF FE.
    EXPECT_TRUE(m_tree.ReadFile(S("out-names.txt")).startsWith("\xFF\xFE"));
}

TEST_F(CliListsTest, PathListKeepsTheFolderAnswerAsTheWindowDoes) {
    m_tree.WriteFile(S("one/x.txt"));
    m_tree.WriteFile(S("two/y.txt"));
    m_tree.WriteFile(S("three/z.txt"));
    // list.txt names only two of the three folders, one per line, so one/x.txt must stay out of
    // the first run.
    m_tree.WriteFile(S("list.txt"), (P("two") + S("\n") + P("three") + S("\n")).toUtf8());

    // No batch has asked: the path list asks, and --folders answers it.
    CliRun run = RunCli({S("--folders"), S("files"), S("--paths-from"), S("list.txt")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Rows come in path order, three before two, and each target equals its source because no
    // operation is given.
    EXPECT_EQ(run.out,
              Line("three/z.txt", "three/z.txt") + u'\n' + Line("two/y.txt", "two/y.txt") + u'\n');

    // A batch of paths asked and got "itself": the path list does not ask again.
    run = RunCli({P("one"), S("--folders"), S("files"), S("--paths-from"), S("list.txt")});
    // One answer variable is shared by both gathers: the batch records ITSELF, the later
    // FOLDER_FILES offer is not used, and so folder three is listed as an entry of its own.
    FolderAnswer answer = FOLDER_UNASKED;
    Gather({P("one")}, answer, FOLDER_ITSELF);
    Gather({P("two"), P("three")}, answer, FOLDER_FILES);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, ListOutput());
    EXPECT_TRUE(run.out.contains(P("three") + u'\t')) << run.out.toStdString();
}

// Each failing list file stops the run with exit 1 and one error line before --apply is reached,
// so the prefix never lands on disk.
TEST_F(CliListsTest, FileFailuresExitOneBeforeLaterArguments) {
    m_tree.WriteFile(S("a.txt"), "a");
    const Snapshot before = m_tree.Snapshot();
    struct Case {
        const char* option;
        const char* file;
        const char* message;
    };
    // Reading fails on a file that does not exist, saving fails inside a folder that does not
    // exist; each message repeats the path as it was given.
    const Case cases[] = {
        {"--names-from", "missing.txt", "파일을 읽지 못했습니다: missing.txt"},
        {"--paths-from", "missing.txt", "파일을 읽지 못했습니다: missing.txt"},
        {"--save-names", "no-folder/names.txt", "파일을 저장하지 못했습니다: no-folder/names.txt"},
        {"--save-paths", "no-folder/paths.txt", "파일을 저장하지 못했습니다: no-folder/paths.txt"},
    };
    for (const Case& c : cases) {
        const CliRun run =
            RunCli({S("a.txt"), S("--prefix"), S("n"), S(c.option), S(c.file), S("--apply")});
        EXPECT_EQ(run.exitCode, 1) << c.option;
        EXPECT_EQ(run.err, S(c.message) + u'\n') << c.option;
        EXPECT_TRUE(run.out.isEmpty()) << c.option << ": " << run.out.toStdString();
        EXPECT_EQ(m_tree.Snapshot(), before) << c.option << ": nothing renamed";
    }
}

} // namespace
