// SPDX-License-Identifier: GPL-3.0-or-later
// A long walk lists the next folders on a second thread: it must hand over, report and tell
// exactly what a walk on one thread does, leave no descriptor open and no thread running.
#include "platform/FolderWalk.h"
#include "platform/PathInfo.h"
#include "support/TempTree.h"
#include "support/Text.h"

#include <QStringList>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Entries of a folder of /proc/self: the process's threads or its open descriptors.
int CountProcEntries(const char* folder) {
    DIR* dir = opendir(folder);
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent* ent = readdir(dir))
        if (ent->d_name[0] != '.')
            ++count;
    closedir(dir);
    return count - (std::strcmp(folder, "/proc/self/fd") == 0 ? 1 : 0); // the listing's own
}

// Permissions bind every user but the superuser: where the tests run as root, the walks check
// them as nobody. File system ids belong to the calling thread, and a thread the walk starts
// takes them from it. The tree is made after this, so that nobody owns it and may change it.
class AheadActingAsNobody {
public:
    AheadActingAsNobody() {
        if (geteuid() != 0)
            return;
        setfsgid(65534);
        setfsuid(65534);
        m_acting = true;
    }
    ~AheadActingAsNobody() {
        if (m_acting) {
            setfsuid(0);
            setfsgid(0);
        }
    }
    AheadActingAsNobody(const AheadActingAsNobody&) = delete;
    AheadActingAsNobody& operator=(const AheadActingAsNobody&) = delete;

private:
    bool m_acting = false;
};

// Unmounts what a test mounted, however it ends.
struct AheadMount {
    QByteArray point;
    ~AheadMount() {
        if (!point.isEmpty())
            umount2(point.constData(), MNT_DETACH);
    }
};

// One walk as its caller saw it: every hand-over in order, with the folder beneath the walked
// one, and what the walk reported, with the problems' paths beneath it too.
struct AheadRecord {
    std::vector<std::string> handedOver; // std::string: gtest shows where two differ
    std::vector<std::string> problems;
    FolderWalkResult result;
    int mostThreads = 0; // the process's threads at the busiest moment seen during the walk
};

struct AheadWalkSetup {
    QString root; // walked
    WalkReads reads = WalkReads::IdentityOnly;
    bool skipHidden = false;
    bool alone = false; // no thread lists ahead
    // Each hand-over shows device, inode and time: walks of one tree compare them.
    bool sameFiles = true;
    qint64 stopAfter = 0; // >0: progress asks to stop once this many entries were seen
    // Called at each hand-over before it is recorded, with the folder beneath the root.
    std::function<void(const QString& folder, const QString& name)> during;
};

AheadRecord WalkAheadRecorded(const AheadWalkSetup& setup) {
    SetListingTestHook({0, false, setup.alone});
    AheadRecord record;
    const qsizetype rootLength = setup.root.size();
    const auto sink = [&](const QString& folder, QAnyStringView name, const PathInfo& info) {
        const QString inside = folder.mid(rootLength);
        const QString entry = name.toString();
        if (setup.during)
            setup.during(inside, entry);
        if (record.handedOver.size() % 64 == 0)
            record.mostThreads = std::max(record.mostThreads, CountProcEntries("/proc/self/task"));
        QString line = inside + entry + S(" read=") + QString::number(info.sizeAndTimesRead) +
                       S(" size=") + QString::number(info.size);
        if (setup.sameFiles)
            line += S(" written=") + QString::number(info.lastWriteTime) + S(" device=") +
                    QString::number(info.device) + S(" inode=") + QString::number(info.inode);
        record.handedOver.push_back(line.toStdString());
    };
    WorkProgress progress;
    if (setup.stopAfter > 0)
        progress.report = [&setup](qint64 done, qint64) { return done < setup.stopAfter; };
    record.result = WalkNamesBeneath(setup.root, sink, progress, setup.skipHidden, setup.reads);
    SetListingTestHook({});
    for (const WalkProblem& problem : record.result.problems)
        record.problems.push_back(problem.path.mid(rootLength).toStdString() + ": " +
                                  std::strerror(problem.errnum));
    return record;
}

// What the walk tells of each folder, beneath the root, in a form to compare.
std::vector<std::string> AheadFolderFacts(const FolderWalkResult& result, const QString& root,
                                          const QStringList& folders) {
    std::vector<std::string> facts;
    for (const QString& folder : folders) {
        const QString path = folder.isEmpty() ? root : root + u'/' + folder;
        facts.push_back(folder.toStdString() +
                        " whole=" + std::to_string(result.listed.AllHandedOver(path)) +
                        " clean=" + std::to_string(result.listed.SawNoProgramNames(path)));
    }
    return facts;
}

void ExpectSameWalk(const AheadRecord& alone, const AheadRecord& ahead, const QString& aloneRoot,
                    const QString& aheadRoot, const QStringList& folders) {
    EXPECT_EQ(ahead.handedOver, alone.handedOver);
    EXPECT_EQ(ahead.problems, alone.problems);
    EXPECT_EQ(ahead.result.stopped, alone.result.stopped);
    EXPECT_EQ(AheadFolderFacts(ahead.result, aheadRoot, folders),
              AheadFolderFacts(alone.result, aloneRoot, folders));
}

// A tree with something of every kind the walk treats apart, in many folders.
QStringList MakeAheadTree(TempTree& tree, const QString& top) {
    QStringList folders{QString()};
    const auto file = [&](const QString& relative, const QByteArray& content = "x") {
        tree.WriteFile(top + u'/' + relative, content);
    };
    const auto folder = [&](const QString& relative) {
        tree.MakeFolder(top + u'/' + relative);
        folders << relative;
    };
    for (int i = 0; i < 40; ++i) {
        const QString d = S("d") + QString::number(i).rightJustified(2, u'0');
        folder(d);
        for (int k = 0; k < 5; ++k)
            file(d + S("/f") + QString::number(k), QByteArray(k + i, 'a'));
        if (i % 3 == 0) {
            file(d + S("/.hidden"));
            folder(d + S("/.hid"));
            file(d + S("/.hid/secret"));
        }
        if (i % 4 == 0)
            file(d + S("/.brevolium-partial-copy-x-1"));
        if (i % 5 == 0) {
            folder(d + S("/inner"));
            file(d + S("/inner/g.txt"));
            folder(d + S("/inner/empty"));
        }
        if (i % 7 == 0)
            symlink("..", EncodePath(tree.Path(top + u'/' + d + S("/up"))).constData());
    }
    folder(S("한글 폴더"));
    file(S("한글 폴더/파일.txt"));
    const QByteArray stray = EncodePath(tree.Path(top + S("/d01/"))) + "\xff-folder";
    mkdir(stray.constData(), 0755);
    folders << DecodePath(stray).mid(tree.Path(top).size() + 1);
    close(open((stray + "/\xfe.bin").constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    // Deeper than the window of folders wanted ahead, each level with a sibling after it.
    QString chain = S("chain");
    for (int depth = 0; depth < 8; ++depth) {
        folder(chain);
        file(chain + S("/f.txt"));
        folder(chain + S("/side"));
        file(chain + S("/side/s.txt"));
        chain += S("/c");
    }
    // A listing longer than what is read ahead of the walk in one piece.
    folder(S("long"));
    const QString stem(200, u'n');
    for (int i = 0; i < 1500; ++i)
        file(S("long/") + stem + QString::number(i));
    // Folders that cannot be read, or whose entries cannot be looked up.
    for (const char* locked : {"d07", "d05/inner", "chain/c/c"})
        chmod(EncodePath(tree.Path(top + u'/' + S(locked))).constData(), 0);
    chmod(EncodePath(tree.Path(top + S("/d11"))).constData(), 0444);
    return folders;
}

// Whether the folder is open in this process within a few seconds: the thread that lists ahead
// opens the folders wanted next in its own time.
bool WaitUntilOpenAhead(const QByteArray& folder) {
    using namespace std::chrono_literals;
    for (int attempt = 0; attempt < 5000; ++attempt) {
        DIR* dir = opendir("/proc/self/fd");
        if (!dir)
            return false;
        bool open = false;
        while (const dirent* ent = readdir(dir)) {
            char link[64];
            std::snprintf(link, sizeof link, "/proc/self/fd/%s", ent->d_name);
            char target[4096];
            const ssize_t length = readlink(link, target, sizeof target);
            open = open || (length == folder.size() &&
                            std::memcmp(target, folder.constData(), size_t(length)) == 0);
        }
        closedir(dir);
        if (open)
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// Every way of walking a tree of many folders: the same hand-overs in the same order, the same
// problems, the same facts, with a thread listing ahead or without; and afterwards no thread
// and no descriptor more than before.
TEST(FolderWalkAhead, AManyFolderWalkIsTheWalkOfOneThread) {
    TempTree tree;
    ASSERT_EQ(chmod(EncodePath(tree.Root()).constData(), 0777), 0);
    AheadMount mounted;
    AheadActingAsNobody nobody;
    const QStringList folders = MakeAheadTree(tree, S("many"));
    // A mount point inside the walk, where one may be made.
    const QByteArray point = EncodePath(tree.Path(S("many/d20/mnt")));
    mkdir(point.constData(), 0755);
    if (mount("aheadtest", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") == 0) {
        mounted.point = point;
        tree.WriteFile(S("many/d20/mnt/inside.txt"), "inside");
        tree.WriteFile(S("many/d20/mnt/sub/deep.txt"), "deep");
    }
    const QString root = tree.Path(S("many"));
    // A first walk, so that a thread the runtime starts beside the first other one (as a thread
    // sanitizer does) is there before the counting begins.
    WalkAheadRecorded({.root = root});
    const int threadsBefore = CountProcEntries("/proc/self/task");
    const int descriptorsBefore = CountProcEntries("/proc/self/fd");
    for (const WalkReads reads : {WalkReads::IdentityOnly, WalkReads::SizeAndTimes}) {
        for (const bool skipHidden : {false, true}) {
            SCOPED_TRACE(std::string(reads == WalkReads::IdentityOnly ? "identity" : "statx") +
                         (skipHidden ? ", skipping hidden names" : ""));
            AheadWalkSetup setup{.root = root, .reads = reads, .skipHidden = skipHidden};
            setup.alone = true;
            const AheadRecord alone = WalkAheadRecorded(setup);
            setup.alone = false;
            const AheadRecord ahead = WalkAheadRecorded(setup);
            ExpectSameWalk(alone, ahead, root, root, folders);
            EXPECT_GT(alone.handedOver.size(), 1500u);
            EXPECT_FALSE(alone.problems.empty());
            EXPECT_EQ(alone.mostThreads, threadsBefore);
            EXPECT_GT(ahead.mostThreads, threadsBefore) << "a long walk lists ahead";
            EXPECT_EQ(CountProcEntries("/proc/self/task"), threadsBefore);
            EXPECT_EQ(CountProcEntries("/proc/self/fd"), descriptorsBefore);
        }
    }
    // A walk of a folder or two starts no thread.
    const AheadRecord small = WalkAheadRecorded({.root = tree.Path(S("many/d10"))});
    EXPECT_EQ(small.handedOver.size(), 6u);
    EXPECT_EQ(small.mostThreads, threadsBefore);
}

// A change made to a folder after its parent was listed and before the walk's turn came to it,
// by then read ahead: the walk finds the folder as it is at its turn, as a walk on one thread
// does.
TEST(FolderWalkAhead, AFolderChangedAfterItWasReadAheadIsTakenAsItIsAtItsTurn) {
    using Change = std::function<void(const QByteArray& folder, const QByteArray& aside)>;
    const auto move = [](const QByteArray& from, const QByteArray& to) {
        ASSERT_EQ(rename(from.constData(), to.constData()), 0) << std::strerror(errno);
    };
    const auto makeFile = [](const QByteArray& path) {
        const int fd = open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        close(fd);
    };
    const struct {
        const char* label;
        Change change;
    } cases[] = {
        {"removed",
         [&](const QByteArray& f, const QByteArray& aside) { move(f, aside + "/gone"); }},
        {"replaced by a file",
         [&](const QByteArray& f, const QByteArray& aside) {
             move(f, aside + "/gone");
             makeFile(f);
         }},
        {"replaced by a link to a folder",
         [&](const QByteArray& f, const QByteArray& aside) {
             move(f, aside + "/gone");
             ASSERT_EQ(symlink((aside + "/spare").constData(), f.constData()), 0);
         }},
        {"replaced by another folder",
         [&](const QByteArray& f, const QByteArray& aside) {
             move(f, aside + "/gone");
             move(aside + "/spare", f);
         }},
        {"made unreadable",
         [](const QByteArray& f, const QByteArray&) { ASSERT_EQ(chmod(f.constData(), 0), 0); }},
        {"made unsearchable",
         [](const QByteArray& f, const QByteArray&) { ASSERT_EQ(chmod(f.constData(), 0444), 0); }},
        {"given a file", [&](const QByteArray& f, const QByteArray&) { makeFile(f + "/new.txt"); }},
        {"left by a file",
         [](const QByteArray& f, const QByteArray&) {
             ASSERT_EQ(unlink((f + "/f1").constData()), 0);
         }},
        {"with a file renamed",
         [&](const QByteArray& f, const QByteArray&) { move(f + "/f0", f + "/g0"); }},
    };
    for (const auto& c : cases) {
        for (const WalkReads reads : {WalkReads::IdentityOnly, WalkReads::SizeAndTimes}) {
            SCOPED_TRACE(std::string(c.label) +
                         (reads == WalkReads::IdentityOnly ? ", identity" : ", statx"));
            QString roots[2];
            AheadRecord records[2];
            bool readAhead = false;
            for (const bool alone : {true, false}) {
                TempTree tree;
                ASSERT_EQ(chmod(EncodePath(tree.Root()).constData(), 0777), 0);
                AheadActingAsNobody nobody;
                QStringList folders;
                for (int i = 0; i < 30; ++i) {
                    const QString a = S("a") + QString::number(i).rightJustified(2, u'0');
                    for (int k = 0; k < 3; ++k)
                        tree.WriteFile(S("w/") + a + S("/f") + QString::number(k),
                                       QByteArray(k + 1, 'x'));
                }
                tree.WriteFile(S("aside/spare/other.txt"), "spare");
                const QString root = tree.Path(S("w"));
                // The folders in the walk's order, from a walk without changes.
                QStringList order;
                WalkAheadRecorded({.root = root,
                                   .reads = reads,
                                   .alone = true,
                                   .during = [&order](const QString& folder, const QString&) {
                                       if (order.isEmpty() || order.back() != folder)
                                           order << folder;
                                   }});
                ASSERT_EQ(order.size(), 30);
                // Late enough that the walk lists ahead, and the next but one folder.
                const QString before = order[20];
                const QString changed = order[22];
                const QByteArray target = EncodePath(root + changed.chopped(1));
                const QByteArray aside = EncodePath(tree.Path(S("aside")));
                bool done = false;
                AheadWalkSetup setup{
                    .root = root, .reads = reads, .alone = alone, .sameFiles = false};
                setup.during = [&](const QString& folder, const QString&) {
                    if (done || folder != before)
                        return;
                    done = true;
                    if (!alone)
                        readAhead = WaitUntilOpenAhead(target);
                    c.change(target, aside);
                };
                const int descriptorsBefore = CountProcEntries("/proc/self/fd");
                records[alone ? 0 : 1] = WalkAheadRecorded(setup);
                roots[alone ? 0 : 1] = root;
                EXPECT_TRUE(done);
                EXPECT_EQ(CountProcEntries("/proc/self/fd"), descriptorsBefore);
            }
            EXPECT_TRUE(readAhead) << "the folder was open ahead of the walk when it changed";
            QStringList folders{QString()};
            for (int i = 0; i < 30; ++i)
                folders << S("a") + QString::number(i).rightJustified(2, u'0');
            ExpectSameWalk(records[0], records[1], roots[0], roots[1], folders);
        }
    }
}

// A walk stopped midway, early or late: the same hand-overs up to the stop as on one thread, and
// nothing left open or running, whatever the thread had read ahead by then.
TEST(FolderWalkAhead, AWalkStoppedMidwayLeavesNothingOpen) {
    TempTree tree;
    QStringList folders{QString()};
    for (int i = 0; i < 80; ++i) {
        const QString b = S("b") + QString::number(i).rightJustified(2, u'0');
        folders << b;
        for (int k = 0; k < 20; ++k)
            tree.WriteFile(S("s/") + b + S("/f") + QString::number(k));
        if (i % 10 == 0) {
            folders << b + S("/in");
            tree.WriteFile(S("s/") + b + S("/in/g"));
        }
    }
    const QString root = tree.Path(S("s"));
    WalkAheadRecorded({.root = root}); // as above: runtime threads first
    const int threadsBefore = CountProcEntries("/proc/self/task");
    const int descriptorsBefore = CountProcEntries("/proc/self/fd");
    // Progress is asked every 256 entries: these stop at the first, a middle and a late one.
    for (const qint64 stopAfter : {200, 900, 1500}) {
        SCOPED_TRACE(stopAfter);
        AheadWalkSetup setup{.root = root, .alone = true, .stopAfter = stopAfter};
        const AheadRecord alone = WalkAheadRecorded(setup);
        setup.alone = false;
        const AheadRecord ahead = WalkAheadRecorded(setup);
        EXPECT_TRUE(alone.result.stopped);
        EXPECT_LT(alone.handedOver.size(), 1608u);
        ExpectSameWalk(alone, ahead, root, root, folders);
        EXPECT_EQ(CountProcEntries("/proc/self/task"), threadsBefore);
        EXPECT_EQ(CountProcEntries("/proc/self/fd"), descriptorsBefore);
    }
}

} // namespace
