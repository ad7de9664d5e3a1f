// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KoreanQtTexts.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

QString ButtonText(QMessageBox::StandardButtons buttons, QMessageBox::StandardButton which) {
    QMessageBox box;
    box.setStandardButtons(buttons);
    return box.button(which)->text().remove(u'&');
}

// The test binary also runs under LANG=C.UTF-8; the default locale is pinned to C here too,
// so that a translation chosen by locale would show.
TEST(KoreanQtTexts, MessageBoxButtonsSpeakKoreanUnderAnyLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    QTranslator* translator = InstallKoreanQtTexts(*qApp);
    ASSERT_NE(translator, nullptr) << "Qt's Korean translation (qt6-translations-l10n) is missing";

    EXPECT_EQ(ButtonText(QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok),
              QStringLiteral("확인"));
    EXPECT_EQ(ButtonText(QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel),
              QStringLiteral("취소"));
    EXPECT_EQ(ButtonText(QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
              QStringLiteral("예(Y)"));
    EXPECT_EQ(ButtonText(QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
              QStringLiteral("아니요(N)"));

    delete translator; // back to Qt's own English for the other tests
    EXPECT_EQ(ButtonText(QMessageBox::Ok, QMessageBox::Ok), QStringLiteral("OK"));
    QLocale::setDefault(previous);
}

} // namespace
