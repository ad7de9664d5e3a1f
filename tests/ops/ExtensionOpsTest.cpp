// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/ExtensionOps.h"
#include "list/Columns.h"
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "support/Text.h"

#include "support/ListFixture.h"
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// DottedExtension puts exactly one dot in front only when the typed text does not already start
// with one. "txt" gives ".txt", while ".txt" and "..bak" are kept as typed. Blanks are not
// trimmed, so " txt" gives ". txt". A dotted compound such as "tar.gz" still gets only the one
// leading dot.
TEST(DottedExtensionTest, PutsOneDotInFrontUnlessTypedWithOne) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"txt", u".txt"},
        {u".txt", u".txt"},
        {u"..bak", u"..bak"}, // used as typed
        {u".", u"."},
        {u"", u""},
        {u" txt", u". txt"}, // blanks kept
        {u"tar.gz", u".tar.gz"},
        {u"한글", u".한글"}};
    // The typed text is streamed after the check so a failure names the case that broke.
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(DottedExtension(S(typed)), S(expected)) << S(typed).toStdString();
}

// One row of the table: a proposed name, the folder flag, the dotted extension given to Change,
// and the expected Delete and Change results.
struct ExtensionCase {
    const char16_t* name;
    // Nonzero marks a folder, whose whole name is stem, so a dot in it never starts an extension
    // ("my.photos" stays whole).
    int isDirectory;
    const char16_t* extension; // dotted, for Change
    const char16_t* deleted;
    const char16_t* changed;
};

class ExtensionTextTest : public ::testing::TestWithParam<ExtensionCase> {};

// Both functions treat only the text after the last dot of the last path component as the
// extension. "archive.tar.gz" loses just ".gz", giving "archive.tar" and then "archive.tar.zip". A
// leading dot alone is no extension, so ".profile" is kept and gets ".bak" behind it. The old
// extension goes whatever its case: "사진.JPEG" becomes "사진.jpg".
TEST_P(ExtensionTextTest, DeletesAndChanges) {
    const ExtensionCase& c = GetParam();
    EXPECT_EQ(DeleteExtensionText(S(c.name), c.isDirectory), S(c.deleted));
    EXPECT_EQ(ChangeExtensionText(S(c.name), S(c.extension), c.isDirectory), S(c.changed));
}

// An empty name has no stem, so Change yields the extension alone (".jpg") and Delete leaves it
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtensionTextTest,
    ::testing::Values(
        ExtensionCase{u"archive.tar.gz", 0, u".zip", u"archive.tar", u"archive.tar.zip"},
        ExtensionCase{u"photo.jpeg", 0, u".jpg", u"photo", u"photo.jpg"},
        ExtensionCase{u"photo.jpeg", 0, u".", u"photo", u"photo."}, // a lone dot as typed
        ExtensionCase{u"photo", 0, u".jpg", u"photo", u"photo.jpg"},
        ExtensionCase{u"README", 0, u".md", u"README", u"README.md"},
        ExtensionCase{u"a.b.c", 0, u".jpg", u"a.b", u"a.b.jpg"},
        ExtensionCase{u".profile", 0, u".bak", u".profile", u".profile.bak"}, // stays hidden
        ExtensionCase{u"photo.", 0, u".jpg", u"photo", u"photo.jpg"},
        ExtensionCase{u"my.photos", 1, u".jpg", u"my.photos", u"my.photos.jpg"}, // all stem
        ExtensionCase{u"pics", 1, u".jpg", u"pics", u"pics.jpg"},
        ExtensionCase{u"", 0, u".jpg", u"", u".jpg"},
        ExtensionCase{u"사진.JPEG", 0, u".jpg", u"사진", u"사진.jpg"},
        // A subfolder in the proposed name stays, and its dots are not the extension.
        ExtensionCase{u"sub/photo.jpeg", 0, u".jpg", u"sub/photo", u"sub/photo.jpg"},
        ExtensionCase{u"a.b/c", 0, u".jpg", u"a.b/c", u"a.b/c.jpg"},
        ExtensionCase{u"x.y/z/My.Folder", 1, u".jpg", u"x.y/z/My.Folder", u"x.y/z/My.Folder.jpg"}));

// AddExtensionText never splits the name and adds no dot of its own. It appends the given text to
// the whole name, subfolder part included, so "a.doc" plus "..bak" gives "a.doc..bak".
TEST(AddExtensionTextTest, AppendsToTheWholeName) {
    EXPECT_EQ(AddExtensionText(S(u"a.doc"), S(u".txt")), S(u"a.doc.txt"));
    EXPECT_EQ(AddExtensionText(S(u"docs"), S(u".txt")), S(u"docs.txt"));
    EXPECT_EQ(AddExtensionText(S(u"a.doc"), S(u"..bak")), S(u"a.doc..bak"));
    EXPECT_EQ(AddExtensionText(S(u"sub/a.doc"), S(u".txt")), S(u"sub/a.doc.txt"));
}

// Three files and one folder in "/d"; the second argument 1 makes "my.photos" a folder, which the
// results below treat as all stem.
class ExtensionListTest : public ListFixture {
protected:
    void SetUp() override {
        Add(QStringLiteral("/d/archive.tar.gz"));
        Add(QStringLiteral("/d/photo.jpg"));
        Add(QStringLiteral("/d/my.photos"), 1);
        Add(QStringLiteral("/d/README"));
    }
};

// Each operation reads the proposed names left by the one before, not the current names. Delete
// returns 2 because only "archive.tar.gz" and "photo.jpg" had an extension. Change then swaps
// ".tar" in "archive.tar" for ".zip", and the undotted "zip" gets its dot. Every row changes
// there, so it returns 4.
TEST_F(ExtensionListTest, OperationsReadTheProposalAndCompose) {
    EXPECT_EQ(DeleteExtensionInNames(m_list), 2);
    EXPECT_EQ(NewNames(),
              (QStringList{S(u"archive.tar"), S(u"photo"), S(u"my.photos"), S(u"README")}));
    EXPECT_EQ(ChangeExtensionInNames(m_list, S(u"zip")), 4);
    EXPECT_EQ(NewNames(), (QStringList{S(u"archive.zip"), S(u"photo.zip"), S(u"my.photos.zip"),
                                       S(u"README.zip")}));
    EXPECT_EQ(AddExtensionToNames(m_list, S(u".txt")), 4);
    EXPECT_EQ(NewNames(), (QStringList{S(u"archive.zip.txt"), S(u"photo.zip.txt"),
                                       S(u"my.photos.zip.txt"), S(u"README.zip.txt")}));
    // Only the proposal column is written: the folder text stays "/d" and each row's path still
    // equals its folder plus its current name.
    for (int row = 0; row < m_list.RowCount(); ++row) {
        EXPECT_EQ(m_list.Text(row, COL_FOLDER), S(u"/d")) << "only proposals change";
        EXPECT_EQ(m_list.ItemData(row)->path, S(u"/d/") + m_list.Text(row, COL_CURRENT));
    }
}

// Delete writes all four rows of the proposal column in one dataChanged spanning rows 0 to 3, yet
// returns only the 2 rows whose text differs.
TEST_F(ExtensionListTest, EveryRowIsWrittenInOneBatch) {
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(DeleteExtensionInNames(m_list), 2);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 0);
    EXPECT_EQ(changes[0][1].value<QModelIndex>().row(), 3) << "unchanged rows are written too";
    EXPECT_EQ(changes[0][1].value<QModelIndex>().column(), COL_NEW);
}

// Unlike Delete, an empty extension makes Add and Change return 0 before writing anything, so no
// signal is sent at all.
TEST_F(ExtensionListTest, AnEmptyExtensionLeavesEveryRowUntouched) {
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(AddExtensionToNames(m_list, QString()), 0);
    EXPECT_EQ(ChangeExtensionInNames(m_list, QString()), 0);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(NewNames(),
              (QStringList{S(u"archive.tar.gz"), S(u"photo.jpg"), S(u"my.photos"), S(u"README")}));
}

// With no rows, each operation returns 0 whatever text it is given.
TEST_F(ExtensionListTest, EmptyListChangesNothing) {
    m_list.RemoveAllRows();
    EXPECT_EQ(DeleteExtensionInNames(m_list), 0);
    EXPECT_EQ(AddExtensionToNames(m_list, S(u"txt")), 0);
    EXPECT_EQ(ChangeExtensionInNames(m_list, S(u"txt")), 0);
}

} // namespace
