// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/UndoDisk.h"
#include "support/Text.h"

#include "platform/FolderWalk.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "rename/FileIdentity.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct HookReset {
    ~HookReset() { SetListingTestHook({}); }
};

// A folder of every kind of entry a plan may ask about, and the paths to ask: each answer from
// a listing must be the answer statx gives, whether the folder is listed or asked per path.
class DiskNowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_tree.WriteFile(S("d/plain"), "p");
        m_tree.WriteFile(S("d/.hidden"), "h");
        m_tree.WriteFile(S("d/한글 이름"), "k");
        m_tree.WriteFile(DecodeFileName(QByteArrayView("d/caf\xe9")), "l");
        m_tree.WriteFile(S("d/inner/file"), "i");
        ASSERT_EQ(link(EncodePath(P("d/plain")).constData(), EncodePath(P("d/hard")).constData()),
                  0);
        ASSERT_EQ(symlink("nowhere", EncodePath(P("d/dangling")).constData()), 0);
        ASSERT_EQ(symlink("inner", EncodePath(P("d/to-folder")).constData()), 0);
        m_tree.WriteFile(S("few/one"), "1");
        const char* const asked[] = {"d/plain",     "d/.hidden",   "d/한글 이름", "d/hard",
                                     "d/dangling",  "d/to-folder", "d/inner",     "d/missing",
                                     "d/plain/x",   "gone/file",   "few/one",     "few/none",
                                     "d/inner/file"};
        for (const char* relative : asked)
            m_asked << P(relative);
        m_asked << m_tree.Path(DecodeFileName(QByteArrayView("d/caf\xe9")));
        m_asked << m_tree.Root() + S("/d/") + QChar(0xDCFF); // a name no file has
    }

    QString P(const char* relative) const { return m_tree.Path(S(relative)); }

    // Every asked path compared with statx; `often` times told, so that their folders are listed.
    void ExpectSameAsStatx(int often) {
        DiskNow now;
        for (int i = 0; i < often; ++i)
            for (const QString& path : m_asked)
                now.Expect(path);
        for (const QString& path : m_asked) {
            SCOPED_TRACE(path.toStdString());
            const FileIdentity read = ReadFileIdentity(path);
            const FileIdentity listed = now.At(path);
            EXPECT_EQ(listed.exists, read.exists);
            EXPECT_EQ(listed.device, read.device);
            EXPECT_EQ(listed.inode, read.inode);
            // An answer taken from a listing has no birth time; one read per path has statx's.
            if (listed.birth != 0) {
                EXPECT_EQ(listed.birth, read.birth);
            }
        }
    }

    TempTree m_tree;
    QStringList m_asked;
};

TEST_F(DiskNowTest, ListedAndAskedPerPathAnswersAreThoseOfStatx) {
    for (const int often : {1, 20}) {
        SCOPED_TRACE(often);
        ExpectSameAsStatx(often);
    }
}

// A file system whose listings give other numbers than the files' own (as overlay's may) is
// asked per path once it is recognised, and every answer is statx's.
TEST_F(DiskNowTest, ListingsWithOtherInodesAreNotTakenWhereRecognised) {
    HookReset reset;
    SetListingTestHook({std::uint64_t{1} << 40, true});
    ExpectSameAsStatx(20);
}

// Listings let go to keep few entries, while the plan goes back and forth between folders: each
// folder is listed again, then asked per path, and every answer stays the one statx gives.
TEST(DiskNowKeptListingsTest, AnswersStayThoseOfStatxWhenListingsAreLetGo) {
    TempTree tree;
    QStringList asked;
    for (const char* folder : {"one", "two", "three"}) {
        for (int i = 0; i < 12; ++i)
            asked << tree.WriteFile(S(folder) + S("/f") + QString::number(i), "x");
        asked << tree.Path(S(folder) + S("/missing"));
    }
    // Room for about one folder's listing: each folder asked lets the one before go.
    DiskNow now(16);
    for (int i = 0; i < 20; ++i)
        for (const QString& path : asked)
            now.Expect(path);
    for (int round = 0; round < 4; ++round) {
        for (qsizetype i = 0; i < 13; ++i) {
            for (qsizetype folder = 0; folder < 3; ++folder) {
                const QString& path = asked[folder * 13 + (i + round) % 13];
                SCOPED_TRACE(path.toStdString());
                const FileIdentity read = ReadFileIdentity(path);
                const FileIdentity listed = now.At(path);
                EXPECT_EQ(listed.exists, read.exists);
                EXPECT_EQ(listed.device, read.device);
                EXPECT_EQ(listed.inode, read.inode);
            }
        }
    }
}

// Moves planned on top of the disk: a path is where the latest planned move of it, or of a
// folder above it, put it; a path moved away from names nothing.
TEST(PlannedDiskTest, PathsFollowThePlannedMovesOfThemAndOfTheirFolders) {
    TempTree tree;
    const QString a = tree.WriteFile(S("a/x"), "x");
    tree.WriteFile(S("a/y"), "y");
    tree.WriteFile(S("c"), "c");
    const auto path = [&tree](const char* relative) { return tree.Path(S(relative)); };
    const FileIdentity x = ReadFileIdentity(a);
    const FileIdentity c = ReadFileIdentity(path("c"));
    const FileIdentity folder = ReadFileIdentity(path("a"));
    DiskNow now;
    PlannedDisk disk(now);
    disk.Move(path("a"), path("b"));    // the folder, with everything in it
    disk.Move(path("b/y"), path("a"));  // out of it, to the folder's old name
    disk.Move(path("c"), path("b/x2")); // into it
    disk.Move(path("b/x"), path("c"));  // out again, to a name freed before
    const struct {
        const char* path;
        const FileIdentity* is; // null: nothing there
    } cases[] = {
        {"b/x", nullptr}, {"c", &x},        {"b/x2", &c},        {"a/x", nullptr},
        {"b", &folder},   {"b/y", nullptr}, {"b/none", nullptr},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.path);
        const FileIdentity at = disk.At(path(one.path));
        EXPECT_EQ(at.exists, one.is != nullptr);
        if (one.is) {
            EXPECT_TRUE(at.Is(one.is->device, one.is->inode, one.is->birth));
        }
    }
    // The folder's old name holds y now.
    EXPECT_TRUE(disk.At(path("a")).Is(ReadFileIdentity(path("a/y")).device,
                                      ReadFileIdentity(path("a/y")).inode, 0));
}

// Many planned moves, so that the table of planned paths grows several times over: each file
// moved out to another folder, then back to the name of the next one, then its folder renamed.
// Every path is looked up through the chains of moves of it and of its folder.
TEST(PlannedDiskTest, ManyMovesAreFollowedThroughChainsAndTheirFolder) {
    TempTree tree;
    constexpr int kFiles = 150;
    const auto at = [&tree](const QString& relative) { return tree.Path(relative); };
    const auto file = [](const char* folder, int i) {
        return S(folder) + S("/f") + QString::number(i % kFiles);
    };
    std::vector<FileIdentity> identities;
    for (int i = 0; i < kFiles; ++i)
        identities.push_back(ReadFileIdentity(tree.WriteFile(file("a", i), "x")));
    const FileIdentity kept = ReadFileIdentity(tree.WriteFile(S("a/kept"), "k"));
    DiskNow now;
    for (int i = 0; i < kFiles; ++i)
        now.Expect(at(file("a", i)));
    PlannedDisk disk(now);
    for (int i = 0; i < kFiles; ++i)
        disk.Move(at(file("a", i)), at(file("b", i)));
    for (int i = 0; i < kFiles; ++i)
        disk.Move(at(file("b", i)), at(file("a", i + 1)));
    disk.Move(at(S("a")), at(S("c")));
    for (int i = 0; i < kFiles; ++i) {
        SCOPED_TRACE(i);
        const FileIdentity& moved = identities[static_cast<std::size_t>(i)];
        EXPECT_TRUE(disk.At(at(file("c", i + 1))).Is(moved.device, moved.inode, moved.birth));
        EXPECT_FALSE(disk.At(at(file("a", i))).exists);
        EXPECT_FALSE(disk.At(at(file("b", i))).exists);
    }
    EXPECT_TRUE(disk.At(at(S("c/kept"))).Is(kept.device, kept.inode, kept.birth));
    EXPECT_FALSE(disk.At(at(S("a/kept"))).exists);
    EXPECT_FALSE(disk.At(at(S("c/none"))).exists);
}

} // namespace
