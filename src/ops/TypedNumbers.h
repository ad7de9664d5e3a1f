// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a number the user typed (a dialog field, a command-line value): a whole number in
// range or a refusal that says why, never a number guessed from the text.
#pragma once

#include <QString>

enum class TypedNumber {
    Read,      // the text is a number and value holds it
    Empty,     // nothing was typed
    NotDigits, // a character other than 0 to 9: a sign, a blank, a letter, a decimal point
    TooLarge,  // more than kLargestTypedNumber
};

inline constexpr int kLargestTypedNumber = 2147483647;

// Reads text made of the ASCII digits 0 to 9 alone, of at most kLargestTypedNumber; value is
// set only when the result is Read.
TypedNumber ReadTypedNumber(const QString& text, int& value);

// The window's refusal of a number field, naming the field by its label and quoting the text;
// empty for Read.
QString NumberFieldRefusal(TypedNumber result, const QString& label, const QString& text);

// Reads a number field for the window: empty when value holds the number, else the refusal.
QString ReadNumberField(const QString& text, const QString& label, int& value);
