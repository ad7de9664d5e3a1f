// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/PathParts.h"

#include <algorithm>

qsizetype FindExtensionStart(QStringView name, qsizetype start) {
    // An edit of the extension can then never leave a hidden name empty or visible.
    qsizetype firstOther = start;
    while (firstOther < name.size() && name[firstOther] == u'.')
        ++firstOther;
    if (firstOther == name.size())
        return -1;
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > firstOther ? dot : -1;
}

QString GetFolderPart(const QString& text) {
    const qsizetype slash = text.lastIndexOf(u'/');
    return slash < 0 ? QString() : text.left(slash);
}

QString GetNamePart(const QString& text, int whole) {
    const qsizetype start = text.lastIndexOf(u'/') + 1;
    const qsizetype dot = whole != 0 ? -1 : FindExtensionStart(text, start);
    return dot < 0 ? text.mid(start) : text.mid(start, dot - start);
}

QString GetExtPart(const QString& text, int isDirectory) {
    return GetExtPartView(text, isDirectory).toString();
}

QStringView GetExtPartView(QStringView text, int isDirectory) {
    if (isDirectory == 1)
        return QStringView();
    const qsizetype dot = FindExtensionStart(text, text.lastIndexOf(u'/') + 1);
    return dot < 0 ? QStringView() : text.mid(dot);
}

QString JoinTargetPath(const QString& folder, const QString& name) {
    // Made in one allocation: a pass makes one for every row.
    QString path(folder.size() + 1 + name.size(), Qt::Uninitialized);
    QChar* out = path.data();
    out = std::copy(folder.cbegin(), folder.cend(), out);
    *out++ = u'/';
    std::copy(name.cbegin(), name.cend(), out);
    return path;
}
