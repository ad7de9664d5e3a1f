// SPDX-License-Identifier: GPL-3.0-or-later
// Changing the letter case of proposed names.
#pragma once

#include "list/FileList.h"
#include "ops/NameOpResult.h"

#include <QString>

// How the case changes (the dialog's choice index); any other index changes nothing.
enum CaseMode : int {
    CASE_LOWER = 0,     // "모두 소문자": stem and extension
    CASE_UPPER = 1,     // "모두 대문자": stem and extension
    CASE_TITLE = 2,     // "단어 첫 글자만 대문자": the stem's words; the extension kept
    CASE_EXT_LOWER = 3, // "확장자만 소문자"
};

// The stem with the first letter of every word in title case and the word's other letters in
// lower case. A word is a run of letters, marks and digits, an apostrophe between letters
// included ("don't"); a word that starts with a digit keeps its letters lower ("3rd").
QString TitleCaseWords(const QString& stem);

// The name's last component changed by mode, split by the directory flag (a folder has no
// extension); a subfolder in front is kept as typed. Unicode case mapping without locale
// (QString::toLower and toUpper, which may change the length: "ß" becomes "SS").
QString ChangeLetterCase(const QString& name, int isDirectory, int mode);

// The whole-list pass: every row's proposed name is rewritten in one batch.
NameOpResult ChangeCaseInNames(FileList& list, int mode);
