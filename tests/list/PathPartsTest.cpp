// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/PathParts.h"

#include <gtest/gtest.h>

namespace {

// The last '/' is found wherever it stands in texts of every length, with units around it whose
// bytes hold the slash's byte (U+2F2F, U+012F) and so must not pass for it.
TEST(PathParts, FindsTheLastSlashAnywhere) {
    // Each length from 0 to 40 gets a text with no slash, which must give -1. Then one or two real
    // slashes are set at every position, and QString::lastIndexOf is the reference answer.
    for (qsizetype length = 0; length <= 40; ++length) {
        QString text(length, u'a');
        for (qsizetype at = 0; at < length; ++at)
            text[at] = at % 3 == 0 ? QChar(0x2F2F) : (at % 3 == 1 ? QChar(0x012F) : QChar(u'x'));
        EXPECT_EQ(FindLastSlash(text), -1) << length;
        for (qsizetype first = 0; first < length; ++first)
            for (const qsizetype second : {first, first + 1, first + 9, length - 1}) {
                QString slashed = text;
                slashed[first] = u'/';
                // first + 1 or first + 9 can run past the text; the guard then leaves only the
                // first slash.
                if (second >= first && second < length)
                    slashed[second] = u'/';
                // Example: length 5, first 1, second 2 gives "x/ /x"-style text whose expected
                // answer is 2.
                EXPECT_EQ(FindLastSlash(slashed), slashed.lastIndexOf(u'/'))
                    << length << ' ' << first << ' ' << second;
            }
    }
}

// The folder part is everything before the last slash, without that slash. A name at the root or
// with no slash gives empty, and a trailing slash makes the whole rest the folder ("/a/b/" gives
// "/a/b").
TEST(PathParts, FolderPart) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b.txt", "/a"}, {"/b.txt", ""}, {"b.txt", ""}, {"/a/b/", "/a/b"}, {"", ""},
    };
    for (const auto& [text, folder] : cases)
        EXPECT_EQ(GetFolderPart(QString::fromUtf8(text)).toStdString(), folder) << text;
}

TEST(PathParts, NamePart) {
    struct Case {
        const char* text;
        // 1 keeps the whole name after the last slash; 0 drops the extension, found only after
        // that slash.
        int whole;
        const char* name;
    };
    const Case cases[] = {
        {"/a/b.txt", 1, "b.txt"},
        {"/a/b.txt", 0, "b"},
        {"b.tar.gz", 0, "b.tar"},
        {"b", 0, "b"},
        {"/a.d/file", 1, "file"},
        {"My.Folder", 1, "My.Folder"},
        // A dot in a folder part is no extension.
        {"/a.d/file", 0, "file"},
        // Leading dots belong to the stem: the name stays hidden.
        {".txt", 0, ".txt"},
        {"/h/.bashrc", 0, ".bashrc"},
        {".config.json", 0, ".config"},
        {"..x.y", 0, "..x"},
        {"...", 0, "..."},
        {"a.", 0, "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNamePart(QString::fromUtf8(c.text), c.whole).toStdString(), c.name)
            << c.text << " " << c.whole;
}

// isDirectory 1 gives no extension even when the name has a dot.
TEST(PathParts, ExtPartAndRoundTrip) {
    struct Case {
        const char* text;
        int isDirectory;
        const char* ext;
    };
    const Case cases[] = {
        {"b.txt", 0, ".txt"},
        {"b.tar.gz", 0, ".gz"},
        {"b", 0, ""},
        {"b.txt", 1, ""},
        {"/a.d/file", 0, ""},
        {".profile", 0, ""},
        {"/h/.config.json", 0, ".json"},
        {"..x", 0, ""},
        {"..x.y", 0, ".y"},
        {"/h/.", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetExtPart(QString::fromUtf8(c.text), c.isDirectory).toStdString(), c.ext)
            << c.text;
    // Name part plus extension part must rebuild the text exactly for both flags. For example,
    // "b.tar.gz" with flag 0 splits as "b.tar" and ".gz", and with flag 1 as "b.tar.gz" and "".
    for (const char* name :
         {"b.txt", "b.tar.gz", "b", ".profile", "My.Folder", "a.", ".c.json", "...", "..a.b"})
        for (int flag : {0, 1}) {
            const QString text = QString::fromUtf8(name);
            EXPECT_EQ(GetNamePart(text, flag) + GetExtPart(text, flag), text) << name << flag;
        }
}

} // namespace
