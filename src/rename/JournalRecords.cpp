// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/JournalRecords.h"

#include "rename/JournalText.h"

#include <algorithm>
#include <cstring>

namespace {

// Decimal numbers for the records of every move, two digits at a time from a table: a pass
// writes five or more numbers per move, some of them nineteen digits long.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233"
    "34353637383940414243444546474849505152535455565758596061626364656667"
    "6869707172737475767778798081828384858687888990919293949596979899";

// Copies the two characters for a value from 0 to 99 out of the table, which stores them at offset
// 2 * value. For example, 42 reads the characters at offsets 84 and 85, giving "42".
void PutPair(char* at, std::uint32_t value) {
    std::memcpy(at, kDigitPairs + 2 * value, 2);
}

// A number below 10^8 as exactly eight digits, leading zeros included.
char* PutEightDigits(char* put, std::uint32_t value) {
    // Splits the value into two halves of four digits and each half into two pairs. For example,
    // 1234567 gives high 123 and low 4567, which are written as "01", "23", "45", "67", making
    // "01234567".
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value % 10000;
    PutPair(put, high / 100);
    PutPair(put + 2, high % 100);
    PutPair(put + 4, low / 100);
    PutPair(put + 6, low % 100);
    return put + 8;
}

// A number below 10^8 without leading zeros.
char* PutShortDecimal(char* put, std::uint32_t value) {
    // The digit count is found first so that the digits can be written backwards from the end, two
    // at a time.
    const int digits = value < 10         ? 1
                       : value < 100      ? 2
                       : value < 1000     ? 3
                       : value < 10000    ? 4
                       : value < 100000   ? 5
                       : value < 1000000  ? 6
                       : value < 10000000 ? 7
                                          : 8;
    // Trace for 12345: five digits, so end is put + 5. "45" goes at offset 3 and the value drops
    // to 123. "23" goes at offset 1 and the value drops to 1. Then '1' goes at offset 0.
    char* const end = put + digits;
    char* at = end;
    while (value >= 100) {
        at -= 2;
        PutPair(at, value % 100);
        value /= 100;
    }
    if (value >= 10)
        PutPair(at - 2, value);
    else
        at[-1] = static_cast<char>('0' + value);
    return end;
}

// A 64-bit value has at most 20 digits, written as at most three groups. The leading group has no
// leading zeros; each later group is padded to eight digits. For example, the largest value,
// 18446744073709551615, is split into 1844, 67440737 and 09551615.
char* PutDecimal(char* put, std::uint64_t value) {
    constexpr std::uint64_t kEightDigits = 100000000;
    if (value < kEightDigits)
        return PutShortDecimal(put, static_cast<std::uint32_t>(value));
    const std::uint64_t high = value / kEightDigits;
    const auto low = static_cast<std::uint32_t>(value % kEightDigits);
    if (high < kEightDigits) {
        put = PutShortDecimal(put, static_cast<std::uint32_t>(high));
    } else {
        put = PutShortDecimal(put, static_cast<std::uint32_t>(high / kEightDigits));
        put = PutEightDigits(put, static_cast<std::uint32_t>(high % kEightDigits));
    }
    return PutEightDigits(put, low);
}

// A number and the space before it, as AppendNumberField writes it.
char* PutNumberField(char* put, std::uint64_t value) {
    *put++ = ' ';
    return PutDecimal(put, value);
}

// For a negative value, the magnitude is found by negating in unsigned arithmetic, which wraps in
// a defined way. This also holds for the lowest int64, whose signed negation would overflow.
char* PutNumberField(char* put, std::int64_t value) {
    *put++ = ' ';
    if (value >= 0)
        return PutDecimal(put, static_cast<std::uint64_t>(value));
    *put++ = '-';
    return PutDecimal(put, std::uint64_t{0} - static_cast<std::uint64_t>(value));
}

// An int is widened to int64 so that a negative value takes the signed overload with its minus
// sign.
char* PutNumberField(char* put, int value) {
    return PutNumberField(put, static_cast<std::int64_t>(value));
}

} // namespace

void AppendHeadRecord(QByteArray& out, int version) {
    out += "brevolium-journal";
    AppendNumberField(out, version);
    out += '\n';
}

// The time bytes are appended as the caller gives them, with no escaping. Only the folder goes
// through the path field.
void AppendPassRecord(QByteArray& out, const QByteArray& time, std::uint64_t planned,
                      const QString& folder) {
    out += "pass ";
    out += time;
    AppendNumberField(out, planned);
    out += ' ';
    AppendPathField(out, folder);
    out += '\n';
}

void AppendJournalPathRecord(QByteArray& out, const char* kind, const QString& journal) {
    out += kind;
    out += ' ';
    AppendPathField(out, journal);
    out += '\n';
}

// The buffer is grown by the bound, the record is written in place, and the buffer is then cut
// back to the record's real end. No per-field appends are needed.
void AppendMoveRecord(QByteArray& out, std::size_t index, const PlannedMove& move, bool crosses,
                      const QString& folder, bool wholePaths) {
    // The start is kept as an offset, not a pointer, because resize may move the data. The end is
    // then measured against the new constData.
    const qsizetype start = out.size();
    out.resize(start + MoveRecordBound(move.from.size(), move.to.size()));
    char* const end = WriteMoveRecord(out.data() + start, index, move, crosses, move.from, move.to,
                                      folder, wholePaths);
    out.truncate(end - out.constData());
}

char* WriteMoveRecord(char* put, std::size_t index, const PlannedMove& facts, bool crosses,
                      QStringView from, QStringView to, QStringView folder, bool wholePaths) {
    put = std::copy_n("move", 4, put);
    put = PutNumberField(put, static_cast<std::uint64_t>(index));
    put = PutNumberField(put, facts.row);
    put = PutNumberField(put, facts.device);
    put = PutNumberField(put, facts.inode);
    put = PutNumberField(put, facts.birth);
    // The flags field is "t" for a move to a temporary name, "x" for a move across file systems,
    // "tx" for both and "-" for neither. The surrounding spaces keep the field present in every
    // record.
    const char* flags = facts.toTemporary ? (crosses ? " tx " : " t ") : (crosses ? " x " : " - ");
    while (*flags != '\0')
        *put++ = *flags++;
    // The first version wrote whole paths. Later versions write paths inside folder relative to
    // it.
    if (wholePaths) {
        put = WritePathField(put, from);
        *put++ = ' ';
        put = WritePathField(put, to);
    } else {
        put = WriteMovePathField(put, from, folder);
        *put++ = ' ';
        put = WriteMovePathField(put, to, folder);
    }
    *put++ = '\n';
    return put;
}

void AppendDoneRecord(QByteArray& out, std::size_t index, bool withIdentity, std::uint64_t device,
                      std::uint64_t inode, std::int64_t birth) {
    const qsizetype start = out.size();
    out.resize(start + kDoneRecordBound);
    char* const end =
        WriteDoneRecord(out.data() + start, index, withIdentity, device, inode, birth);
    out.truncate(end - out.constData());
}

char* WriteDoneRecord(char* put, std::size_t index, bool withIdentity, std::uint64_t device,
                      std::uint64_t inode, std::int64_t birth) {
    // The size is one less than the array to leave out the terminating NUL. The same holds
    // wherever sizeof of a record kind is used.
    put = std::copy_n(kDoneRecord, sizeof kDoneRecord - 1, put);
    put = PutNumberField(put, static_cast<std::uint64_t>(index));
    // Without the identity, the record is just "done INDEX". This is the form taken when the
    // target's identity is not recorded.
    if (withIdentity) {
        put = PutNumberField(put, device);
        put = PutNumberField(put, inode);
        put = PutNumberField(put, birth);
    }
    *put++ = '\n';
    return put;
}

void AppendEndRecord(QByteArray& out, std::uint64_t done) {
    out += kEndRecord;
    AppendNumberField(out, done);
    out += '\n';
}

// The line is returned without a newline, unlike the Append functions. An empty journal is written
// as "-".
QByteArray MarkRecord(const char* kind, const QString& journal) {
    QByteArray out(kind);
    out += ' ';
    if (journal.isEmpty())
        out += '-';
    else
        AppendPathField(out, journal);
    return out;
}

void AppendPlannedRecord(QByteArray& out, std::uint64_t hash) {
    out += "planned ";
    // The hash is written as lowercase hex padded with zeros to 16 digits. For example, 0xabc
    // becomes "0000000000000abc".
    out += QByteArray::number(static_cast<qulonglong>(hash), 16).rightJustified(16, '0');
    out += '\n';
}

// Step paths such as a hidden copy or a hidden source are written whole, not relative to the
// pass's folder.
void AppendStepPathRecord(QByteArray& out, const char* kind, std::size_t index,
                          const QString& path) {
    out += kind;
    AppendNumberField(out, static_cast<std::uint64_t>(index));
    out += ' ';
    AppendPathField(out, path);
    out += '\n';
}

void AppendCopiedRecord(QByteArray& out, std::size_t index, std::uint64_t device,
                        std::uint64_t inode, std::int64_t birth) {
    out += kCopiedRecord;
    AppendNumberField(out, static_cast<std::uint64_t>(index));
    AppendNumberField(out, device);
    AppendNumberField(out, inode);
    AppendNumberField(out, birth);
    out += '\n';
}

// The path is relative to the pass's folder in the same way as a move's paths, through
// AppendMovePathField.
void AppendFolderRecord(QByteArray& out, std::size_t index, const QString& path,
                        const QString& folder) {
    out += "folder";
    AppendNumberField(out, static_cast<std::uint64_t>(index));
    out += ' ';
    AppendMovePathField(out, path, folder);
    out += '\n';
}

void AppendFolderStartRecord(QByteArray& out, std::size_t index) {
    out += kMakeRecord;
    AppendNumberField(out, static_cast<std::uint64_t>(index));
    out += '\n';
}

// Only a folder the pass made itself carries an identity. "not-made" records the index alone.
void AppendFolderMadeRecord(QByteArray& out, std::size_t index, bool ours, std::uint64_t device,
                            std::uint64_t inode, std::int64_t birth) {
    out += ours ? kMadeRecord : kNotMadeRecord;
    AppendNumberField(out, static_cast<std::uint64_t>(index));
    if (ours) {
        AppendNumberField(out, device);
        AppendNumberField(out, inode);
        AppendNumberField(out, birth);
    }
    out += '\n';
}
