// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GroupedCount.h"

#include <QLocale>

QString GroupedCount(qint64 count) {
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::Korean, QLocale::SouthKorea);
    // Clearing OmitGroupSeparator turns grouping on even where the default locale's number options
    // had it off.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(count);
}
