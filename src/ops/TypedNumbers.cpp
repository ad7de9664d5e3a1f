// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/TypedNumbers.h"
#include <QCoreApplication>

TypedNumber ReadTypedNumber(const QString& text, int& value) {
    if (text.isEmpty())
        return TypedNumber::Empty;
    long long read = 0;
    bool tooLarge = false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return TypedNumber::NotDigits;
        // Every digit is looked at, so "99999999999x" says it holds a letter.
        if (!tooLarge) {
            read = read * 10 + (c.unicode() - u'0');
            tooLarge = read > kLargestTypedNumber;
        }
    }
    if (tooLarge)
        return TypedNumber::TooLarge;
    value = static_cast<int>(read);
    return TypedNumber::Read;
}

QString NumberFieldRefusal(TypedNumber result, const QString& label, const QString& text) {
    // One arg() call each, so a '%' in the typed text is not filled in again.
    switch (result) {
    case TypedNumber::Read:
        break;
    case TypedNumber::Empty:
        //: %1 is the label of the field left empty.
        return QCoreApplication::translate("Operations",
                                           "'%1' 칸이 비어 있습니다. 숫자를 넣어 주세요.")
            .arg(label);
    case TypedNumber::NotDigits:
        //: %1 is the label of the field, %2 what was typed in it.
        return QCoreApplication::translate("Operations",
                                           "'%1' 칸에는 숫자(0-9)만 넣을 수 있습니다: %2")
            .arg(label, text);
    case TypedNumber::TooLarge:
        //: %1 is the label of the field, %2 the largest number taken, %3 what was typed.
        return QCoreApplication::translate("Operations",
                                           "'%1' 칸의 숫자가 너무 큽니다 (%2 이하): %3")
            .arg(label, QString::number(kLargestTypedNumber), text);
    }
    return QString();
}

QString ReadNumberField(const QString& text, const QString& label, int& value) {
    return NumberFieldRefusal(ReadTypedNumber(text, value), label, text);
}
