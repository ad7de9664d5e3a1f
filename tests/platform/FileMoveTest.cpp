// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileMove.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "support/TempTree.h"
#include "support/Text.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using Snapshot = std::map<QString, QByteArray>;

// Pairs each route with the label that SCOPED_TRACE prints, so a failure inside a loop over routes
// names the route it happened on.
struct NamedRoute {
    MoveRoute route;
    const char* name;
};
// The three routes that every route-looping test runs through, one full round per entry; the
// Automatic entry lets each test hold the default choice to the same outcome as the two forced
// ones.
const NamedRoute kRoutes[] = {
    {MoveRoute::Automatic, "automatic"},
    {MoveRoute::LinkThenUnlink, "link then unlink"},
    {MoveRoute::CheckThenRename, "check then rename"},
};

// The link stores the target text exactly as given, so a relative target is resolved from the
// link's own folder and not from the working folder. ASSERT_EQ inside a void helper ends only this
// helper on failure, and the calling test goes on.
void MakeLink(const QString& target, const QString& link) {
    ASSERT_EQ(symlink(EncodePath(target).constData(), EncodePath(link).constData()), 0);
}

// Returns the link's stored text, not the file it points at. Any failure, such as a path that is
// not a link, gives an empty array. Text longer than the 4096-byte buffer comes back cut short,
// because readlink neither adds a terminator nor reports truncation.
QByteArray ReadLink(const QString& link) {
    char buffer[4096];
    const ssize_t length = readlink(EncodePath(link).constData(), buffer, sizeof buffer);
    return length < 0 ? QByteArray() : QByteArray(buffer, length);
}

// Files with a pattern long enough to take several rounds of the copy buffer.
QByteArray PatternedContent(int size) {
    // Byte i is (131*i + i/977) mod 256. The i/977 term shifts the pattern once every 977 bytes,
    // so it never repeats every 256 bytes: byte 977 is 244 here where the first term alone would
    // give 243. A block copied to the wrong offset then shows up as different content.
    QByteArray content(size, '\0');
    for (int i = 0; i < size; ++i)
        content[i] = static_cast<char>((i * 131 + i / 977) & 0xff);
    return content;
}

// Sets the immutable flag on a path for the guard's lifetime, so that removing an entry of a
// real folder fails the way a protected file does. Needs a privileged user and a file system
// that keeps the flag; tests skip otherwise.
class ImmutableGuard {
public:
    // The path is encoded once and the flag is set at once. m_set records whether that worked, so
    // IsSet can tell the test to skip and the destructor clears only a flag this guard really set.
    explicit ImmutableGuard(const QString& path) : m_path(EncodePath(path)) {
        m_set = SetFlag(true);
    }
    // Each test declares its guard after the tree it guards, so C++ destroys the guard first and
    // the entry is no longer immutable by the time the tree's own destructor runs.
    ~ImmutableGuard() {
        if (m_set)
            SetFlag(false);
    }
    // False means the flag could not be set here, for example without privilege or on a file
    // system that has no such flag; callers skip on false instead of failing.
    bool IsSet() const { return m_set; }

private:
    // Reads the current attribute flags, changes only FS_IMMUTABLE_FL and writes them back, so any
    // other flag on the entry is kept. O_RDONLY also opens folders, and O_NONBLOCK keeps the open
    // from waiting on special files. The descriptor is closed whether the ioctls worked or not.
    bool SetFlag(bool on) {
        const int fd = open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return done;
    }

    // The encoded path, kept so that the destructor's call works on the same bytes the constructor
    // used.
    QByteArray m_path;
    // Starts false, so a guard whose constructor failed never tries to clear the flag.
    bool m_set = false;
};

// A second tree on another file system, for the moves that must cross one.
bool OnDifferentFileSystems(const QString& a, const QString& b) {
    // Both structures are zero-initialised, so a failed stat leaves no stray values behind.
    struct stat sa {
    }, sb{};
    // True only when both stats succeed and the device ids differ; a path that cannot be read
    // counts as the same file system, so the fixture skips instead of testing on one device.
    return stat(EncodePath(a).constData(), &sa) == 0 && stat(EncodePath(b).constData(), &sb) == 0 &&
           sa.st_dev != sb.st_dev;
}

// Each route gets a fresh tree and makes three moves in it, one after another: a file into a
// subfolder under a new name, a folder under a new name, and a symbolic link into a subfolder.
TEST(FileMove, MovesFilesFoldersAndLinksOnEveryRoute) {
    for (const NamedRoute& r : kRoutes) {
        SCOPED_TRACE(r.name);
        TempTree tree;
        tree.WriteFile(S("a.txt"), "alpha");
        tree.WriteFile(S("dir/inner.txt"), "inner");
        tree.MakeFolder(S("sub"));
        MakeLink(S("a.txt"), tree.Path(S("ln")));

        for (const auto& [from, to] : {std::pair{"a.txt", "sub/b.txt"}, std::pair{"dir", "dir2"},
                                       std::pair{"ln", "sub/ln2"}}) {
            const MoveResult result =
                MoveWithoutReplacing(tree.Path(S(from)), tree.Path(S(to)), r.route);
            EXPECT_TRUE(result.ok) << from << ": " << result.reason.toStdString();
            EXPECT_EQ(result.error, 0);
        }
        // The snapshot shows a folder as "<dir>" and a link as "-> " followed by its target
        // resolved from the link's folder. The stored text a.txt now resolves inside sub, where no
        // a.txt exists, which shows the link was moved as a link and not replaced by its target's
        // content.
        const Snapshot expected = {{S("dir2"), "<dir>"},
                                   {S("dir2/inner.txt"), "inner"},
                                   {S("sub"), "<dir>"},
                                   {S("sub/b.txt"), "alpha"},
                                   {S("sub/ln2"), "-> " + EncodePath(tree.Path(S("sub/a.txt")))}};
        EXPECT_EQ(tree.Snapshot(), expected);
        // Confirms the stored link text itself did not change during the move.
        EXPECT_EQ(ReadLink(tree.Path(S("sub/ln2"))), "a.txt") << "the link itself moved";
    }
}

// Every pair of source kind and target kind must fail with EEXIST, even where rename(2) alone
// would replace the target: a file over a file, or a folder over an empty folder.
TEST(FileMove, NeverReplacesAnExistingTargetOnAnyRoute) {
    for (const NamedRoute& r : kRoutes) {
        SCOPED_TRACE(r.name);
        TempTree tree;
        tree.WriteFile(S("file"), "source file");
        tree.WriteFile(S("folder/kept"), "source folder");
        MakeLink(S("file"), tree.Path(S("link")));
        tree.WriteFile(S("target-file"), "target file");
        tree.MakeFolder(S("target-empty-folder"));
        // A dangling link still takes its name, so a target's existence must be judged by the name
        // itself and not by following the link.
        MakeLink(S("nowhere"), tree.Path(S("target-dangling-link")));
        const Snapshot before = tree.Snapshot();

        // Three sources times five targets, minus the two pairs where a path meets itself, gives
        // 13 refused moves per route.
        for (const char* from : {"file", "folder", "link"})
            for (const char* to :
                 {"target-file", "target-empty-folder", "target-dangling-link", "file", "folder"}) {
                // Compares the texts, not the pointers, to skip a source paired with itself; that
                // pair is checked on its own below, because its error code is not required to be
                // EEXIST.
                if (QByteArray(from) == to)
                    continue;
                SCOPED_TRACE(std::string(from) + " -> " + to);
                const MoveResult result =
                    MoveWithoutReplacing(tree.Path(S(from)), tree.Path(S(to)), r.route);
                EXPECT_FALSE(result.ok);
                EXPECT_EQ(result.error, EEXIST) << result.reason.toStdString();
            }
        EXPECT_FALSE(MoveWithoutReplacing(tree.Path(S("file")), tree.Path(S("file")), r.route).ok)
            << "a path onto itself";
        // All refusals together must leave every entry as it was, including the sources.
        EXPECT_EQ(tree.Snapshot(), before);
    }
}

// A missing target folder and a missing source must both give ENOENT with a non-empty reason on
// every route, and no entry may change.
TEST(FileMove, FailsWithoutChangeWhenAFolderOrTheSourceIsMissing) {
    for (const NamedRoute& r : kRoutes) {
        SCOPED_TRACE(r.name);
        TempTree tree;
        tree.WriteFile(S("a.txt"), "a");
        tree.MakeFolder(S("dir"));
        const Snapshot before = tree.Snapshot();
        for (const auto& [from, to] :
             {std::pair{"a.txt", "missing/a.txt"}, std::pair{"dir", "missing/dir"},
              std::pair{"gone.txt", "b.txt"}}) {
            const MoveResult result =
                MoveWithoutReplacing(tree.Path(S(from)), tree.Path(S(to)), r.route);
            EXPECT_FALSE(result.ok) << from;
            EXPECT_EQ(result.error, ENOENT) << from << ": " << result.reason.toStdString();
            EXPECT_FALSE(result.reason.isEmpty());
        }
        EXPECT_EQ(tree.Snapshot(), before);
    }
}

TEST(FileMove, RefusesPathsThatDoNotEndInAName) {
    TempTree tree;
    tree.WriteFile(S("a.txt"), "a");
    tree.WriteFile(S("dir/inner"), "inner");
    const Snapshot before = tree.Snapshot();
    // A one-character string holding U+0000. Such a character would end the path early once it is
    // handed to the system as a C string.
    const QString nul = QString(QChar(0));
    struct Case {
        QString from, to;
    };
    // Each case ends in something other than a name: a trailing slash, ".", "..", an embedded NUL,
    // or an empty text, on the source side or the target side.
    const Case cases[] = {
        {tree.Path(S("dir")), tree.Path(S("moved/"))}, // would move, leaving a nameless path
        {tree.Path(S("dir")), tree.Path(S("dir/."))},
        {tree.Path(S("a.txt")), tree.Path(S("dir/.."))},
        {tree.Path(S("a.txt")), tree.Path(S("b.txt")) + nul + S("x")}, // would hit "b.txt"
        {tree.Path(S("a.txt")) + nul, tree.Path(S("c.txt"))},
        {tree.Path(S("dir/")), tree.Path(S("moved"))},
        {QString(), tree.Path(S("c.txt"))},
        {tree.Path(S("a.txt")), QString()},
    };
    // All routes share one tree, because no case may change anything; the single snapshot check at
    // the end covers all 24 attempts.
    for (const NamedRoute& r : kRoutes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(r.name) + ": " + c.from.toStdString() + " -> " +
                         c.to.toStdString());
            const MoveResult result = MoveWithoutReplacing(c.from, c.to, r.route);
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.error, EINVAL);
        }
    EXPECT_EQ(tree.Snapshot(), before);
}

// The locked folder is made immutable, so its entry can be given a second name in open but cannot
// be removed from locked. The link route must then remove the new name, report EPERM and leave the
// tree as it was.
TEST(FileMove, LinkRouteTakesTheNewNameBackWhenTheOldOneCannotGo) {
    TempTree tree;
    tree.WriteFile(S("locked/a.txt"), "a");
    tree.MakeFolder(S("open"));
    ImmutableGuard guard(tree.Path(S("locked")));
    if (!guard.IsSet())
        GTEST_SKIP() << "the immutable flag cannot be set here";
    const Snapshot before = tree.Snapshot();

    const MoveResult result = MoveWithoutReplacing(
        tree.Path(S("locked/a.txt")), tree.Path(S("open/b.txt")), MoveRoute::LinkThenUnlink);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, EPERM) << result.reason.toStdString();
    EXPECT_EQ(tree.Snapshot(), before) << "no second name is left behind";
}

// The moves of a pass through open folders answer as the whole-path routines do, step by step,
// and leave the same tree: renames in place and across folders, taken targets, missing sources
// and folders, paths not ending in a name, links, and a folder that moves, after which its old
// path names another folder.
TEST(FolderMoves, AnswersAndMovesAsWholePathsDo) {
    // forgetAfter makes the test call ForgetFolders once that step is done, so the next step has
    // to find its folders again.
    struct Step {
        const char* from; // relative to the tree; "shm:" on the other file system
        const char* to;
        bool forgetAfter = false;
    };
    // Steps run in order on a single FolderMoves object, so each step meets the folders that
    // earlier steps opened, moved or left behind.
    const Step steps[] = {
        {"a/far", "shm:far"},                                               // across file systems
        {"a/one", "a/two"},      {"a/two", "b/two"},   {"a/keep", "b/two"}, // taken
        {"a/gone", "a/other"},                                              // no source
        {"a/keep", "none/keep"},                                            // no folder
        {"a/keep", "a/."},       {"a/keep", "a/.."},   {"a/..", "a/k2"},    {"a/keep/", "a/k2"},
        {"a/link", "b/link"},    {"b/two", "b/three"}, {"b", "c", true},    {"d", "b", true},
        {"b/in-d", "b/in-d2"}, // b is the former d now
        {"c/three", "b/three"},
    };
    // Builds the same starting tree twice: once for the whole-path reference and once for the
    // mover under test.
    const auto makeTree = [](TempTree& tree) {
        tree.WriteFile(S("a/one"), "1");
        tree.WriteFile(S("a/keep"), "k");
        tree.WriteFile(S("a/far"), "f");
        tree.MakeFolder(S("b"));
        tree.WriteFile(S("d/in-d"), "d");
        // An absolute link text, so that the snapshot shows "-> /" wherever the link ends up.
        MakeLink(S("/"), tree.Path(S("a/link")));
    };
    TempTree whole, byFolder;
    // Trees under /dev/shm hold the "shm:" targets. Unlike the fixture below, this test does not
    // skip when /dev/shm shares a device with the other trees.
    TempTree wholeShm{S("/dev/shm")}, byFolderShm{S("/dev/shm")};
    makeTree(whole);
    makeTree(byFolder);
    // Strips the four characters "shm:" and resolves the rest in the /dev/shm tree; for example
    // "shm:far" becomes that tree's path to far. Any other text is resolved in the main tree.
    const auto path = [](const TempTree& tree, const TempTree& shm, const char* relative) {
        const QString text = S(relative);
        return text.startsWith(S("shm:")) ? shm.Path(text.mid(4)) : tree.Path(text);
    };
    // The object keeps folders open from one call to the next, which is why the steps can reach
    // its reuse of them and ForgetFolders.
    FolderMoves moves;
    for (const Step& step : steps) {
        // The reference answer is taken first, on the separate tree, using plain whole-path moves.
        const MoveResult expected =
            MoveWithoutReplacing(path(whole, wholeShm, step.from), path(whole, wholeShm, step.to));
        struct stat st {};
        // The source is read through the mover before it is moved, as a pass would do. errno is
        // saved at once because the calls that follow may overwrite it.
        const bool read = moves.ReadFile(path(byFolder, byFolderShm, step.from), st);
        const int readError = read ? 0 : errno;
        struct stat wholeSt {};
        const bool wholeRead = lstat(EncodePath(path(whole, wholeShm, step.to)).constData(),
                                     &wholeSt) == 0; // the file is at its target there now
        const MoveResult actual = moves.Move(path(byFolder, byFolderShm, step.from),
                                             path(byFolder, byFolderShm, step.to));
        // The reason text must match exactly, not only the ok flag and the error code.
        EXPECT_EQ(actual.ok, expected.ok) << step.from << " -> " << step.to;
        EXPECT_EQ(actual.error, expected.error) << step.from << " -> " << step.to;
        EXPECT_EQ(actual.reason, expected.reason) << step.from << " -> " << step.to;
        // After a successful move, the mode the mover read beforehand must equal the mode the
        // reference finds at its target.
        if (expected.ok) {
            ASSERT_TRUE(read && wholeRead) << step.from << ": " << readError;
            EXPECT_EQ(st.st_mode, wholeSt.st_mode) << step.from;
        }
        if (step.forgetAfter)
            moves.ForgetFolders();
        // Compared after every step, failed ones included, so a stray change is reported at the
        // step that made it.
        EXPECT_EQ(byFolder.Snapshot(), whole.Snapshot()) << "after " << step.from;
    }
    EXPECT_EQ(byFolderShm.Snapshot(), wholeShm.Snapshot());
    // Traced through the steps: the "1" from a/one goes to a/two, then b/two, then b/three. It
    // becomes c/three when b is renamed to c, and lands in b/three again, where b is now the
    // former d that holds in-d2.
    EXPECT_EQ(byFolder.Snapshot(), (Snapshot{{S("a"), "<dir>"},
                                             {S("a/keep"), "k"},
                                             {S("b"), "<dir>"},
                                             {S("b/in-d2"), "d"},
                                             {S("b/three"), "1"},
                                             {S("c"), "<dir>"},
                                             {S("c/link"), "-> /"}}));
    EXPECT_EQ(byFolderShm.Snapshot(), (Snapshot{{S("far"), "f"}}));
}

// A pass hands the same path text to the read and to the move of a file, and folders come and
// go from the few kept open in between: each step still reads and moves the file its path
// names now, as the whole-path routines do.
TEST(FolderMoves, ReusedPathTextsFollowTheFolderTheyNameAsFoldersComeAndGo) {
    // Forget closes every open folder. Read and Move each get their outcome compared with the same
    // call on the whole-path tree.
    enum class Act { Read, Move, Forget };
    struct Step {
        Act act;
        const char* from;
        const char* to = "";
    };
    const Step steps[] = {
        {Act::Read, "a/one"},
        {Act::Move, "a/one", "b/one"}, // the source's folder stays open while b is opened
        {Act::Move, "a/one", "c/one"}, // gone from a now
        {Act::Read, "c/two"},
        {Act::Read, "b/one"},          // c and b are open now, a is closed
        {Act::Move, "b/one", "a/one"}, // a replaces c, b is kept
        {Act::Read, "c/two"},          // c replaces b
        {Act::Move, "a/one", "c/one"}, // a is found again beside c
        {Act::Move, "c/two", "b/two"},
        {Act::Read, "c/two"},
        {Act::Move, "c/one", "c/."}, // no name: refused
        {Act::Move, "c", "d"},       // the folder moves: c names nothing now
        {Act::Read, "d/one"},
        {Act::Forget, ""},    // the open folders are closed
        {Act::Read, "d/one"}, // and opened again
        {Act::Move, "d/one", "b/one"},
        {Act::Read, "c/one"},
        {Act::Move, "c/one", "b/one"},
        {Act::Move, "d/one", "a/one"},
    };
    TempTree whole, byFolder;
    for (TempTree* tree : {&whole, &byFolder}) {
        tree->WriteFile(S("a/one"), "1");
        tree->WriteFile(S("c/two"), "2");
        tree->MakeFolder(S("b"));
    }
    // One text per path, made once and handed to every step that names it.
    std::map<std::string, QString> texts;
    // Returns a reference into the map, so every step that names a path gets the very same QString
    // object. std::map keeps references valid when other entries are inserted.
    const auto text = [&texts, &byFolder](const char* relative) -> const QString& {
        auto found = texts.find(relative);
        if (found == texts.end())
            found = texts.emplace(relative, byFolder.Path(S(relative))).first;
        return found->second;
    };
    FolderMoves moves;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.from) + " -> " + step.to);
        if (step.act == Act::Forget) {
            moves.ForgetFolders();
            continue;
        }
        if (step.act == Act::Read) {
            struct stat st {};
            struct stat wholeSt {};
            // errno is captured immediately so that the lstat below cannot overwrite it.
            const bool read = moves.ReadFile(text(step.from), st);
            const int readError = read ? 0 : errno;
            const bool wholeRead =
                lstat(EncodePath(whole.Path(S(step.from))).constData(), &wholeSt) == 0;
            const int wholeError = wholeRead ? 0 : errno;
            // A failed read must fail as lstat does. For example, reading c/two after it moved to
            // b/two must give the same errno on both sides.
            EXPECT_EQ(read, wholeRead);
            EXPECT_EQ(readError, wholeError);
            if (read && wholeRead) {
                EXPECT_EQ(st.st_mode, wholeSt.st_mode);
                EXPECT_EQ(st.st_size, wholeSt.st_size);
            }
            continue;
        }
        // The reference move builds fresh path texts each time, while the mover gets the shared
        // texts.
        const MoveResult expected =
            MoveWithoutReplacing(whole.Path(S(step.from)), whole.Path(S(step.to)));
        const MoveResult actual = moves.Move(text(step.from), text(step.to));
        EXPECT_EQ(actual.ok, expected.ok);
        EXPECT_EQ(actual.error, expected.error);
        EXPECT_EQ(actual.reason, expected.reason);
        EXPECT_EQ(byFolder.Snapshot(), whole.Snapshot());
    }
    // Traced: one leaves b for a and ends in b again after c was renamed to d; the later moves
    // from c and from d/one fail, leaving a and d empty.
    EXPECT_EQ(byFolder.Snapshot(), (Snapshot{{S("a"), "<dir>"},
                                             {S("b"), "<dir>"},
                                             {S("b/one"), "1"},
                                             {S("b/two"), "2"},
                                             {S("d"), "<dir>"}}));
}

// A pass gives each target as its row's folder text and name, one folder text shared by the
// rows of a folder: the mover finds that folder's bytes and open folder again by the text alone.
// Every step must answer and move as the joined path does, also after the folder's open slot
// went to other folders, for folder texts that differ only in their last byte, for names that
// reach into a subfolder, and for pieces that cannot name a file.
TEST(FolderMoves, TargetsInPiecesMoveAsTheirJoinedPathsDo) {
    // MoveWhole hands the mover one joined path; Move hands it a shared folder text and a name as
    // separate pieces.
    enum class Act { Read, Move, MoveWhole, Forget };
    struct Step {
        Act act;
        QString from;   // relative to the tree
        QString folder; // relative to the tree; the target's folder piece
        QString name;   // the target's name piece
    };
    // Turns raw bytes into the QString form that the tree helpers take, so names that are not
    // valid UTF-8 can be written.
    const auto bytes = [](const char* raw) { return DecodeFileName(QByteArrayView(raw)); };
    // Escaped bytes that together are valid UTF-8 ("한"): no file system name has this text.
    const QString lineUp = QString(QChar(0xDCED)) + QChar(0xDC95) + QChar(0xDC9C);
    // An unpaired high surrogate, which has no UTF-8 form of its own.
    const QString loneHigh = QString(QChar(0xD800));
    // a/9 moves only at the last step; every earlier piece case for it must fail on both sides, as
    // the final snapshot shows.
    const Step steps[] = {
        {Act::Move, S("a/1"), S("t"), S("1")},
        {Act::Read, S("b/x"), {}, {}},
        {Act::Read, S("c/y"), {}, {}},         // b and c now hold both open slots, t is closed
        {Act::Move, S("a/2"), S("t"), S("2")}, // into t again, not into c
        {Act::Move, bytes("a/3\xff"), bytes("f\xfe"), bytes("3\xff")},
        {Act::Move, S("a/4"), bytes("f\xff"), S("4")}, // the last folder but for its last byte
        {Act::Move, S("a/5"), bytes("f\xfe"), S("5")},
        {Act::Move, S("a/6"), bytes("g\xed"), bytes("\x95\x9c")}, // no sequence across the '/'
        {Act::Move, S("a/7"), S("t"), S("sub/7")},                // a name reaching into sub
        {Act::Move, S("a/8"), S("t"), S("8")},
        {Act::MoveWhole, S("t/8"), S("u"), S("8")},
        {Act::Move, S("t/1"), S("t"), S("1b")}, // t is found again after u
        {Act::Move, S("a/9"), S("t"), S("2")},  // taken
        {Act::Move, S("a/9"), S("none"), S("9")},
        {Act::Move, S("a/9"), S("t"), S(".")},
        {Act::Move, S("a/9"), S("t"), S("..")},
        {Act::Move, S("a/9"), S("t"), QString()},
        {Act::Move, S("a/9"), S("t"), lineUp},
        {Act::Move, S("a/9"), S("t") + loneHigh, S("9")},
        {Act::Move, S("a/9"), S("t"), S("9") + QChar(0)},
        {Act::MoveWhole, S("t"), QString(), S("t2")},
        {Act::Forget, {}, {}, {}},
        {Act::Move, S("a/9"), S("t"), S("9")}, // t names nothing now
        {Act::Move, S("a/9"), S("t2"), S("9")},
    };
    // Each file holds its own starting path as content, so the final snapshot shows where each one
    // came from, for example t2/1b holding "a/1".
    TempTree whole, byFolder;
    for (TempTree* tree : {&whole, &byFolder}) {
        for (const QString& file : {S("a/1"), S("a/2"), bytes("a/3\xff"), S("a/4"), S("a/5"),
                                    S("a/6"), S("a/7"), S("a/8"), S("a/9"), S("b/x"), S("c/y")})
            tree->WriteFile(file, file.toUtf8());
        for (const QString& folder :
             {S("t/sub"), bytes("f\xfe"), bytes("f\xff"), bytes("g\xed"), S("u")})
            tree->MakeFolder(folder);
    }
    // An empty folder piece means the tree root. The name is appended after a '/' as given, so a
    // name such as "sub/7" reaches into t/sub.
    const auto joined = [](const TempTree& tree, const QString& folder, const QString& name) {
        return (folder.isEmpty() ? tree.Root() : tree.Path(folder)) + u'/' + name;
    };
    // One text per folder, made once and handed to every move into it, as a plan's rows share it.
    std::map<QString, QString> folderTexts;
    // Same sharing as the path texts above: a single QString per folder, handed by reference to
    // every move into that folder.
    const auto folderText = [&folderTexts, &byFolder](const QString& relative) -> const QString& {
        auto found = folderTexts.find(relative);
        if (found == folderTexts.end())
            found = folderTexts.emplace(relative, byFolder.Path(relative)).first;
        return found->second;
    };
    FolderMoves moves;
    for (const Step& step : steps) {
        SCOPED_TRACE(
            DisplayFileName(step.from + S(" -> ") + step.folder + u'|' + step.name).toStdString());
        if (step.act == Act::Forget) {
            moves.ForgetFolders();
            continue;
        }
        if (step.act == Act::Read) {
            struct stat st {};
            // Reads here only need to succeed; their job is to occupy the mover's open folders.
            EXPECT_TRUE(moves.ReadFile(byFolder.Path(step.from), st));
            continue;
        }
        // The reference always moves by the joined path, whichever act the step uses.
        const MoveResult expected =
            MoveWithoutReplacing(whole.Path(step.from), joined(whole, step.folder, step.name));
        const MoveResult actual =
            step.act == Act::MoveWhole
                ? moves.Move(byFolder.Path(step.from), joined(byFolder, step.folder, step.name))
                : moves.Move(byFolder.Path(step.from), folderText(step.folder), step.name);
        EXPECT_EQ(actual.ok, expected.ok);
        EXPECT_EQ(actual.error, expected.error);
        EXPECT_EQ(actual.reason, expected.reason);
        EXPECT_EQ(byFolder.Snapshot(), whole.Snapshot());
    }
    EXPECT_EQ(byFolder.Snapshot(), (Snapshot{{S("a"), "<dir>"},
                                             {S("b"), "<dir>"},
                                             {S("b/x"), "b/x"},
                                             {S("c"), "<dir>"},
                                             {S("c/y"), "c/y"},
                                             {bytes("f\xfe"), "<dir>"},
                                             {bytes("f\xfe/3\xff"), bytes("a/3\xff").toUtf8()},
                                             {bytes("f\xfe/5"), "a/5"},
                                             {bytes("f\xff"), "<dir>"},
                                             {bytes("f\xff/4"), "a/4"},
                                             {bytes("g\xed"), "<dir>"},
                                             {bytes("g\xed/\x95\x9c"), "a/6"},
                                             {S("t2"), "<dir>"},
                                             {S("t2/1b"), "a/1"},
                                             {S("t2/2"), "a/2"},
                                             {S("t2/9"), "a/9"},
                                             {S("t2/sub"), "<dir>"},
                                             {S("t2/sub/7"), "a/7"},
                                             {S("u"), "<dir>"},
                                             {S("u/8"), "a/8"}}));
}

// Each test gets one tree in the default temporary place and one under /dev/shm, so that moves
// between them must cross file systems.
class FileMoveAcross : public ::testing::Test {
protected:
    // GTEST_SKIP in SetUp skips the test body. It happens when the /dev/shm tree could not be made
    // or when both trees are on one device.
    void SetUp() override {
        if (!m_shm.IsValid() || !OnDifferentFileSystems(m_tmp.Root(), m_shm.Root()))
            GTEST_SKIP() << "/dev/shm is not a file system of its own here";
    }

    TempTree m_tmp;
    TempTree m_shm{S("/dev/shm")};
};

TEST_F(FileMoveAcross, FileArrivesWholeWithModeAndTimesOnEveryRoute) {
    // Several mebibytes plus 123 bytes, so a copy that moved only whole power-of-two blocks would
    // come up short.
    const QByteArray content = PatternedContent(3 * 1024 * 1024 + 123);
    for (const NamedRoute& r : kRoutes) {
        SCOPED_TRACE(r.name);
        // The source is written again for each route, because the round before moved it away.
        const QString from = m_tmp.WriteFile(S("big.bin"), content);
        const QByteArray source = EncodePath(from);
        // Owner, group and other bits all differ, so a mode rebuilt from a default or a umask
        // would not match.
        ASSERT_EQ(chmod(source.constData(), 0751), 0);
        // utimensat takes the access time first and the modification time second. Distinct seconds
        // and nanoseconds show a swap or a loss of precision.
        const struct timespec times[2] = {{1000000000, 123456789}, {1200000000, 987654321}};
        ASSERT_EQ(utimensat(AT_FDCWD, source.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        const QString to = m_shm.Path(S("moved.bin"));

        const MoveResult result = MoveWithoutReplacing(from, to, r.route);
        ASSERT_TRUE(result.ok) << result.reason.toStdString();
        struct stat st {}; // before anything reads the copy and touches its access time
        ASSERT_EQ(lstat(EncodePath(to).constData(), &st), 0);
        // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type
        // bits.
        EXPECT_EQ(st.st_mode & 07777, 0751u);
        EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
        EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);
        EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
        EXPECT_EQ(st.st_atim.tv_nsec, 123456789);
        EXPECT_EQ(m_tmp.Snapshot(), Snapshot{}) << "the source is gone";
        EXPECT_EQ(m_shm.Snapshot(), (Snapshot{{S("moved.bin"), content}}));
        // Frees the target name so the next route's move is not refused as taken.
        ASSERT_EQ(unlink(EncodePath(to).constData()), 0);
    }
}

// None of these moves may succeed, and neither tree may change at all.
TEST_F(FileMoveAcross, RefusesTakenTargetsMissingFoldersAndFoldersWithoutLoss) {
    m_tmp.WriteFile(S("a.txt"), "source");
    m_tmp.WriteFile(S("dir/inner.txt"), "inner");
    m_tmp.MakeFolder(S("empty"));
    m_shm.WriteFile(S("taken.txt"), "already there");
    MakeLink(S("nowhere"), m_shm.Path(S("dangling")));
    const Snapshot tmpBefore = m_tmp.Snapshot();
    const Snapshot shmBefore = m_shm.Snapshot();

    struct Case {
        const char* from;
        const char* to;
        int error; // 0: routes fail in different ways
    };
    // Folders are refused with EXDEV even when the target name is free. A folder onto a taken file
    // is only required to fail.
    const Case cases[] = {
        {"a.txt", "taken.txt", EEXIST},     {"a.txt", "dangling", EEXIST},
        {"a.txt", "missing/a.txt", ENOENT}, {"dir", "dir", EXDEV},
        {"empty", "empty", EXDEV},          {"dir", "taken.txt", 0},
    };
    for (const NamedRoute& r : kRoutes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(r.name) + ": " + c.from + " -> " + c.to);
            const MoveResult result =
                MoveWithoutReplacing(m_tmp.Path(S(c.from)), m_shm.Path(S(c.to)), r.route);
            EXPECT_FALSE(result.ok);
            if (c.error != 0) {
                EXPECT_EQ(result.error, c.error) << result.reason.toStdString();
            }
        }
    EXPECT_EQ(m_tmp.Snapshot(), tmpBefore);
    EXPECT_EQ(m_shm.Snapshot(), shmBefore);
}

// A link that crosses file systems is created again from its stored text, and a taken name refuses
// it before anything changes.
TEST_F(FileMoveAcross, SymbolicLinkIsCreatedAnewNeverOverAnExistingName) {
    MakeLink(S("../elsewhere/target"), m_tmp.Path(S("ln")));
    MakeLink(S("x"), m_tmp.Path(S("ln2")));
    m_shm.WriteFile(S("taken"), "kept");

    const MoveResult refused = MoveWithoutReplacing(m_tmp.Path(S("ln2")), m_shm.Path(S("taken")));
    EXPECT_EQ(refused.error, EEXIST);
    const MoveResult moved = MoveWithoutReplacing(m_tmp.Path(S("ln")), m_shm.Path(S("ln")));
    ASSERT_TRUE(moved.ok) << moved.reason.toStdString();

    // The relative text is kept word for word, even though from its new folder it now resolves
    // somewhere else.
    EXPECT_EQ(ReadLink(m_shm.Path(S("ln"))), "../elsewhere/target");
    EXPECT_EQ(m_shm.ReadFile(S("taken")), "kept");
    EXPECT_FALSE(m_tmp.Exists(S("ln")));
    // The refused link stays where it was.
    EXPECT_TRUE(m_tmp.Exists(S("ln2")));
}

// The source is immutable, so the copy can be made but the source cannot be removed. Each route
// must report EPERM, remove its copy and leave the source as it was.
TEST_F(FileMoveAcross, CopyIsRemovedWhenTheSourceCannotGo) {
    const QString from = m_tmp.WriteFile(S("locked.txt"), "stays");
    ImmutableGuard guard(from);
    if (!guard.IsSet())
        GTEST_SKIP() << "the immutable flag cannot be set here";
    const Snapshot before = m_tmp.Snapshot();

    for (const NamedRoute& r : kRoutes) {
        SCOPED_TRACE(r.name);
        const MoveResult result = MoveWithoutReplacing(from, m_shm.Path(S("copy.txt")), r.route);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, EPERM) << result.reason.toStdString();
        EXPECT_EQ(m_tmp.Snapshot(), before);
        EXPECT_EQ(m_shm.Snapshot(), Snapshot{}) << "no partial or whole copy is left";
    }
}

TEST_F(FileMoveAcross, SparseFileKeepsItsHolesAndExtendedAttributes) {
    // 1 MiB of data, an 8 MiB hole, 1 MiB of data, and a hole at the end.
    const qint64 mib = 1024 * 1024;
    // One mebibyte of patterned data, written twice.
    const QByteArray data = PatternedContent(static_cast<int>(mib));
    const QString from = m_tmp.Path(S("sparse.img"));
    {
        QFile file(from);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        // Seeking to 9 MiB after the first write leaves a hole from 1 MiB to 9 MiB. The second
        // write ends at 10 MiB, and the resize to 12 MiB adds a 2 MiB hole at the end.
        file.seek(9 * mib);
        file.write(data);
        file.resize(12 * mib);
    }
    const QByteArray source = EncodePath(from);
    // Six bytes, with no terminator. The test is skipped where the user namespace of extended
    // attributes is not supported.
    if (setxattr(source.constData(), "user.origin", "camera", 6, 0) != 0)
        GTEST_SKIP() << "no extended attributes here";
    const QString to = m_shm.Path(S("sparse.img"));

    const MoveResult result = MoveWithoutReplacing(from, to);
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    const QByteArray target = EncodePath(to);
    struct stat st {};
    ASSERT_EQ(stat(target.constData(), &st), 0);
    EXPECT_EQ(st.st_size, 12 * mib);
    // st_blocks counts 512-byte units. The 2 MiB of data with up to 1 MiB of slack fits under the
    // bound, while a copy that filled its holes would take 12 MiB.
    EXPECT_LE(st.st_blocks * 512, 3 * mib) << "the holes stay holes";
    // The buffer is zeroed so that the six bytes read back, which have no terminator, compare as a
    // C string.
    char value[16] = {};
    EXPECT_EQ(getxattr(target.constData(), "user.origin", value, sizeof value), 6);
    EXPECT_STREQ(value, "camera");
    QFile copy(to);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray whole = copy.readAll();
    // Checks each region in turn: data, the 8 MiB hole, data again, and the 2 MiB hole at the end.
    EXPECT_EQ(whole.mid(0, mib), data);
    EXPECT_EQ(whole.mid(mib, 8 * mib), QByteArray(8 * mib, '\0'));
    EXPECT_EQ(whole.mid(9 * mib, mib), data);
    EXPECT_EQ(whole.mid(10 * mib), QByteArray(2 * mib, '\0'));
    EXPECT_FALSE(QFile::exists(from));
}

TEST_F(FileMoveAcross, CopyHasAHiddenNameUntilWholeAndASourceSavedMeanwhileIsKept) {
    const QByteArray content = PatternedContent(3 * 1024 * 1024);
    // One round copies undisturbed; in the other, the source is replaced while the copy runs.
    for (const bool saveDuringCopy : {false, true}) {
        SCOPED_TRACE(saveDuringCopy ? "saved during the copy" : "left alone");
        const QString from = m_tmp.WriteFile(S("doc.txt"), content);
        const QString to = m_shm.Path(S("doc.txt"));
        bool saved = false;
        // Called while the copy runs. The target name must still be free, and the shm folder must
        // hold exactly one file, whose name starts with the partial-copy prefix.
        const CopyObserver observer = [&](qint64, qint64) {
            EXPECT_FALSE(QFile::exists(to)) << "a killed run leaves nothing under the name";
            const QStringList names = QDir(m_shm.Root()).entryList(QDir::Files | QDir::Hidden);
            ASSERT_EQ(names.size(), 1);
            EXPECT_TRUE(names[0].startsWith(QString::fromLatin1(kPartialCopyPrefix)));
            // saved ensures the save happens only once, on the first call.
            if (!saveDuringCopy || saved)
                return;
            // An editor saves: a new version is written aside and renamed over the source.
            const QString aside = m_tmp.WriteFile(S("doc.txt.new"), "newer version");
            // The rename puts a different file under the source's name. The mover must notice
            // this, report ESTALE, remove its copy and keep the newer version.
            ASSERT_EQ(rename(EncodePath(aside).constData(), EncodePath(from).constData()), 0);
            saved = true;
        };

        const MoveResult result = MoveWithoutReplacing(from, to, MoveRoute::Automatic, observer);
        if (saveDuringCopy) {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.error, ESTALE) << result.reason.toStdString();
            EXPECT_EQ(m_tmp.Snapshot(), (Snapshot{{S("doc.txt"), "newer version"}}));
            EXPECT_EQ(m_shm.Snapshot(), Snapshot{}) << "no copy is left";
        } else {
            ASSERT_TRUE(result.ok) << result.reason.toStdString();
            EXPECT_EQ(m_shm.Snapshot(), (Snapshot{{S("doc.txt"), content}}));
            ASSERT_EQ(unlink(EncodePath(to).constData()), 0);
        }
        // Removes whatever is left under the source name before the next round.
        QFile::remove(from);
    }
}

// Each step across file systems is told before it is taken, with what a record of it needs; a
// save that lands while the source is being hidden stays under the source's name.
TEST_F(FileMoveAcross, StepsAreToldBeforeTheyAreTakenAndASaveMeanwhileIsPutBack) {
    // A save by rename replaces the source's file; a save in place changes the same file's
    // content. Both must be caught.
    enum class Save { None, ByRename, InPlace };
    for (const Save save : {Save::None, Save::ByRename, Save::InPlace}) {
        SCOPED_TRACE(static_cast<int>(save));
        const QString from = m_tmp.WriteFile(S("doc.txt"), "first version");
        const QString to = m_shm.Path(S("doc.txt"));
        QStringList told;
        QString temporary;
        std::uint64_t copyInode = 0;
        MoveHooks hooks;
        // Told with the temporary path before that file exists. The path must lie directly in the
        // shm root and start with the partial-copy prefix.
        hooks.steps.copyStarts = [&](const QString& path) {
            told << S("copy");
            temporary = path;
            EXPECT_FALSE(QFile::exists(path)) << "told before the copy is made";
            EXPECT_TRUE(path.startsWith(m_shm.Root() + u'/' + QLatin1String(kPartialCopyPrefix)));
        };
        // The second argument is kept so that it can be compared below with the inode of the
        // finished target.
        hooks.steps.copyMade = [&](std::uint64_t, std::uint64_t inode, std::int64_t) {
            told << S("copied");
            copyInode = inode;
            EXPECT_FALSE(QFile::exists(to)) << "told before the copy takes the target's name";
        };
        // Told with the hidden name while the source still has its own name. This is the moment at
        // which the save modes change the source.
        hooks.steps.sourceHides = [&](const QString& hidden) {
            told << S("hide");
            EXPECT_TRUE(hidden.startsWith(m_tmp.Root() + u'/' + QLatin1String(kMovedSourcePrefix)));
            EXPECT_TRUE(QFile::exists(from)) << "told before the source leaves its name";
            if (save == Save::ByRename) {
                const QString aside = m_tmp.WriteFile(S("doc.txt.new"), "newer version");
                ASSERT_EQ(rename(EncodePath(aside).constData(), EncodePath(from).constData()), 0);
            } else if (save == Save::InPlace) {
                QFile file(from);
                ASSERT_TRUE(file.open(QIODevice::Append));
                file.write(", edited");
            }
        };
        const MoveResult result = MoveWithoutReplacing(from, to, MoveRoute::Automatic, hooks);
        // The three hooks are told in the same order in every mode, even when a save follows the
        // hide.
        EXPECT_EQ(told, (QStringList{S("copy"), S("copied"), S("hide")}));
        // The temporary copy is gone, whether the move succeeded or not.
        EXPECT_FALSE(QFile::exists(temporary));
        if (save == Save::None) {
            ASSERT_TRUE(result.ok) << result.reason.toStdString();
            EXPECT_EQ(m_shm.Snapshot(), (Snapshot{{S("doc.txt"), "first version"}}));
            struct stat st {};
            ASSERT_EQ(lstat(EncodePath(to).constData(), &st), 0);
            // The target's inode is the one reported for the copy, so the finished copy is the
            // file that took the target's name, not a second copy.
            EXPECT_EQ(st.st_ino, copyInode) << "the identity told is the moved file's";
            EXPECT_EQ(m_tmp.Snapshot(), Snapshot{});
            ASSERT_EQ(unlink(EncodePath(to).constData()), 0);
            continue;
        }
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, ESTALE) << result.reason.toStdString();
        // An edit in place keeps the same file but changes its content, and it is refused with
        // ESTALE just as a replacement is.
        EXPECT_EQ(m_tmp.Snapshot(),
                  (Snapshot{{S("doc.txt"),
                             save == Save::ByRename ? "newer version" : "first version, edited"}}))
            << "the save stays under its name, nothing hidden is left";
        EXPECT_EQ(m_shm.Snapshot(), Snapshot{}) << "no copy is left";
        // Removes the source for the next round.
        QFile::remove(from);
    }
}

} // namespace
