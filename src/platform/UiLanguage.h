// SPDX-License-Identifier: GPL-3.0-or-later
// The language the program speaks, chosen from the environment, and its translation installed.
#pragma once

#include <QByteArray>

class QCoreApplication;
class QTranslator;

// Korean is the program's own language: its texts are written in it, so it needs no translation.
enum class UiLanguage { Korean, English };

// The messages language as gettext chooses it. The locale is the first set of LC_ALL,
// LC_MESSAGES and LANG; under C or POSIX (with any codeset: C.UTF-8) it is Korean and LANGUAGE
// is ignored, so a script that pins the C locale gets the same texts everywhere. Otherwise the
// colon list in LANGUAGE is walked for the first language the program has, and only an empty
// LANGUAGE leaves the choice to the locale. A language without a translation gives Korean.
UiLanguage PickUiLanguage(const QByteArray& language, const QByteArray& lcAll,
                          const QByteArray& lcMessages, const QByteArray& lang);

// PickUiLanguage over this process's environment.
UiLanguage UiLanguageFromEnvironment();

// Installs the program's translation into `language` and returns it, owned by `app`; deleting it
// takes the texts back to Korean. Korean installs nothing and gives null. The translation is
// built into the program, so null for another language means only that the build left it out.
QTranslator* InstallProgramTranslation(QCoreApplication& app, UiLanguage language);
