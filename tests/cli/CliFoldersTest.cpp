// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli's extension, folder-name and target-folder options, run end to end.
#include "CliFixture.h"

namespace {

// The three entries are a file with one extension, a file with two dots, and a folder whose name
// holds a dot.
class CliFoldersTest : public CliFixture {
protected:
    void SetUp() override {
        // Without this, a failed base assertion would only end the base SetUp, and the files below
        // would still be written.
        ASSERT_NO_FATAL_FAILURE(CliFixture::SetUp());
        m_tree.WriteFile(S("trip/photo.jpeg"), "p");
        m_tree.WriteFile(S("backup/archive.tar.gz"), "a");
        m_tree.MakeFolder(S("trip/my.album"));
    }

    // Runs the program in the tree's root on the three entries, then `tail`. One batch lists
    // them in path order: archive.tar.gz, my.album, photo.jpeg.
    CliRun RunOnEntries(const QStringList& tail) const {
        // The entries are given out of path order, so the printed order comes from the program,
        // not from this line.
        return RunCli(
            QStringList{S("trip/photo.jpeg"), S("backup/archive.tar.gz"), S("trip/my.album")} +
            tail);
    }
};

// Per the expected lines, archive.tar.gz keeps the stem archive.tar, ends in .jpg, and has backup_
// put before the stem and _backup after it. The folder turns into trip_my.album.jpg.txt_trip. The
// empty --add-ext leaves no trace.
TEST_F(CliFoldersTest, ExtensionAndFolderNameOptionsGiveTheWindowsNames) {
    const CliRun run =
        RunOnEntries({S("--change-ext"), S("jpg"), S("--add-ext"), S(""), S("--add-ext"), S(".txt"),
                      S("--delete-ext"), S("--folder-front"), S("--folder-behind")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A preview writes nothing to standard error.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    // A folder entry's whole name is its stem: it keeps the extensions it was given.
    EXPECT_EQ(run.OutLines(),
              (QStringList{Line("backup/archive.tar.gz", "backup/backup_archive.tar_backup.jpg"),
                           Line("trip/my.album", "trip/trip_my.album.jpg.txt_trip"),
                           Line("trip/photo.jpeg", "trip/trip_photo_trip.jpg")}));
}

// trip/../out/ resolves to the root's out folder, whose name "out" is what --folder-behind
// inserts. For files it goes before the last extension, as in archive.tar_out.gz. For the folder
// it goes after the whole name, as in my.album_out.
TEST_F(CliFoldersTest, UnifyTakesTheFolderAsTypedMadeAbsoluteAndApplyMovesThere) {
    m_tree.MakeFolder(S("out"));
    const CliRun run =
        RunOnEntries({S("--unify"), S("trip/../out/"), S("--folder-behind"), S("--apply")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, kDone + u'\n');
    EXPECT_EQ(run.OutLines(),
              (QStringList{Applied("backup/archive.tar.gz", "out/archive.tar_out.gz", "moved"),
                           Applied("trip/my.album", "out/my.album_out", "moved"),
                           Applied("trip/photo.jpeg", "out/photo_out.jpeg", "moved")}));
    // trip stays behind, empty, because my.album moved away as a folder together with photo.jpeg.
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("backup"), "<dir>"},
                                           {S("out"), "<dir>"},
                                           {S("out/archive.tar_out.gz"), "a"},
                                           {S("out/my.album_out"), "<dir>"},
                                           {S("out/photo_out.jpeg"), "p"},
                                           {S("trip"), "<dir>"}}));
}

TEST_F(CliFoldersTest, TheRootAsTargetFolderHasNoNameToInsert) {
    const CliRun run = RunOnEntries({S("--unify"), S("/"), S("--folder-front")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The targets lie outside the tree, so these lines are built by hand rather than with Line.
    // With no name to insert, --folder-front adds nothing.
    EXPECT_EQ(run.OutLines(), (QStringList{P("backup/archive.tar.gz") + S("\t/archive.tar.gz"),
                                           P("trip/my.album") + S("\t/my.album"),
                                           P("trip/photo.jpeg") + S("\t/photo.jpeg")}));
}

TEST_F(CliFoldersTest, UnifyIntoWhatIsNotAFolderIsAUsageError) {
    const Snapshot before = m_tree.Snapshot();
    struct Case {
        QString folder;
        QString reason;
    };
    // The reasons name the folder as the program resolved it, under the root. An empty path gets a
    // reason of its own.
    const Case cases[] = {
        {S("missing"), S("폴더가 아닙니다 (not a folder): ") + P("missing")},
        {S("trip/photo.jpeg"), S("폴더가 아닙니다 (not a folder): ") + P("trip/photo.jpeg")},
        {S(""), S("빈 경로입니다 (empty path).")},
    };
    for (const Case& c : cases) {
        const CliRun run =
            RunOnEntries({S("--prefix"), S("n"), S("--unify"), c.folder, S("--apply")});
        EXPECT_EQ(run.exitCode, 2) << c.folder.toStdString();
        EXPECT_EQ(run.ErrLines().value(0), c.reason);
        EXPECT_EQ(run.ErrLines().value(1), kHelpHint);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(RunOnEntries({S("--unify")}).exitCode, 2) << "the folder is missing";
    // No case moved anything, even though --apply was given.
    EXPECT_EQ(m_tree.Snapshot(), before);
}

// Options act in the order given. --set renames my.album to album and --apply carries it out, so
// trip/album already exists when --unify checks it. The third line is photo.jpeg.
TEST_F(CliFoldersTest, TheFolderIsJudgedWhereItStandsInTheLine) {
    // "trip/album" exists only once --apply has renamed the folder entry my.album.
    const CliRun run =
        RunOnEntries({S("--set"), S("2"), S("album"), S("--apply"), S("--unify"), S("trip/album")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The pass left photo.jpeg where it was; --unify proposed a new place for it afterwards.
    EXPECT_EQ(run.OutLines().value(2),
              Applied("trip/photo.jpeg", "trip/album/photo.jpeg", "unchanged"));
}

} // namespace
