// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/PathParts.h"

QString GetFolderPart(const QString& text) {
    const qsizetype slash = text.lastIndexOf(u'/');
    return slash < 0 ? QString() : text.left(slash);
}

QString GetNamePart(const QString& text, int whole) {
    const qsizetype start = text.lastIndexOf(u'/') + 1;
    const qsizetype dot = text.lastIndexOf(u'.');
    if (whole != 0 || dot < 0)
        return text.mid(start);
    // The dot may stand before the name begins (a dot in a folder name): nothing is left.
    return dot < start ? QString() : text.mid(start, dot - start);
}

QString GetExtPart(const QString& text, int isDirectory) {
    return GetExtPartView(text, isDirectory).toString();
}

QStringView GetExtPartView(QStringView text, int isDirectory) {
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot < 0 || isDirectory == 1)
        return QStringView();
    return text.mid(dot);
}

QString JoinTargetPath(const QString& folder, const QString& name) {
    return folder + u'/' + name;
}
