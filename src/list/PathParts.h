// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting paths and names into folder, name and extension ('/' separates folders).
#pragma once

#include <QString>

// The text before the last '/', without it; empty when there is none.
QString GetFolderPart(const QString& text);

// The part after the last '/', ending before the last dot of the whole text unless whole is
// non-zero or the text has no dot.
QString GetNamePart(const QString& text, int whole);

// The text from the last dot on, dot included; empty without a dot or when isDirectory is 1.
QString GetExtPart(const QString& text, int isDirectory);
// The same part as a view of the text.
QStringView GetExtPartView(QStringView text, int isDirectory);

// folder + "/" + name: the path a row's target folder and proposed name point to.
QString JoinTargetPath(const QString& folder, const QString& name);
