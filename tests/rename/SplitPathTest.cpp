// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/SplitPath.h"
#include "support/Text.h"

#include "platform/PathCodec.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A path cut as the plan cuts it: the folder text and the name, or one whole text.
struct CutPath {
    const char16_t* head;
    const char16_t* tail; // nullptr: the head is the whole path
};

// Picks Join when the cut has a tail and Whole otherwise, so {u"/a", u"b"} becomes Join("/a", "b")
// and {u"/a/b", nullptr} becomes Whole("/a/b").
SplitPath SplitOfCut(const CutPath& cut) {
    return cut.tail ? SplitPath::Join(QStringView(cut.head), QStringView(cut.tail))
                    : SplitPath::Whole(QStringView(cut.head));
}

// The reference text every SplitPath result is checked against: head, '/', tail. So {u"", u"a"}
// gives "/a", which is why the root folder is written as the empty head.
QString JoinedTextOfCut(const CutPath& cut) {
    return cut.tail ? QString::fromUtf16(cut.head) + u'/' + QString::fromUtf16(cut.tail)
                    : QString::fromUtf16(cut.head);
}

// Pieces are equal exactly when the texts they make are; equal texts hash alike however cut.
TEST(SplitPath, PiecesCompareAndHashAsTheJoinedText) {
    const struct {
        const char* what;
        CutPath a, b;
        bool same;
    } cases[] = {
        {"one text, cut at different slashes", {u"/a/b", u"c"}, {u"/a", u"b/c"}, true},
        {"joined and whole", {u"/a", u"b/c"}, {u"/a/b/c", nullptr}, true},
        {"the root folder is the empty text", {u"", u"a"}, {u"/a", nullptr}, true},
        {"equal lengths, the slash elsewhere", {u"/a/b", u"cd"}, {u"/a/bc", u"d"}, false},
        {"a folder ending in '/' is another path", {u"/a/", u"b"}, {u"/a", u"b"}, false},
        {"two slashes, cut on either side", {u"/a", u"/b"}, {u"/a/", u"b"}, true},
        {"case differs", {u"/a", u"B"}, {u"/a", u"b"}, false},
        {"a path and the folder inside it", {u"/a", u"b"}, {u"/a/b/", nullptr}, false},
        {"empty name", {u"/a", u""}, {u"/a/", nullptr}, true},
        {"longer than a word on both sides",
         {u"/folder/inner", u"name.txt"},
         {u"/folder", u"inner/name.txt"},
         true},
        {"last unit differs",
         {u"/folder/inner", u"name.txt"},
         {u"/folder", u"inner/name.txu"},
         false},
    };
    const std::uint64_t seed = 0x5eed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SplitPath a = SplitOfCut(c.a), b = SplitOfCut(c.b);
        // Checks the table before SplitPath, so a row whose expected answer disagrees with plain
        // text equality fails here and not as a SplitPath fault.
        ASSERT_EQ(JoinedTextOfCut(c.a) == JoinedTextOfCut(c.b), c.same) << "the table itself";
        EXPECT_EQ(a.ToString(), JoinedTextOfCut(c.a));
        EXPECT_EQ(a.size(), JoinedTextOfCut(c.a).size());
        EXPECT_EQ(SamePath(a, b), c.same);
        EXPECT_EQ(SamePath(b, a), c.same);
        // Only equal paths must hash alike under the same seed; unequal ones may collide, so their
        // hashes are not compared.
        if (c.same)
            EXPECT_EQ(HashPath32(a, seed), HashPath32(b, seed));
    }
}

// Every cut of random paths (slashes, escaped bytes, non-ASCII) against the joined texts.
TEST(SplitPath, EveryCutOfRandomPathsAgreesWithItsText) {
    // Units mix slashes, both letter cases, non-ASCII, a decoded byte and a dot; the fixed mt19937
    // seed makes every round repeat exactly.
    const QString units[] = {S("/"), S("a"), S("B"), S("é"), DecodeFileName("\xff"), S(".")};
    std::mt19937 random(7);
    const std::uint64_t seed = random();
    for (int round = 0; round < 300; ++round) {
        QString text;
        // From 0 to 13 units; an empty text has no slash, so only its Whole cut is tried.
        const int length = static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i)
            text += units[random() % std::size(units)];
        QString other = text;
        // In about half the rounds one unit becomes '/'. If it was already '/', other still equals
        // text, so the expectation below uses text == other rather than assuming a difference.
        if (random() % 2 && !other.isEmpty())
            other[static_cast<qsizetype>(random() % other.size())] = u'/';
        // Each cut at a '/' of the text, against each cut of the other.
        std::vector<SplitPath> cuts{SplitPath::Whole(text)}, otherCuts{SplitPath::Whole(other)};
        // Each slash gives one Join that drops that slash: "/a/b" yields Join("", "a/b") and
        // Join("/a", "b") beside Whole("/a/b").
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u'/')
                cuts.push_back(
                    SplitPath::Join(QStringView(text).first(i), QStringView(text).sliced(i + 1)));
        for (qsizetype i = 0; i < other.size(); ++i)
            if (other[i] == u'/')
                otherCuts.push_back(
                    SplitPath::Join(QStringView(other).first(i), QStringView(other).sliced(i + 1)));
        SCOPED_TRACE(text.toStdString() + " / " + other.toStdString());
        for (const SplitPath& cut : cuts) {
            EXPECT_EQ(cut.ToString(), text);
            // Every cut of one text must hash like its Whole cut, wherever the slash was taken
            // out.
            EXPECT_EQ(HashPath32(cut, seed), HashPath32(cuts.front(), seed));
            for (const SplitPath& otherCut : otherCuts)
                EXPECT_EQ(SamePath(cut, otherCut), text == other);
        }
    }
}

TEST(SplitPath, PartsFollowTheLastSlashOfTheWhole) {
    const struct {
        CutPath path;
        const char* folder;
        const char* last;
    } cases[] = {
        {{u"/d", u"x"}, "/d", "x"}, {{u"/d", u"sub/x"}, "/d/sub", "x"},
        {{u"", u"x"}, "", "x"},     {{u"/d/x", nullptr}, "/d", "x"},
        {{u"x", nullptr}, "", "x"}, {{u"/d", u"sub/"}, "/d/sub", ""},
    };
    // FolderPart is the joined text before its last slash and LastPart is what follows. For
    // example, "/d" + "sub/" splits into "/d/sub" and "", and "x" with no slash gives an empty
    // folder.
    for (const auto& c : cases) {
        const SplitPath path = SplitOfCut(c.path);
        SCOPED_TRACE(path.ToString().toStdString());
        EXPECT_EQ(path.FolderPart().ToString(), S(c.folder));
        EXPECT_EQ(path.LastPart().toString(), S(c.last));
    }
}

TEST(SplitPath, InsideMeansTheFolderThenASlash) {
    const struct {
        CutPath path;
        const char16_t* folder;
        bool inside;
    } cases[] = {
        {{u"/d/f", u"x"}, u"/d/f", true},
        {{u"/d", u"f/x"}, u"/d/f", true},
        {{u"/d", u"f"}, u"/d/f", false},   // the folder itself
        {{u"/d", u"fx"}, u"/d/f", false},  // a sibling sharing the start
        {{u"/d", u"f/"}, u"/d/f", true},   // a trailing slash still goes inside
        {{u"/D", u"f/x"}, u"/d/f", false}, // case
        {{u"/d/f/x", nullptr}, u"/d/f", true},
        {{u"", u"x"}, u"", true}, // everything lies in the root
    };
    for (const auto& c : cases) {
        const SplitPath path = SplitOfCut(c.path);
        SCOPED_TRACE(path.ToString().toStdString());
        // Inside means the folder text followed by '/' starts the joined path, compared
        // case-sensitively; with the empty root folder, "/x" therefore lies inside.
        EXPECT_EQ(path.IsInside(QStringView(c.folder)), c.inside);
    }
}

} // namespace
