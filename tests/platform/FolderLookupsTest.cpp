// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderLookups.h"
#include "support/Text.h"

#include "platform/PathCodec.h"
#include "support/TempTree.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// statx of the whole path, as the lookups must answer: success, errno, and the file.
struct Answer {
    bool ok = false;
    int error = 0;
    std::uint64_t inode = 0;
    bool operator==(const Answer&) const = default;
};

Answer WholePath(const QString& path) {
    struct statx st {};
    const bool ok =
        statx(AT_FDCWD, EncodeFileName(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_INO, &st) == 0;
    return {ok, ok ? 0 : errno, ok ? st.stx_ino : 0};
}

Answer Looked(FolderLookups& lookups, const QString& path) {
    struct statx st {};
    const bool ok = lookups.Stat(path, STATX_INO, st);
    return {ok, ok ? 0 : errno, ok ? st.stx_ino : 0};
}

// Paths read one after another through one set of lookups, so that the open folder of one
// path meets the next: each answer is the whole path's, links, missing folders, dot names and
// texts that name no file included.
TEST(FolderLookups, AnswerAsTheWholePathDoes) {
    TempTree tree;
    tree.WriteFile(S("a/one"));
    tree.WriteFile(S("a/two"));
    tree.WriteFile(S("b/one"));
    tree.WriteFile(S("file"));
    ASSERT_EQ(symlink("a", tree.Path(S("link")).toUtf8().constData()), 0);
    ASSERT_EQ(symlink("gone", tree.Path(S("a/dangling")).toUtf8().constData()), 0);
    const QString root = tree.Root();
    const QStringList paths = {
        root + S("/a/one"),
        root + S("/a/two"),
        root + S("/a/missing"),
        root + S("/b/one"),
        root + S("/a/one"),
        root + S("/link"),
        root + S("/link/two"),
        root + S("/a/dangling"),
        root + S("/none/one"),
        root + S("/none/two"),
        root + S("/file/one"),
        root + S("/a/."),
        root + S("/a/.."),
        root + S("/a/"),
        root + S("/a/\u00e9"),
        root + S("/a/x") + QChar(0xD800),
        root + QChar(0xD800) + S("/one"),
        root,
        S("/"),
        S("relative"),
        QString(),
    };
    FolderLookups lookups;
    for (const QString& path : paths)
        EXPECT_EQ(Looked(lookups, path), WholePath(path)) << path.toStdString();
}

} // namespace
