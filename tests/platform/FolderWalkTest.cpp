// SPDX-License-Identifier: GPL-3.0-or-later
// The walk beneath a folder: what it hands over, what it descends into, what it reports.
#include "platform/FolderWalk.h"
#include "support/TempTree.h"

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QString S(const char* text) {
    return QString::fromUtf8(text);
}

struct Walked {
    QStringList paths; // sorted
    FolderWalkResult result;
};

Walked Walk(const QString& folder, const WorkProgress& progress = {}) {
    Walked walked;
    walked.result = WalkFilesBeneath(
        folder, [&walked](const QString& path, const PathInfo&) { walked.paths << path; },
        progress);
    walked.paths.sort();
    return walked;
}

TEST(FolderWalk, HandsOverEveryEntryButFoldersAtEveryDepth) {
    TempTree tree;
    tree.WriteFile(S(".hidden"));
    tree.WriteFile(S("plain"), "12345");
    tree.WriteFile(S("sub/inner/x.txt"));
    tree.MakeFolder(S("sub/empty"));
    ASSERT_EQ(symlink("..", QFile::encodeName(tree.Path(S("sub/up"))).constData()), 0);

    std::uint64_t plainSize = 0;
    const FolderWalkResult result =
        WalkFilesBeneath(tree.Root(), [&](const QString& path, const PathInfo& info) {
            if (path == tree.Path(S("plain")))
                plainSize = info.size;
        });
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(plainSize, 5u);
    // The link to a folder is handed over as an entry and not followed, so the walk ends.
    EXPECT_EQ(Walk(tree.Root()).paths,
              (QStringList{tree.Path(S(".hidden")), tree.Path(S("plain")),
                           tree.Path(S("sub/inner/x.txt")), tree.Path(S("sub/up"))}));
}

TEST(FolderWalk, ReachesBeneathThePathLimitAndNamesAMissingFolder) {
    TempTree tree;
    QStringList files = tree.MakeDeepTree(S("deep"), 60, 255);
    ASSERT_EQ(files.size(), 60);
    files.sort();
    const Walked deep = Walk(tree.Path(S("deep")));
    EXPECT_TRUE(deep.result.problems.empty());
    EXPECT_EQ(deep.paths, files);

    const Walked missing = Walk(tree.Path(S("missing")));
    EXPECT_TRUE(missing.paths.isEmpty());
    ASSERT_EQ(missing.result.problems.size(), 1u);
    EXPECT_EQ(missing.result.problems[0].path, tree.Path(S("missing")));
    EXPECT_EQ(missing.result.problems[0].errnum, ENOENT);
}

TEST(FolderWalk, StopsWhenProgressSaysSo) {
    TempTree tree;
    for (int i = 0; i < 2000; ++i)
        tree.WriteFile(S("many/f") + QString::number(i));
    qint64 lastDone = 0;
    WorkProgress progress;
    progress.report = [&lastDone](qint64 done, qint64) {
        lastDone = done;
        return done < 1000;
    };
    const Walked walked = Walk(tree.Root(), progress);
    EXPECT_TRUE(walked.result.stopped);
    EXPECT_GE(lastDone, 1000);
    EXPECT_LT(walked.paths.size(), 2000);
}

} // namespace
