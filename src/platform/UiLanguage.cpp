// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UiLanguage.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// "en", "en_GB", "en_US.UTF-8", "en@quot": the language is the part before '_', '.' or '@'.
QByteArray LanguagePart(const QByteArray& entry) {
    qsizetype end = 0;
    while (end < entry.size() && entry[end] != '_' && entry[end] != '.' && entry[end] != '@')
        ++end;
    return entry.left(end);
}

bool IsPlainLocale(const QByteArray& locale) {
    return locale.isEmpty() || locale == "POSIX" || LanguagePart(locale) == "C";
}

// The language an entry names, when the program has it.
bool KnownLanguage(const QByteArray& entry, UiLanguage& language) {
    const QByteArray part = LanguagePart(entry);
    if (part == "en")
        language = UiLanguage::English;
    else if (part == "ko")
        language = UiLanguage::Korean;
    else
        return false;
    return true;
}

} // namespace

UiLanguage PickUiLanguage(const QByteArray& language, const QByteArray& lcAll,
                          const QByteArray& lcMessages, const QByteArray& lang) {
    const QByteArray locale = !lcAll.isEmpty() ? lcAll : !lcMessages.isEmpty() ? lcMessages : lang;
    if (IsPlainLocale(locale))
        return UiLanguage::Korean;
    UiLanguage picked = UiLanguage::Korean;
    if (language.isEmpty())
        return KnownLanguage(locale, picked) ? picked : UiLanguage::Korean;
    // As gettext does, a LANGUAGE that names only languages without a translation gives the
    // texts as written, whatever the locale says.
    for (const QByteArray& entry : language.split(':'))
        if (!entry.isEmpty() && KnownLanguage(entry, picked))
            return picked;
    return UiLanguage::Korean;
}

UiLanguage UiLanguageFromEnvironment() {
    return PickUiLanguage(qgetenv("LANGUAGE"), qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"),
                          qgetenv("LANG"));
}

QTranslator* InstallProgramTranslation(QCoreApplication& app, UiLanguage language) {
    if (language == UiLanguage::Korean)
        return nullptr;
    auto* translator = new QTranslator(&app);
    // Built in as a resource: the installed program and the one in the build folder read the
    // same translation, and no file beside the program can stand in for it.
    if (!translator->load(QStringLiteral(":/i18n/brevolium_en.qm")) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
