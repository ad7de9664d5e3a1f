// SPDX-License-Identifier: GPL-3.0-or-later
// The walk beneath a folder: what it hands over, what it descends into, what it reports.
#include "platform/FolderWalk.h"
#include "platform/PathInfo.h"
#include "support/TempTree.h"
#include "support/Text.h"

#include <fcntl.h>

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    EXPECT_FALSE(walked.result.listed.AllHandedOver(tree.Path(S("many"))))
        << "a listing cut short leaves entries out";
}

// What the walk tells of each folder it listed: whether every entry went to the caller as a file,
// and whether a name of the program's hidden forms was there, handed over or not.
TEST(FolderWalk, TellsWhichFoldersItHandedOverWholeAndWhereTheProgramsNamesWere) {
    TempTree tree;
    tree.WriteFile(S("plain/a"));
    tree.WriteFile(S("plain/b"));
    tree.MakeFolder(S("empty"));
    tree.WriteFile(S("hidden/.h"));
    tree.WriteFile(S("hidden/c"));
    tree.WriteFile(S("parent/d"));
    tree.WriteFile(S("parent/child/e"));
    tree.WriteFile(S("copies/.brevolium-partial-copy-ab-12"));
    tree.WriteFile(S("copies/f"));
    tree.WriteFile(S("near/.brevolium"));
    tree.WriteFile(S("near/.brevolium_x"));
    const struct {
        const char* folder;
        bool whole;          // without skipping hidden names
        bool wholeSkipping;  // skipping them
        bool noProgramNames; // either way
    } cases[] = {
        {"plain", true, true, true},        {"empty", true, true, true},
        {"hidden", true, false, true},      {"parent", false, false, true},
        {"parent/child", true, true, true}, {"copies", true, false, false},
        {"near", true, false, true},        {"", false, false, true},
    };
    for (const bool skipHidden : {false, true}) {
        const FolderWalkResult result = WalkNamesBeneath(
            tree.Root(), [](const QString&, QAnyStringView, const PathInfo&) {}, {}, skipHidden,
            WalkReads::IdentityOnly);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.folder) + (skipHidden ? " skipping hidden names" : ""));
            const QString folder = *c.folder ? tree.Path(S(c.folder)) : tree.Root();
            EXPECT_EQ(result.listed.AllHandedOver(folder), skipHidden ? c.wholeSkipping : c.whole);
            EXPECT_EQ(result.listed.SawNoProgramNames(folder), c.noProgramNames);
        }
        // A folder the walk never listed tells nothing.
        EXPECT_FALSE(result.listed.AllHandedOver(tree.Path(S("elsewhere"))));
        EXPECT_FALSE(result.listed.SawNoProgramNames(tree.Path(S("elsewhere"))));
    }
}

// What a walk hands over, by path: the identity it gives each entry.
std::map<QString, PathInfo> WalkIdentities(const QString& folder, WalkReads reads) {
    std::map<QString, PathInfo> found;
    const FolderWalkResult result = WalkFilesBeneath(
        folder, [&found](const QString& path, const PathInfo& info) { found[path] = info; }, {},
        false, reads);
    EXPECT_TRUE(result.problems.empty());
    return found;
}

// Every entry's identity as the walk gives it without reading files one by one is the one
// statx gives, and both walks hand over the same entries.
void ExpectIdentitiesOfStatx(const QString& folder) {
    const std::map<QString, PathInfo> listed = WalkIdentities(folder, WalkReads::IdentityOnly);
    const std::map<QString, PathInfo> read = WalkIdentities(folder, WalkReads::SizeAndTimes);
    ASSERT_EQ(listed.size(), read.size());
    for (const auto& [path, info] : listed) {
        SCOPED_TRACE(path.toStdString());
        PathInfo now;
        ASSERT_TRUE(ReadPathInfo(path, now));
        EXPECT_EQ(info.device, now.device);
        EXPECT_EQ(info.inode, now.inode);
        EXPECT_FALSE(info.isDirectory);
        ASSERT_TRUE(read.count(path));
        EXPECT_EQ(read.at(path).inode, now.inode);
    }
}

struct FileSystemCase {
    const char* label;
    const char* base; // where the tree is made; empty: the system's temporary folder
};

class WalkIdentityTest : public ::testing::TestWithParam<FileSystemCase> {};

TEST_P(WalkIdentityTest, IdentityFromListingsIsTheIdentityStatxGives) {
    TempTree tree{S(GetParam().base)};
    if (!tree.IsValid())
        GTEST_SKIP() << "no temporary folder can be made under " << GetParam().base;
    tree.WriteFile(S("a.txt"), "a");
    tree.WriteFile(S(".hidden"), "h");
    tree.WriteFile(S("sub/deeper/b.txt"), "b");
    const QByteArray stray = EncodePath(tree.Path(S("sub/"))) + "\xff.bin";
    const int fd = open(stray.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    close(fd);
    // Hard links: two names, one file, one identity.
    ASSERT_EQ(link(EncodePath(tree.Path(S("a.txt"))).constData(),
                   EncodePath(tree.Path(S("sub/deeper/a-link.txt"))).constData()),
              0);
    ASSERT_EQ(symlink("a.txt", EncodePath(tree.Path(S("symlink"))).constData()), 0);
    ASSERT_EQ(mkfifo(EncodePath(tree.Path(S("sub/fifo"))).constData(), 0644), 0);

    ExpectIdentitiesOfStatx(tree.Root());
    const std::map<QString, PathInfo> listed = WalkIdentities(tree.Root(), WalkReads::IdentityOnly);
    ASSERT_TRUE(listed.count(tree.Path(S("sub/deeper/a-link.txt"))));
    EXPECT_EQ(listed.at(tree.Path(S("a.txt"))).inode,
              listed.at(tree.Path(S("sub/deeper/a-link.txt"))).inode);
    EXPECT_NE(listed.at(tree.Path(S("a.txt"))).inode, listed.at(tree.Path(S("symlink"))).inode)
        << "a link is an entry of its own, not followed";
    EXPECT_EQ(listed.at(tree.Path(S("a.txt"))).size, 0u) << "no size read without asking";
}

INSTANTIATE_TEST_SUITE_P(FileSystems, WalkIdentityTest,
                         ::testing::Values(FileSystemCase{"Temporary", ""},
                                           FileSystemCase{"SharedMemory", "/dev/shm"}),
                         [](const auto& info) { return std::string(info.param.label); });

// A folder whose listing the kernel gives in several pieces: every entry comes once, in either
// way of reading, and the folders beside it are still walked.
TEST(FolderWalk, ListingsLongerThanOneReadComeWhole) {
    TempTree tree;
    QStringList files;
    const QString stem(200, u'n');
    for (int i = 0; i < 700; ++i)
        files << tree.WriteFile(S("long/") + stem + QString::number(i));
    files << tree.WriteFile(S("long/sub/inner.txt"));
    files << tree.WriteFile(S("beside/b.txt"));
    files.sort();
    for (WalkReads reads : {WalkReads::SizeAndTimes, WalkReads::IdentityOnly}) {
        QStringList walked;
        const FolderWalkResult result = WalkFilesBeneath(
            tree.Root(), [&walked](const QString& path, const PathInfo&) { walked << path; }, {},
            false, reads);
        EXPECT_TRUE(result.problems.empty());
        walked.sort();
        EXPECT_EQ(walked, files) << (reads == WalkReads::IdentityOnly ? "identity" : "statx");
    }
}

// Unmounts what the test mounted, however the test ends.
struct MountGuard {
    QByteArray point;
    ~MountGuard() {
        if (!point.isEmpty())
            umount2(point.constData(), MNT_DETACH);
    }
};

// A listing gives a mount point the inode it covers; the walk must give the mounted one.
TEST(FolderWalk, MountPointsInsideTheWalkGiveTheMountedIdentity) {
    TempTree tree;
    tree.WriteFile(S("before.txt"), "b");
    tree.WriteFile(S("covered.txt"), "covered");
    tree.WriteFile(S("mnt/hidden-by-mount.txt"), "under");
    const QString bound = tree.WriteFile(S("elsewhere/bound.txt"), "bound");
    MountGuard folderMount{EncodePath(tree.Path(S("mnt")))};
    if (mount("walktest", folderMount.point.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              "size=1m") != 0) {
        const int error = errno;
        folderMount.point.clear();
        GTEST_SKIP() << "mounting a tmpfs needs root (CAP_SYS_ADMIN): " << std::strerror(error);
    }
    MountGuard fileMount{EncodePath(tree.Path(S("covered.txt")))};
    ASSERT_EQ(mount(EncodePath(bound).constData(), fileMount.point.constData(), nullptr, MS_BIND,
                    nullptr),
              0)
        << "a file mounted over a file: " << std::strerror(errno);
    tree.WriteFile(S("mnt/inside.txt"), "inside");
    tree.WriteFile(S("mnt/sub/deep.txt"), "deep");

    ExpectIdentitiesOfStatx(tree.Root());
    const std::map<QString, PathInfo> listed = WalkIdentities(tree.Root(), WalkReads::IdentityOnly);
    EXPECT_TRUE(listed.count(tree.Path(S("mnt/inside.txt"))));
    EXPECT_FALSE(listed.count(tree.Path(S("mnt/hidden-by-mount.txt"))));
    PathInfo boundInfo;
    ASSERT_TRUE(ReadPathInfo(bound, boundInfo));
    EXPECT_EQ(listed.at(tree.Path(S("covered.txt"))).inode, boundInfo.inode)
        << "a file mounted over a file is the mounted one";
}

TEST(FolderWalk, ListingsWhoseInodesAreNotTheFilesOwnAreNotTrusted) {
    TempTree tree;
    tree.WriteFile(S("a.txt"));
    tree.WriteFile(S("sub/b.txt"));
    // Listings that disagree with statx, on a file system known for it (as overlay is): the
    // walk reads every file.
    SetListingTestHook({std::uint64_t{1} << 40, true});
    ExpectIdentitiesOfStatx(tree.Root());
    // The same listings on a file system taken at its word give other inodes: the hook bites.
    SetListingTestHook({std::uint64_t{1} << 40, false});
    const std::map<QString, PathInfo> listed = WalkIdentities(tree.Root(), WalkReads::IdentityOnly);
    SetListingTestHook({});
    PathInfo a;
    ASSERT_TRUE(ReadPathInfo(tree.Path(S("a.txt")), a));
    EXPECT_EQ(listed.at(tree.Path(S("a.txt"))).inode, a.inode + (std::uint64_t{1} << 40));
}

} // namespace
