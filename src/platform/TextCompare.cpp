#include "platform/TextCompare.h"

#include <QCollator>
#include <QLocale>
#include <climits>

namespace {

QCollator MakeCollator() {
    QCollator collator{QLocale::system()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

bool IsAsciiSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

} // namespace

int CompareText(const QString& a, const QString& b) {
    static const QCollator collator = MakeCollator();
    const int result = collator.compare(a, b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int ReadNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsAsciiSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    bool clamped = false;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (clamped)
            continue;
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            clamped = true;
    }
    if (negative) {
        if (clamped || -value < INT_MIN)
            return INT_MIN;
        return static_cast<int>(-value);
    }
    if (clamped || value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}
