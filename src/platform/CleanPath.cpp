// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CleanPath.h"

#include <QStringView>
#include <vector>

QString AbsoluteCleanPath(const QString& path, const QString& base) {
    if (path.isEmpty())
        return QString();
    const bool absolute = path.startsWith(u'/');
    if (!absolute && !base.startsWith(u'/'))
        return QString();
    // The parts are views into the texts; the result is made once at the end.
    std::vector<QStringView> parts;
    const auto addParts = [&parts](QStringView text) {
        qsizetype start = 0;
        // The test is <=, so the text after the last '/' is read even when empty; empty and "."
        // parts are dropped, and a ".." with nothing left to take away is dropped too.
        while (start <= text.size()) {
            qsizetype end = text.indexOf(u'/', start);
            if (end < 0)
                end = text.size();
            const QStringView part = text.mid(start, end - start);
            if (part == u"..") {
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.isEmpty() && part != u".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
    };
    // Example: base "/x/y" and path "../a//./b/" give x, y, then ".." takes y away and a, b
    // follow: "/x/a/b".
    if (!absolute)
        addParts(base);
    addParts(path);
    if (parts.empty())
        return QStringLiteral("/");
    // One slash per part makes the length exact for the single reserve.
    qsizetype length = 0;
    for (const QStringView part : parts)
        length += part.size() + 1;
    QString clean;
    clean.reserve(length);
    for (const QStringView part : parts) {
        clean += u'/';
        clean += part;
    }
    return clean;
}
