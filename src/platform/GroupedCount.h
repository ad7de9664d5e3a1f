// SPDX-License-Identifier: GPL-3.0-or-later
// Counts as people read them: grouped by thousands with the locale's separator.
#pragma once

#include <QString>
#include <QtGlobal>

// "12,345" under a Korean or English locale, "12.345" under a German one. The plain C locale
// groups nothing; it stands for no choice, so counts are grouped there as in the program's
// own language.
QString GroupedCount(qint64 count);
