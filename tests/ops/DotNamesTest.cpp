// SPDX-License-Identifier: GPL-3.0-or-later
// Leading dots belong to the stem: every operation that splits a name keeps a hidden name
// hidden and never takes its dot for the start of an extension.
#include "list/Columns.h"
#include "ops/DateStamp.h"
#include "ops/Deletions.h"
#include "ops/ExtensionOps.h"
#include "ops/FolderOps.h"
#include "ops/LetterCase.h"
#include "ops/NameParts.h"
#include "ops/NumberOps.h"
#include "ops/RegexReplace.h"
#include "ops/StringEdits.h"
#include "support/Text.h"

#include "support/ListFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The three expected pieces, which concatenate back to the name.
struct SplitCase {
    const char16_t* name;
    const char16_t* folderPrefix;
    const char16_t* stem;
    const char16_t* extension;
};

// Leading dots stay in the stem, so ".", ".." and "..." have no extension, while ".a." ends in the
// extension ".". A subfolder prefix keeps its slash, and a dot in it never starts an extension.
// SplitProposedName and FindProposedNameSpans must agree on the stem and extension.
TEST(DotNamesTest, SplitKeepsLeadingDotsInTheStem) {
    const SplitCase cases[] = {
        {u".bashrc", u"", u".bashrc", u""},
        {u".config.json", u"", u".config", u".json"},
        {u".hidden_file", u"", u".hidden_file", u""},
        {u"..double", u"", u"..double", u""},
        {u"..a.b", u"", u"..a", u".b"},
        {u"...", u"", u"...", u""},
        {u".", u"", u".", u""},
        {u".a.", u"", u".a", u"."},
        {u"sub/.bashrc", u"sub/", u".bashrc", u""},
        {u".sub/.env.local", u".sub/", u".env", u".local"},
        {u"a.b/.x", u"a.b/", u".x", u""},
        {u"plain.txt", u"", u"plain", u".txt"},
    };
    for (const SplitCase& c : cases) {
        const ProposedNameParts parts = SplitProposedName(S(c.name), 0);
        EXPECT_EQ(parts.folderPrefix, S(c.folderPrefix)) << S(c.name).toStdString();
        EXPECT_EQ(parts.stem, S(c.stem)) << S(c.name).toStdString();
        EXPECT_EQ(parts.extension, S(c.extension)) << S(c.name).toStdString();
        const ProposedNameSpans spans = FindProposedNameSpans(S(c.name), 0);
        EXPECT_EQ(spans.stem, S(c.stem)) << S(c.name).toStdString();
        EXPECT_EQ(spans.extension, S(c.extension)) << S(c.name).toStdString();
    }
}

// apply runs one operation on a single name with the folder flag 0.
struct OperationCase {
    const char* label;
    std::function<QString(const QString&)> apply;
    const char16_t* name;
    const char16_t* expected;
};

// Every operation that splits a name, on hidden names.
const OperationCase kOperations[] = {
    {"suffix", [](const QString& n) { return InsertBeforeExtension(n, S(u"_v2"), 0); },
     u".hidden_file", u".hidden_file_v2"},
    {"suffix with extension",
     [](const QString& n) { return InsertBeforeExtension(n, S(u"_v2"), 0); }, u".config.json",
     u".config_v2.json"},
    {"change extension adds", [](const QString& n) { return ChangeExtensionText(n, S(u".md"), 0); },
     u".bashrc", u".bashrc.md"},
    {"change extension replaces",
     [](const QString& n) { return ChangeExtensionText(n, S(u".yaml"), 0); }, u".config.json",
     u".config.yaml"},
    {"delete extension keeps a dot name",
     [](const QString& n) { return DeleteExtensionText(n, 0); }, u".bashrc", u".bashrc"},
    {"delete extension keeps the dot", [](const QString& n) { return DeleteExtensionText(n, 0); },
     u".config.json", u".config"},
    {"delete extension of dots only", [](const QString& n) { return DeleteExtensionText(n, 0); },
     u"..", u".."},
    {"extension lower case leaves the stem",
     [](const QString& n) { return ChangeLetterCase(n, 0, CASE_EXT_LOWER); }, u".BASHRC",
     u".BASHRC"},
    {"title case", [](const QString& n) { return ChangeLetterCase(n, 0, CASE_TITLE); },
     u".my notes.TXT", u".My Notes.TXT"},
    {"number behind", [](const QString& n) { return PlaceNumber(n, 0, S(u"001"), NUMBER_BEHIND); },
     u".bashrc", u".bashrc001"},
    {"date behind", [](const QString& n) { return PlaceDateText(n, 0, S(u"_2024"), true); },
     u".profile", u".profile_2024"},
    {"folder name behind", [](const QString& n) { return SuffixFolderNameText(n, S(u"home"), 0); },
     u".bashrc", u".bashrc_home"},
    {"digits only", [](const QString& n) { return StripNonDigits(n, 0); }, u".v12.conf",
     u"12.conf"},
    {"pad digits", [](const QString& n) { return PadDigitRun(n, 0, 3, PAD_LAST_NUMBER); }, u".7",
     u".007"},
    {"delete from the end",
     [](const QString& n) { return RemovePositions(n, 0, 0, 2, DELETE_FROM_END); }, u".bashrc",
     u".bash"},
    {"regex in the stem",
     [](const QString& n) {
         // The pattern is matched only inside the stem, where "rc$" meets the stem's end. A failed
         // replacement gives empty text and so fails the comparison.
         return ReplaceRegexInName(n, 0, CompileNamePattern(S(u"rc$")), RegexReplacement(S(u"_rc")),
                                   REGEX_STEM)
             .value_or(QString());
     },
     u".bashrc", u".bash_rc"},
};

// Each case's label is printed on failure, so one table covers every operation.
TEST(DotNamesTest, OperationsTreatTheLeadingDotAsStem) {
    for (const OperationCase& c : kOperations)
        EXPECT_EQ(c.apply(S(c.name)).toStdString(), S(c.expected).toStdString()) << c.label;
}

class DotNamesListTest : public ListFixture {
protected:
    void SetUp() override {
        // Three hidden files: one without an extension, one with, and one with an underscore.
        Add(QStringLiteral("/h/.bashrc"));
        Add(QStringLiteral("/h/.config.json"));
        Add(QStringLiteral("/h/.hidden_file"));
    }
};

TEST_F(DotNamesListTest, ExtensionPassesNeverUnhideOrEmpty) {
    // The passes run one after another on the same rows, each starting from the last one's new
    // names. ".config.json" loses ".json", then every name gains ".md" (the dot is added to "md"),
    // and "_v2" goes before it.
    DeleteExtensionInNames(m_list);
    EXPECT_EQ(NewNames(), (QStringList{S(u".bashrc"), S(u".config"), S(u".hidden_file")}));
    ChangeExtensionInNames(m_list, QStringLiteral("md"));
    EXPECT_EQ(NewNames(), (QStringList{S(u".bashrc.md"), S(u".config.md"), S(u".hidden_file.md")}));
    AddSuffixToNames(m_list, QStringLiteral("_v2"));
    EXPECT_EQ(NewNames(),
              (QStringList{S(u".bashrc_v2.md"), S(u".config_v2.md"), S(u".hidden_file_v2.md")}));
}

} // namespace
