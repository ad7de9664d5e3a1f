// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UiLanguage.h"

#include <gtest/gtest.h>

namespace {

// Korean is what the table expects whenever no variable names a known language, so it is the
// fallback.
constexpr auto ko = UiLanguage::Korean;
constexpr auto en = UiLanguage::English;

// One environment, as the four variables read; the "nothing set" row gives each as an empty
// string.
struct LanguageCase {
    const char* what;
    // A colon-separated list whose first known entry wins, empty entries passed over; it counts
    // only under a set locale other than C, C.UTF-8, C.utf8 or POSIX.
    const char* language; // LANGUAGE
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    UiLanguage expected;
};

// The locale is the first set one of LC_ALL, LC_MESSAGES and LANG; a language matches only as a
// whole code, so "eng" is not English.
const LanguageCase kCases[] = {
    {"nothing set", "", "", "", "", ko},
    {"LANG alone", "", "", "", "en_US.UTF-8", en},
    {"a language without its country", "", "", "", "en", en},
    {"Korean LANG", "", "", "", "ko_KR.UTF-8", ko},
    {"a language without a translation", "", "", "", "fr_FR.UTF-8", ko},
    {"modifier after the language", "", "", "", "en_GB@euro", en},
    {"LC_MESSAGES over LANG", "", "", "en_US.UTF-8", "ko_KR.UTF-8", en},
    {"LC_ALL over LC_MESSAGES", "", "ko_KR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", ko},
    {"LC_ALL English over Korean", "", "en_US.UTF-8", "ko_KR.UTF-8", "ko_KR.UTF-8", en},
    {"LANGUAGE over the locale", "en", "", "", "ko_KR.UTF-8", en},
    {"LANGUAGE naming Korean", "ko", "", "", "en_US.UTF-8", ko},
    {"LANGUAGE list: first known entry", "fr:de_DE:en_GB:ko", "", "", "fr_FR.UTF-8", en},
    {"LANGUAGE list: Korean before English", "ko_KR:en", "", "", "en_US.UTF-8", ko},
    {"LANGUAGE of unknown languages only", "fr:de", "", "", "en_US.UTF-8", ko},
    {"empty entries in LANGUAGE", "::en:", "", "", "de_DE.UTF-8", en},
    {"C ignores LANGUAGE", "en", "", "", "C", ko},
    {"C.UTF-8 ignores LANGUAGE", "en", "C.UTF-8", "", "en_US.UTF-8", ko},
    {"POSIX ignores LANGUAGE", "en", "", "POSIX", "", ko},
    {"no locale ignores LANGUAGE", "en_US", "", "", "", ko},
    {"C.utf8 in LC_MESSAGES", "", "", "C.utf8", "en_US.UTF-8", ko},
    {"a language code that only begins with en", "", "", "", "eng", ko},
};

TEST(UiLanguage, FollowsTheGettextPrecedence) {
    // PickUiLanguage takes the variables in the table's order; the row's text names a failing
    // case.
    for (const LanguageCase& c : kCases)
        EXPECT_EQ(PickUiLanguage(c.language, c.lcAll, c.lcMessages, c.lang), c.expected) << c.what;
}

} // namespace
