// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/PathParts.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

qsizetype FindLastSlash(QStringView text) {
    const char16_t* units = text.utf16();
    qsizetype end = text.size();
#if defined(__SSE2__)
    const __m128i slash = _mm_set1_epi16(u'/');
    for (; end >= 8; end -= 8) {
        const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + end - 8));
        // Two bits per matching unit; the highest one set belongs to the last match.
        const unsigned matches =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(piece, slash)));
        if (matches != 0)
            return end - 8 + (31 - __builtin_clz(matches)) / 2;
    }
#endif
    while (end-- > 0)
        if (units[end] == u'/')
            return end;
    return -1;
}

qsizetype FindExtensionStart(QStringView name, qsizetype start) {
    // An edit of the extension can then never leave a hidden name empty or visible.
    qsizetype firstOther = start;
    while (firstOther < name.size() && name[firstOther] == u'.')
        ++firstOther;
    if (firstOther == name.size())
        return -1;
    // The last dot after the first other character; the search stops there, short of the folder.
    const char16_t* units = name.utf16();
    for (qsizetype i = name.size() - 1; i > firstOther; --i)
        if (units[i] == u'.')
            return i;
    return -1;
}

QString GetFolderPart(const QString& text) {
    const qsizetype slash = FindLastSlash(text);
    return slash < 0 ? QString() : text.left(slash);
}

QString GetNamePart(const QString& text, int whole) {
    const qsizetype start = FindLastSlash(text) + 1;
    const qsizetype dot = whole != 0 ? -1 : FindExtensionStart(text, start);
    return dot < 0 ? text.mid(start) : text.mid(start, dot - start);
}

QString GetExtPart(const QString& text, int isDirectory) {
    return GetExtPartView(text, isDirectory).toString();
}

QStringView GetExtPartView(QStringView text, int isDirectory) {
    if (isDirectory == 1)
        return QStringView();
    const qsizetype dot = FindExtensionStart(text, FindLastSlash(text) + 1);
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
