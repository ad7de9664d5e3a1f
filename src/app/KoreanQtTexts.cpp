// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KoreanQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* InstallKoreanQtTexts(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ko"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // Either failure (no catalogue in Qt's translations folder, or installation refused)
        // deletes the translator at once, so no unused child stays with the application.
        delete translator;
        return nullptr;
    }
    return translator;
}
