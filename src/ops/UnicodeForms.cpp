// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/UnicodeForms.h"

#include "list/Columns.h"

#include <QCoreApplication>

#include <memory>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace {

// Only the range is tested here; a unit in it could still be the low half of a real pair, which
// IsEscapedByteAt rules out by looking at the unit before it.
bool IsEscapedByte(QChar c) {
    return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF;
}

// A lone low surrogate of the escaped-byte range: the second half of a pair is a character.
bool IsEscapedByteAt(QStringView text, qsizetype at) {
    return IsEscapedByte(text[at]) && (at == 0 || !text[at - 1].isHighSurrogate());
}

icu::UnicodeString ToIcu(QStringView text) {
    // The view's UTF-16 units go to ICU as they are, lone surrogates included, with the length
    // given so that no terminator is needed.
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString FromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Runs `convert` on the text between '/', escaped bytes and the characters `keep` says to keep
// as they are; those stay unchanged in their places.
template <typename Keep, typename Convert>
QString ConvertPieces(const QString& name, Keep keep, Convert convert) {
    QString result;
    result.reserve(name.size());
    const QStringView text(name);
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        // Empty pieces, as between two '/' or two kept characters, never reach `convert`.
        if (end > start)
            result += convert(text.mid(start, end - start));
    };
    // Steps by whole characters: a valid surrogate pair is one step of two units, so `keep` never
    // sees half a character. Example: in "ab/cd" with nothing kept, '/' at 2 flushes "ab", is
    // copied, and start becomes 3; the closing flush converts "cd", giving convert("ab") + "/" +
    // convert("cd").
    for (qsizetype at = 0; at < text.size();) {
        const bool pair =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        if (text[at] == u'/' || IsEscapedByteAt(text, at) || keep(text.mid(at, width))) {
            flush(at);
            result += text.mid(at, width);
            start = at + width;
        }
        at += width;
    }
    flush(text.size());
    return result;
}

// The normalizer instances belong to ICU and are not freed here; an unknown form and a failed
// lookup both give nullptr.
const icu::Normalizer2* NormalizerFor(int form) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = nullptr;
    switch (form) {
    case FORM_NFC:
        normalizer = icu::Normalizer2::getNFCInstance(status);
        break;
    case FORM_NFD:
        normalizer = icu::Normalizer2::getNFDInstance(status);
        break;
    case FORM_NFKC:
        normalizer = icu::Normalizer2::getNFKCInstance(status);
        break;
    case FORM_NFKD:
        normalizer = icu::Normalizer2::getNFKDInstance(status);
        break;
    default:
        return nullptr;
    }
    return U_SUCCESS(status) ? normalizer : nullptr;
}

// Whether the character's compatibility decomposition holds a '/' or a U+0000: it would split
// the name or end it.
bool BreaksANameWhenDecomposed(QStringView character) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    // A character already in NFKD has no decomposition to look at, and a failing ICU call counts
    // as not breaking, so the character is normalized with its piece.
    if (U_FAILURE(status) || nfkd->isNormalized(ToIcu(character), status))
        return false;
    status = U_ZERO_ERROR;
    const icu::UnicodeString decomposed = nfkd->normalize(ToIcu(character), status);
    return U_SUCCESS(status) && (decomposed.indexOf(u'/') >= 0 || decomposed.indexOf(u'\0') >= 0);
}

// The caller owns the transliterator; a compound rule ICU cannot build gives nullptr.
std::unique_ptr<icu::Transliterator> MakeAsciiTransliterator() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> transliterator(icu::Transliterator::createInstance(
        icu::UnicodeString(u"Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(transliterator) : nullptr;
}

QString AsciiText(const QString& name, const QString& replacement,
                  const icu::Transliterator& transliterator) {
    return ConvertPieces(
        name, [](QStringView) { return false; },
        [&](QStringView piece) {
            icu::UnicodeString text = ToIcu(piece);
            transliterator.transliterate(text);
            QString ascii;
            ascii.reserve(text.length());
            // Walks code points, not units: a character left outside ASCII, even one of two UTF-16
            // units, adds one replacement, or nothing when the replacement is empty.
            for (int32_t i = 0; i < text.length();) {
                const UChar32 c = text.char32At(i);
                i += U16_LENGTH(c);
                // Only what the transliteration made can be a '/' or U+0000 here: the name's
                // own '/' never reaches a piece.
                if (c < 0x80 && c != u'/' && c != 0)
                    ascii += QChar(static_cast<char16_t>(c));
                else
                    ascii += replacement;
            }
            return ascii;
        });
}

QString BadFormMessage() {
    return QCoreApplication::translate("Operations", "정규화 형식이 잘못되었습니다.");
}

QString NoTransliterationMessage() {
    return QCoreApplication::translate(
        "Operations", "ICU의 로마자 변환(Any-Latin; Latin-ASCII)을 쓸 수 없습니다.");
}

// Every row is written back, changed or not; the count is of rows whose new text differs, so a
// pass over names already in the form reports 0.
template <typename Edit> int RewriteEveryName(FileList& list, Edit edit) {
    int changed = 0;
    FileList::Batch batch(list);
    for (int row = 0; row < list.RowCount(); ++row) {
        const QString& old = list.Text(row, COL_NEW);
        QString name = edit(old);
        if (name != old)
            ++changed;
        list.SetText(row, COL_NEW, name);
    }
    return changed;
}

} // namespace

QString NormalizeNameText(const QString& name, int form) {
    const icu::Normalizer2* normalizer = NormalizerFor(form);
    // An unknown form leaves the name as it is; NormalizeNames refuses such a form before any row
    // gets here.
    if (!normalizer)
        return name;
    const bool compatibility = form == FORM_NFKC || form == FORM_NFKD;
    return ConvertPieces(
        name,
        [compatibility](QStringView character) {
            return compatibility && BreaksANameWhenDecomposed(character);
        },
        [normalizer](QStringView piece) {
            UErrorCode status = U_ZERO_ERROR;
            const icu::UnicodeString source = ToIcu(piece);
            // Most names are normalized already: no copy is made for them.
            if (normalizer->isNormalized(source, status) && U_SUCCESS(status))
                return piece.toString();
            status = U_ZERO_ERROR;
            const icu::UnicodeString normalized = normalizer->normalize(source, status);
            // A piece ICU fails to normalize is left as it was rather than lost.
            return U_SUCCESS(status) ? FromIcu(normalized) : piece.toString();
        });
}

QString AsciiNameText(const QString& name, const QString& replacement) {
    const std::unique_ptr<icu::Transliterator> transliterator = MakeAsciiTransliterator();
    // A new transliterator per call, where a whole pass builds one in MakeNamesAscii. The
    // replacement is used as given; CheckAsciiReplacement is where it is tested.
    return transliterator ? AsciiText(name, replacement, *transliterator) : name;
}

QString CheckAsciiReplacement(const QString& replacement) {
    if (replacement.isEmpty())
        return QString();
    // Any length but one leaves c at 0, which the range test refuses: "ab" is refused, "_" (0x5F)
    // passes, and a tab (0x09), DEL (0x7F) or '/' is refused.
    const char16_t c = replacement.size() == 1 ? replacement[0].unicode() : 0;
    if (c >= 0x20 && c < 0x7F && c != u'/')
        return QString();
    return QCoreApplication::translate(
        "Operations", "대신 넣을 문자는 '/'가 아닌 ASCII 문자 하나이거나 비어 있어야 합니다.");
}

NameOpResult NormalizeNames(FileList& list, int form) {
    NameOpResult result;
    // The form is tested before any row is touched, so a bad form changes nothing;
    // NormalizeNameText looks the normalizer up again for each row.
    if (!NormalizerFor(form)) {
        result.message = BadFormMessage();
        return result;
    }
    result.changed = RewriteEveryName(
        list, [form](const QString& name) { return NormalizeNameText(name, form); });
    return result;
}

NameOpResult MakeNamesAscii(FileList& list, const QString& replacement) {
    NameOpResult result;
    result.message = CheckAsciiReplacement(replacement);
    if (result.IsRefused())
        return result;
    // Made once for the pass: building the transliterator costs far more than using it.
    const std::unique_ptr<icu::Transliterator> transliterator = MakeAsciiTransliterator();
    if (!transliterator) {
        result.message = NoTransliterationMessage();
        return result;
    }
    result.changed = RewriteEveryName(
        list, [&](const QString& name) { return AsciiText(name, replacement, *transliterator); });
    return result;
}
