// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (standard buttons, file dialogs) in Korean, to match the program's texts.
#pragma once

class QCoreApplication;
class QTranslator;

// Installs Qt's Korean translation whatever the locale, for a window that speaks Korean.
// The translator belongs to the application; deleting it takes the texts back to English.
// Null when the translation is not installed (Debian's qt6-translations-l10n): Qt's texts then
// stay English and the program runs on.
QTranslator* InstallKoreanQtTexts(QCoreApplication& app);
