// SPDX-License-Identifier: GPL-3.0-or-later
// The name operations and the regular expression on arbitrary names and typed texts.
//
// Input: one byte choosing the operation, one byte of flags (bit 0 the directory flag, bit 1 the
// regular expression's scope, bits 2-3 the letter case, bits 4-7 the encoding), then the name's
// bytes, the first typed text and the second, separated by NUL bytes. Names and texts are
// decoded as the program decodes file names and arguments.
//
// Properties, for every operation:
// - no U+0000 appears, and no '/' the name did not have unless a typed text holds one or the
//   operation was told to copy matched text;
// - every lone surrogate of the result is an escaped byte (no half of a character is left);
// - the escaped bytes of the name survive, in order, every operation that does not target
//   them (letter case, the regular expression, suffix, prefix, numbers, plain replace of text
//   that holds no escaped byte), and only the typed texts bring in new ones;
// - a name that could be written to disk still can after a letter case change;
// - a hidden name stays hidden, and never becomes empty, under the extension operations, the
//   suffix and the number a conflict adds;
// - replacing the first or last occurrence changes nothing where replacing all changes nothing;
// - a decoded name brings in no '/', U+0000, U+FFFD or lone surrogate.
#include "ops/ConflictFixes.h"
#include "ops/Deletions.h"
#include "ops/ExtensionOps.h"
#include "ops/LetterCase.h"
#include "ops/NameEncodings.h"
#include "ops/NameParts.h"
#include "ops/NumberOps.h"
#include "ops/RegexReplace.h"
#include "ops/StringEdits.h"
#include "platform/PathCodec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

enum Op : int {
    kCase,
    kRegex,
    kReplace,
    kSuffix,
    kPrefix,
    kDeleteExtension,
    kChangeExtension,
    kAddExtension,
    kNumber,
    kEnclosed,
    kDecode,
    kReplaceFirst,
    kReplaceLast,
    kConflictNumber,
    kOpCount
};

const char* const kEncodings[] = {"cp949",    "EUC-KR",       "Shift_JIS", "GB18030",
                                  "Big5",     "windows-1252", "UTF-16LE",  "UTF-16BE",
                                  "UTF-32LE", "IBM037",       "UTF-32",    "ISO-2022-KR"};

bool IsEscapedByte(char16_t u) {
    return u >= 0xDC80 && u <= 0xDCFF;
}

// The escaped bytes of a text, in order: lone low surrogates, not the second half of a pair
// such as U+104D3 (U+D801 U+DCD3).
QString EscapedBytes(const QString& text) {
    QString bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (IsEscapedByte(text[i].unicode()))
            bytes += text[i];
    }
    return bytes;
}

// Whether `part` appears in `whole` in order, not necessarily side by side.
bool IsSubsequence(const QString& part, const QString& whole) {
    qsizetype at = 0;
    for (const QChar c : whole)
        if (at < part.size() && c == part[at])
            ++at;
    return at == part.size();
}

// Whether every lone surrogate of the text is an escaped byte.
bool OnlyEscapedLoneSurrogates(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(u) && !IsEscapedByte(u))
            return false;
    }
    return true;
}

QString LastComponent(const QString& name) {
    return name.mid(name.lastIndexOf(u'/') + 1);
}

[[noreturn]] void Fail(const char* what, const QString& name, const QString& result) {
    std::fprintf(stderr, "%s\n name:   %s\n result: %s\n", what,
                 DisplayFileName(name).toUtf8().constData(),
                 DisplayFileName(result).toUtf8().constData());
    std::abort();
}

void Check(bool holds, const char* what, const QString& name, const QString& result) {
    if (!holds)
        Fail(what, name, result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int op = data[0] % kOpCount;
    const int flags = data[1];
    const int isDirectory = flags & 1;
    const QList<QByteArray> fields =
        QByteArray(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2))
            .split('\0');
    const QString name = DecodeFileName(fields.value(0));
    const QString first = DecodeFileName(fields.value(1));
    const QString second = DecodeFileName(fields.value(2));
    const bool typedSlash = first.contains(u'/') || second.contains(u'/');
    const QString nameBytes = EscapedBytes(name);
    const QString typedBytes = EscapedBytes(first) + EscapedBytes(second);
    // A hidden name that is more than dots: "." and ".." are no names to keep.
    const auto isHidden = [](const QString& component) {
        return component.startsWith(u'.') &&
               std::any_of(component.cbegin(), component.cend(), [](QChar c) { return c != u'.'; });
    };
    const bool hidden = isHidden(LastComponent(name));

    std::optional<QString> result;
    bool keepsBytes = true;   // the name's escaped bytes survive, in order
    bool copiesText = false;  // matched text may be copied, '/' included
    bool keepsHidden = false; // a hidden name stays hidden and not empty
    switch (op) {
    case kCase: {
        result = ChangeLetterCase(name, isDirectory, (flags >> 2) & 3);
        Check(EscapedBytes(*result) == nameBytes, "case changed a byte", name, *result);
        bool encodable = false;
        EncodeFileName(name, &encodable);
        if (encodable) {
            bool stillEncodable = false;
            const QByteArray bytes = EncodeFileName(*result, &stillEncodable);
            Check(stillEncodable && DecodeFileName(bytes) == *result,
                  "case made a name that cannot be written", name, *result);
        }
        keepsHidden = true;
        break;
    }
    case kRegex: {
        const NamePattern pattern = CompileNamePattern(first);
        const RegexReplacement replacement(second);
        if (!CheckRegexParameters(first, pattern, replacement).isEmpty())
            return 0;
        result = ReplaceRegexInName(name, isDirectory, pattern, replacement, (flags >> 1) & 1);
        if (!result)
            return 0; // the engine's limit: the row is marked, the name kept
        copiesText = true;
        break;
    }
    case kReplace:
        result = ReplaceAllText(name, first, second);
        keepsBytes = EscapedBytes(first).isEmpty();
        break;
    case kReplaceFirst:
    case kReplaceLast:
        result = op == kReplaceFirst ? ReplaceFirstText(name, first, second)
                                     : ReplaceLastText(name, first, second);
        keepsBytes = EscapedBytes(first).isEmpty();
        Check(ReplaceAllText(name, first, second) != name || *result == name,
              "one occurrence replaced where none is", name, *result);
        break;
    case kConflictNumber:
        result = NumberedConflictName(name, isDirectory, flags + 2);
        keepsHidden = true;
        Check(result->startsWith(name.left(name.lastIndexOf(u'/') + 1)),
              "the subfolder of a numbered name changed", name, *result);
        break;
    case kSuffix:
        result = InsertBeforeExtension(name, first, isDirectory);
        keepsHidden = true;
        break;
    case kPrefix:
        result = AddPrefixText(name, first);
        break;
    case kDeleteExtension:
        result = DeleteExtensionText(name, isDirectory);
        keepsBytes = false;
        keepsHidden = true;
        break;
    case kChangeExtension:
        result = ChangeExtensionText(name, DottedExtension(first), isDirectory);
        keepsBytes = false;
        keepsHidden = true;
        break;
    case kAddExtension:
        result = AddExtensionText(name, DottedExtension(first));
        keepsHidden = true;
        break;
    case kNumber:
        result = PlaceNumber(name, isDirectory, FormatCounter(flags, 3), (flags >> 1) & 1);
        keepsHidden = ((flags >> 1) & 1) == NUMBER_BEHIND;
        break;
    case kEnclosed:
        result =
            RemoveEnclosedSpan(name, isDirectory, FirstCharacter(first), FirstCharacter(second));
        keepsBytes = false;
        break;
    case kDecode: {
        const QString encoding =
            QString::fromLatin1(kEncodings[(flags >> 4) % std::size(kEncodings)]);
        if (!IsNameEncodingKnown(encoding))
            return 0;
        result = DecodeLegacyName(name, encoding);
        if (!result)
            return 0;
        Check(result->count(u'/') == name.count(u'/'), "decoding moved a '/'", name, *result);
        Check(!result->contains(QChar::ReplacementCharacter) ||
                  name.contains(QChar::ReplacementCharacter),
              "decoding brought in U+FFFD", name, *result);
        bool encodable = false;
        EncodeFileName(*result, &encodable);
        Check(encodable, "a decoded name cannot be written", name, *result);
        keepsBytes = false;
        break;
    }
    default:
        return 0;
    }

    const QString& text = *result;
    Check(!text.contains(QChar(0)), "a NUL appeared", name, text);
    if (!typedSlash && !copiesText)
        Check(text.count(u'/') <= name.count(u'/'), "a '/' appeared", name, text);
    // Decoded texts hold no lone surrogate but escaped bytes, so none may appear.
    Check(OnlyEscapedLoneSurrogates(text), "half of a character was left", name, text);
    if (keepsBytes) {
        Check(IsSubsequence(nameBytes, EscapedBytes(text)), "a byte of the name was lost", name,
              text);
        if (typedBytes.isEmpty())
            Check(EscapedBytes(text) == nameBytes || copiesText, "a byte was made up", name, text);
    }
    if (copiesText && typedBytes.isEmpty())
        Check(EscapedBytes(text) == nameBytes, "the regular expression changed a byte", name, text);
    if (keepsHidden && hidden && !typedSlash)
        Check(isHidden(LastComponent(text)), "a hidden name became visible or empty", name, text);
    return 0;
}
