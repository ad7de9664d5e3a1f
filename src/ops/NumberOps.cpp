// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NumberOps.h"

#include "ops/NamePass.h"
#include "platform/TextCompare.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

// Shown when a width outside 1 to kMaxNumberWidth is refused, by both the padding and the
// numbering pass.
QString BadWidthMessage() {
    return QCoreApplication::translate("Operations", "자리수 입력이 잘못되었습니다.");
}

QString BadStepMessage() {
    return QCoreApplication::translate("Operations", "증가값은 1 이상이어야 합니다.");
}

bool IsAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool IsWidthAccepted(int width) {
    return width > 0 && width <= kMaxNumberWidth;
}

// Compacts the digits toward the front in place and cuts off the rest, keeping their order:
// "a1b22" becomes "122", and a stem with no digit becomes empty.
void StripStem(QString& stem) {
    qsizetype kept = 0;
    QChar* p = stem.data();
    for (qsizetype i = 0; i < stem.size(); ++i)
        if (IsAsciiDigit(p[i]))
            p[kept++] = p[i];
    stem.truncate(kept);
}

// Finds one maximal run of digits: scanning from the end for PAD_LAST_NUMBER, from the front for
// any other value. With width 3, "ep7v12" becomes "ep7v012" for the last run and "ep007v12" for
// the first; a stem with no digit, or a run already as long as width, is left as it is.
void PadStemRun(QString& stem, int width, int which) {
    const qsizetype length = stem.size();
    qsizetype first = -1;
    qsizetype last = -1; // inclusive
    if (which == PAD_LAST_NUMBER) {
        for (qsizetype i = length - 1; i >= 0; --i) {
            if (IsAsciiDigit(stem[i])) {
                last = i;
                break;
            }
        }
        if (last < 0)
            return;
        first = last;
        while (first > 0 && IsAsciiDigit(stem[first - 1]))
            --first;
    } else {
        for (qsizetype i = 0; i < length; ++i) {
            if (IsAsciiDigit(stem[i])) {
                first = i;
                break;
            }
        }
        if (first < 0)
            return;
        last = first;
        while (last + 1 < length && IsAsciiDigit(stem[last + 1]))
            ++last;
    }
    const qsizetype runLength = last - first + 1;
    if (runLength < width)
        stem.insert(first, QString(width - runLength, u'0'));
}

// Any placement other than the two behind values puts the number in front.
bool IsBehind(int placement) {
    return placement == NUMBER_BEHIND || placement == NUMBER_FOLDER_BEHIND;
}

void PlaceInStem(QString& stem, const QString& number, int placement) {
    if (IsBehind(placement))
        stem.append(number);
    else
        stem.prepend(number);
}

// A counter's decimal digits, made without allocating, so that a name can be sized exactly
// before they are written into it.
struct CounterDigits {
    explicit CounterDigits(qint64 counter) {
        // The error is ignored; length is taken from the end pointer to_chars returns.
        const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), counter);
        (void)error; // 24 characters hold any 64-bit number
        length = static_cast<qsizetype>(end - digits);
    }
    // The final character count: counter 7 at width 3 takes 3 ("007"), counter 1234 at width 3
    // takes 4, since digits are never cut.
    qsizetype Size(int width) const { return std::max<qsizetype>(width, length); }
    // Appends the digits with zeros in front up to `width` characters.
    void AppendTo(QString& out, int width) const {
        for (qsizetype i = length; i < width; ++i)
            out.append(u'0');
        for (qsizetype i = 0; i < length; ++i)
            out.append(QLatin1Char(digits[i]));
    }

    char digits[24];
    qsizetype length = 0;
};

// The name with `counter` placed as PlaceNumber(name, isDirectory, FormatCounter(counter,
// width), placement) places it, written once at its final size.
QString NumberName(const QString& name, int isDirectory, qint64 counter, int width, int placement) {
    // The spans cover the whole name, so the reserved size is exactly the result's size and the
    // appends below never reallocate.
    const ProposedNameSpans spans = FindProposedNameSpans(name, isDirectory);
    const CounterDigits number(counter);
    QString result;
    result.reserve(name.size() + number.Size(width));
    result.append(spans.folderPrefix);
    if (!IsBehind(placement))
        number.AppendTo(result, width);
    result.append(spans.stem);
    if (IsBehind(placement))
        number.AppendTo(result, width);
    result.append(spans.extension);
    return result;
}

} // namespace

QString StripNonDigits(const QString& name, int isDirectory) {
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    StripStem(parts.stem);
    return parts.Join();
}

QString PadDigitRun(const QString& name, int isDirectory, int width, int which) {
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    PadStemRun(parts.stem, width, which);
    return parts.Join();
}

// Counter 42 at width 5 gives "00042".
QString FormatCounter(qint64 counter, int width) {
    const CounterDigits number(counter);
    QString text;
    text.reserve(number.Size(width));
    number.AppendTo(text, width);
    return text;
}

QString PlaceNumber(const QString& name, int isDirectory, const QString& number, int placement) {
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    PlaceInStem(parts.stem, number, placement);
    return parts.Join();
}

// No parameter to check, so this pass is never refused.
NameOpResult StripNonDigitsInNames(FileList& list) {
    NameOpResult result;
    result.changed =
        RewriteEveryStem(list, [](int, ProposedNameParts& parts) { StripStem(parts.stem); });
    return result;
}

NameOpResult PadDigitRunsInNames(FileList& list, int width, int which) {
    NameOpResult result;
    // Checked before the batch opens, so a refused width touches no row.
    if (!IsWidthAccepted(width)) {
        result.message = BadWidthMessage();
        return result;
    }
    result.changed = RewriteEveryStem(
        list, [&](int, ProposedNameParts& parts) { PadStemRun(parts.stem, width, which); });
    return result;
}

NameOpResult AddNumbersToNames(FileList& list, int width, int start, int placement, int step) {
    NameOpResult result;
    if (!IsWidthAccepted(width)) {
        result.message = BadWidthMessage();
        return result;
    }
    if (step < 1) {
        result.message = BadStepMessage();
        return result;
    }
    // A start of 0 or below, e.g. -5, numbers from 0.
    const qint64 first = start < 1 ? 0 : start;
    // Only placements above NUMBER_FRONT compare each row's folder with the row above.
    const bool restartPerFolder = placement > NUMBER_FRONT;
    qint64 counter = first;
    // The numbered name is written once into a text of its final size: a live preview
    // renumbers every row on each keystroke.
    FileList::Batch batch(list);
    // The row count is read again before each row.
    for (int row = 0; row < list.RowCount(); ++row) {
        // Only the row above is compared: a folder whose rows are apart starts again at each
        // of its runs, so the order of the rows decides the numbers.
        if (restartPerFolder && row > 0 &&
            list.Text(row, COL_FOLDER) != list.Text(row - 1, COL_FOLDER))
            counter = first;
        // A reference into the list: it is compared with the new name before SetText replaces the
        // text it refers to.
        const QString& old = list.Text(row, COL_NEW);
        const FileEntry* entry = list.ItemData(row);
        QString name = NumberName(old, entry ? entry->isDirectory : 0, counter, width, placement);
        if (name != old)
            ++result.changed;
        list.SetText(row, COL_NEW, name);
        // Start 1, step 2 and width 3 give 001, 003, 005; a folder restart goes back to 001.
        counter += step;
    }
    return result;
}
