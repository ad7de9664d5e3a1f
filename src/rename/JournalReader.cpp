// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/JournalReader.h"

#include "platform/PathInfo.h"
#include "rename/JournalRecords.h"
#include "rename/JournalText.h"

#include <QCoreApplication>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

JournalMove::JournalMove(const JournalMove& other)
    : move(other.move), crossesDevice(other.crossesDevice), recordedDone(other.recordedDone),
      copyRecorded(other.copyRecorded), doneDevice(other.doneDevice), doneInode(other.doneInode),
      doneBirth(other.doneBirth),
      m_steps(other.m_steps ? std::make_unique<CrossSteps>(*other.m_steps) : nullptr) {}

JournalMove& JournalMove::operator=(const JournalMove& other) {
    if (this != &other)
        *this = JournalMove(other);
    return *this;
}

const QStringList& JournalMove::PartialCopies() const {
    static const QStringList kNone;
    return m_steps ? m_steps->partialCopies : kNone;
}

const QString& JournalMove::HiddenSource() const {
    static const QString kNone;
    return m_steps ? m_steps->hiddenSource : kNone;
}

void JournalMove::AddPartialCopy(const QString& path) {
    Steps().partialCopies << path;
}

void JournalMove::SetHiddenSource(const QString& path) {
    Steps().hiddenSource = path;
}

JournalMove::CrossSteps& JournalMove::Steps() {
    if (!m_steps)
        m_steps = std::make_unique<CrossSteps>();
    return *m_steps;
}

namespace {

// Numbers as the writer gives them: digits only, no sign, no leading zero. A plan holds a few
// on each of its lines, so they are read digit by digit rather than through a general parser.
bool ReadNumber(QByteArrayView field, std::uint64_t& value) {
    const qsizetype size = field.size();
    if (size == 0 || size > 20 || (size > 1 && field[0] == '0'))
        return false;
    // Nineteen digits always fit; only a twentieth can overflow.
    const qsizetype safe = std::min<qsizetype>(size, 19);
    std::uint64_t result = 0;
    for (qsizetype i = 0; i < safe; ++i) {
        const unsigned digit = static_cast<unsigned char>(field[i]) - unsigned{'0'};
        if (digit > 9)
            return false;
        result = result * 10 + digit;
    }
    if (size == 20) {
        const unsigned digit = static_cast<unsigned char>(field[19]) - unsigned{'0'};
        if (digit > 9 || __builtin_mul_overflow(result, 10, &result) ||
            __builtin_add_overflow(result, digit, &result))
            return false;
    }
    value = result;
    return true;
}

// The same with an optional minus sign (never before 0).
bool ReadSigned(QByteArrayView field, std::int64_t& value) {
    const bool negative = !field.isEmpty() && field[0] == '-';
    std::uint64_t magnitude = 0;
    if (!ReadNumber(negative ? field.sliced(1) : field, magnitude) || (negative && magnitude == 0))
        return false;
    constexpr std::uint64_t kMost = std::uint64_t{INT64_MAX};
    if (magnitude > kMost + (negative ? 1 : 0))
        return false;
    value =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// A path field as the writer writes it: unescaped and escaped again, it is the same field.
bool ReadPathField(QByteArrayView field, QString& path) {
    return ReadWrittenPathField(field, {}, path);
}

// The fields of a line as views into the journal's bytes. No record has more than
// kMostFields; a line with more keeps one more, so that it matches no record.
constexpr int kMostFields = 9;
struct LineFields {
    QByteArrayView at[kMostFields + 1];
    int count = 0;
    QByteArrayView operator[](int i) const { return at[i]; }
    int size() const { return count; }
    QByteArrayView last() const { return at[count - 1]; }
};

void SplitFields(QByteArrayView line, LineFields& fields) {
    fields.count = 0;
    const char* start = line.data();
    const char* const end = start + line.size();
    for (;;) {
        const auto* space = static_cast<const char*>(std::memchr(start, ' ', end - start));
        const char* fieldEnd = space ? space : end;
        if (fields.count == kMostFields) {
            fields.at[fields.count++] = QByteArrayView(start, end - start);
            return;
        }
        fields.at[fields.count++] = QByteArrayView(start, fieldEnd - start);
        if (!space)
            return;
        start = space + 1;
    }
}

bool IsTimeField(QByteArrayView field) {
    static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd.ddddddZ";
    if (field.size() != static_cast<qsizetype>(sizeof kShape - 1))
        return false;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const bool digit = field[i] >= '0' && field[i] <= '9';
        if (kShape[i] == 'd' ? !digit : field[i] != kShape[i])
            return false;
    }
    return true;
}

int VersionOf(QByteArrayView line) {
    if (line == "brevolium-journal 1")
        return 1;
    if (line == "brevolium-journal 2")
        return 2;
    if (line == "brevolium-journal 3")
        return 3;
    if (line == "brevolium-journal 4")
        return 4;
    return line.startsWith("brevolium-journal ") ? -1 : 0;
}

// A path field after prefix, as ReadWrittenPathField reads it. Nearly every field of a plan is
// printable ASCII other than a backslash, which the writer leaves as it is: such a field is
// widened into the path while its bytes are checked, sixteen at a time where the processor has
// the instructions, and any other field is read the general way.
bool ReadPlainOrWrittenPathField(QByteArrayView field, QStringView prefix, QString& path) {
    const qsizetype size = field.size();
    if (size == 0)
        return false;
    QString text(prefix.size() + size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    std::copy(prefix.utf16(), prefix.utf16() + prefix.size(), out);
    out += prefix.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(field.data());
    qsizetype at = 0;
    bool plain = true;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i backslash = _mm_set1_epi8('\\');
    __m128i good = _mm_set1_epi8(-1);
    for (; at + 16 <= size; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        // Signed compares: a byte from 0x80 up is below the space as well.
        good = _mm_and_si128(good, _mm_cmpgt_epi8(v, space));
        good = _mm_and_si128(good, _mm_cmplt_epi8(v, del));
        good = _mm_andnot_si128(_mm_cmpeq_epi8(v, backslash), good);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 8), _mm_unpackhi_epi8(v, zero));
    }
    plain = _mm_movemask_epi8(good) == 0xFFFF;
#endif
    unsigned other = 0;
    for (; at < size; ++at) {
        const unsigned byte = bytes[at];
        other |=
            static_cast<unsigned>(byte - 0x21u >= 0x5Eu) | static_cast<unsigned>(byte == 0x5Cu);
        out[at] = static_cast<char16_t>(byte);
    }
    if (!plain || other != 0)
        return ReadWrittenPathField(field, prefix, path);
    path = std::move(text);
    return true;
}

// A path of a move as AppendMovePathField writes it: relative to the pass's folder exactly when
// the path lies inside it.
// prefix: the folder's path as paths inside it begin (FolderPrefix), made once for all of them.
bool ReadMovePath(QByteArrayView field, const QString& folder, const QString& prefix,
                  bool wholePaths, QString& path) {
    if (field.isEmpty())
        return false;
    const bool whole = field[0] == '/';
    if (wholePaths || whole) {
        if (!whole || !ReadPlainOrWrittenPathField(field, {}, path))
            return false;
        if (wholePaths)
            return true;
        // The writer writes a path inside the folder relative to it.
        const qsizetype skip = folder == u'/' ? 1 : folder.size() + 1;
        return !(path.size() > skip && path.startsWith(folder) && path[skip - 1] == u'/' &&
                 path[skip] != u'/');
    }
    return ReadPlainOrWrittenPathField(field, prefix, path);
}

QString FolderPrefix(const QString& folder) {
    return folder == u'/' ? folder : folder + u'/';
}

// move INDEX ROW DEVICE INODE BIRTH FLAGS FROM TO, exactly as the writer puts it: every number
// in its one form, the flags one of four, each path field as the writer escapes it.
bool ReadMove(const LineFields& fields, std::size_t expectedIndex, const QString& folder,
              const QString& prefix, bool wholePaths, JournalMove& out) {
    std::uint64_t index = 0;
    std::int64_t row = 0;
    if (fields.size() != 9 || fields[0] != "move" || !ReadNumber(fields[1], index) ||
        index != expectedIndex || !ReadSigned(fields[2], row) || row < 0 || row > INT_MAX ||
        !ReadNumber(fields[3], out.move.device) || !ReadNumber(fields[4], out.move.inode) ||
        !ReadSigned(fields[5], out.move.birth))
        return false;
    out.move.row = static_cast<int>(row);
    const QByteArrayView flags = fields[6];
    if (flags != "-" && flags != "t" && flags != "x" && flags != "tx")
        return false;
    out.move.toTemporary = flags[0] == 't';
    out.crossesDevice = flags.back() == 'x';
    // The pass's folder holds every source, so a source is always written relative to it.
    if (!wholePaths && fields[7].startsWith('/'))
        return false;
    return ReadMovePath(fields[7], folder, prefix, wholePaths, out.move.from) &&
           ReadMovePath(fields[8], folder, prefix, wholePaths, out.move.to);
}

// What a record cut short by a kill may look like: the start of a line the writer writes after
// the plan. Only such a line may stand unfinished.
bool IsCutRecord(const QByteArray& line) {
    static const char* const kKinds[] = {kDoneRecord,      kEndRecord,  kUndoneRecord, kSeenRecord,
                                         kContinuedRecord, kCopyRecord, kCopiedRecord, kHideRecord,
                                         kMakeRecord,      kMadeRecord, kNotMadeRecord};
    const QList<QByteArray> fields = line.split(' ');
    const QByteArray& kind = fields[0];
    if (fields.size() == 1) {
        for (const char* known : kKinds)
            if (QByteArrayView(known).startsWith(kind))
                return true;
        return false;
    }
    // Every field but the last is whole; the last may be cut anywhere, down to nothing.
    const auto digitsStart = [](const QByteArray& field, bool signedField) {
        for (qsizetype i = 0; i < field.size(); ++i)
            if ((field[i] < '0' || field[i] > '9') && !(signedField && i == 0 && field[i] == '-'))
                return false;
        return true;
    };
    if (kind == kDoneRecord || kind == kEndRecord || kind == kCopiedRecord || kind == kMadeRecord ||
        kind == kNotMadeRecord || kind == kMakeRecord) {
        const qsizetype most =
            kind == kEndRecord || kind == kNotMadeRecord || kind == kMakeRecord ? 2 : 5;
        if (fields.size() > most)
            return false;
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const bool last = i + 1 == fields.size();
            std::uint64_t number = 0;
            std::int64_t birth = 0;
            const bool ok =
                last ? digitsStart(fields[i], i == 4)
                     : (i == 4 ? ReadSigned(fields[i], birth) : ReadNumber(fields[i], number));
            if (!ok)
                return false;
        }
        return true;
    }
    if (kind == kUndoneRecord || kind == kContinuedRecord || kind == kCopyRecord ||
        kind == kHideRecord) {
        const bool indexed = kind == kCopyRecord || kind == kHideRecord;
        std::uint64_t index = 0;
        if (indexed && fields.size() == 2)
            return digitsStart(fields[1], false);
        if (fields.size() != (indexed ? 3 : 2) || (indexed && !ReadNumber(fields[1], index)))
            return false;
        // A path cut inside an escape or a character: some shorter start of it is whole.
        const QByteArray& field = fields.last();
        QString ignored;
        for (qsizetype cut = 0; cut < 4 && cut <= field.size(); ++cut) {
            const QByteArray start = field.chopped(cut);
            if (start.isEmpty() || start == "-" || ReadPathField(start, ignored))
                return true;
        }
        return false;
    }
    return false;
}

// A listing needs only the head (time, count, folder) and the tail (the end record with its
// count, and the marks after it); a finished pass of many moves is not read through.
constexpr qint64 kSummaryBytes = 64 * 1024;

bool PreadAll(int fd, QByteArray& out, qint64 offset, qint64 length) {
    out.resize(length);
    qint64 got = 0;
    while (got < length) {
        const ssize_t n =
            pread(fd, out.data() + got, static_cast<size_t>(length - got), offset + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}

bool ReadSummary(int fd, qint64 size, JournalContents& contents) {
    QByteArray head;
    QByteArray tail;
    if (!PreadAll(fd, head, 0, kSummaryBytes) ||
        !PreadAll(fd, tail, size - kSummaryBytes, kSummaryBytes))
        return false;
    const QList<QByteArray> headLines = head.split('\n');
    contents.version = VersionOf(headLines[0]);
    if (headLines.size() < 3 || contents.version <= 0)
        return false;
    const QList<QByteArray> pass = headLines[1].split(' ');
    std::uint64_t planned = 0;
    if (pass.size() != 4 || pass[0] != "pass" || !IsTimeField(pass[1]) ||
        !ReadNumber(pass[2], planned) || !ReadPathField(pass[3], contents.folder))
        return false;
    contents.time = QString::fromLatin1(pass[1]);
    contents.plannedCount = static_cast<qint64>(planned);
    for (int at = 2; at < 4 && at < headLines.size(); ++at) {
        const QList<QByteArray> fields = headLines[at].split(' ');
        if (fields.size() == 2 && fields[0] == "undo-of")
            ReadPathField(fields[1], contents.undoOf);
        else if (fields.size() == 2 && fields[0] == "continues")
            ReadPathField(fields[1], contents.continues);
    }
    tail = tail.mid(tail.indexOf('\n') + 1); // the first line may begin before the tail
    for (const QByteArray& line : tail.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields[0] == kEndRecord && fields.size() == 2) {
            contents.finished = true;
            contents.doneCount = fields[1].toLongLong();
        } else if (fields[0] == kUndoneRecord && fields.size() == 2) {
            contents.undoneBy = QString::fromUtf8(fields[1]);
        } else if (fields[0] == kContinuedRecord && fields.size() == 2) {
            contents.continuedBy = QString::fromUtf8(fields[1]);
        } else if (fields[0] == kSeenRecord && fields.size() == 1) {
            contents.seen = true;
        }
    }
    // Without its end record the pass's done records must be counted through.
    contents.planComplete = contents.finished;
    return contents.finished;
}

QString Where(const QString& path, qint64 line) {
    return path + QStringLiteral(", line ") + QString::number(line);
}

} // namespace

int OpenJournalFile(const QString& path, qint64& size, QString& error) {
    bool ok = false;
    const QByteArray encoded = EncodePath(path, &ok);
    // O_NONBLOCK: opening a named pipe waits for a writer otherwise. The kind is judged on the
    // opened descriptor, so the file cannot change between check and read.
    const int fd =
        ok ? open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    if (fd < 0) {
        error = path + QStringLiteral(": ") + qt_error_string(ok ? errno : EINVAL);
        return -1;
    }
    struct stat st {};
    QString refusal;
    if (fstat(fd, &st) != 0)
        refusal = qt_error_string(errno);
    else if (!S_ISREG(st.st_mode))
        refusal =
            QCoreApplication::translate("Core", "변경 기록 파일이 아닙니다 (not a regular file)");
    else if (st.st_uid != geteuid())
        refusal =
            QCoreApplication::translate("Core", "다른 사용자의 파일입니다 (owned by another user)");
    else if (st.st_mode & (S_IWGRP | S_IWOTH))
        refusal = QCoreApplication::translate(
            "Core", "다른 사용자도 쓸 수 있는 파일입니다 (writable by others)");
    else if (st.st_size > kJournalSizeLimit)
        refusal = QCoreApplication::translate("Core", "너무 큰 파일입니다 (too large)");
    if (!refusal.isEmpty()) {
        close(fd);
        error = path + QStringLiteral(": ") + refusal;
        return -1;
    }
    size = st.st_size;
    return fd;
}

bool ParseJournal(const QByteArray& data, const QString& path, JournalContents& contents,
                  QString& error, bool withMoves) {
    contents = JournalContents();
    contents.path = path;
    const auto refuse = [&](const char* what, qint64 line) {
        error =
            Where(path, line) + QStringLiteral(": ") + QCoreApplication::translate("Core", what);
        return false;
    };
    const auto damaged = [&](qint64 line) {
        return refuse(QT_TRANSLATE_NOOP("Core", "변경 기록이 손상되었습니다 (damaged journal)"),
                      line);
    };
    const auto cutShort = [&](qint64 line) {
        return refuse(
            QT_TRANSLATE_NOOP("Core", "변경 기록이 중간에 끊겼습니다 (journal cut short)"), line);
    };
    qsizetype at = 0;
    qint64 lineNumber = 0;
    std::size_t moveCount = 0;
    QString folderPrefix;      // the pass's folder as the paths of its moves begin
    std::vector<char> crosses; // per move: its target lies on another file system
    LineFields fields;
    bool headDone = false;   // the pass line and the optional lines after it were read
    bool afterMarks = false; // a mark or a record cut short by a kill: only marks may follow
    std::int64_t lastDone = -1;
    std::int64_t lastFolderMade = -1;
    bool movesRecorded = false; // a record of a move: no folder is made after it
    bool folderOpen = false;    // a folder about to be made, its outcome not yet recorded
    while (at < data.size()) {
        const qsizetype end = data.indexOf('\n', at);
        const QByteArrayView line =
            QByteArrayView(data).sliced(at, (end < 0 ? data.size() : end) - at);
        at = end < 0 ? data.size() : end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            contents.version = end < 0 ? 0 : VersionOf(line);
            if (contents.version < 0)
                return refuse(
                    QT_TRANSLATE_NOOP("Core",
                                      "알 수 없는 변경 기록 버전입니다 (unknown journal version)"),
                    1);
            if (contents.version == 0)
                return refuse(
                    QT_TRANSLATE_NOOP("Core", "변경 기록 파일이 아닙니다 (not a journal)"), 1);
            continue;
        }
        if (!contents.planComplete) {
            // The plan is written whole before anything moves: a line cut short in it is a
            // journal cut short.
            if (end < 0)
                return cutShort(lineNumber);
            SplitFields(line, fields);
            const QByteArrayView kind = fields[0];
            if (lineNumber == 2) {
                std::uint64_t planned = 0;
                if (fields.size() != 4 || kind != "pass" || !IsTimeField(fields[1]) ||
                    !ReadNumber(fields[2], planned) || planned == 0 ||
                    planned > static_cast<std::uint64_t>(kJournalSizeLimit) ||
                    !ReadPathField(fields[3], contents.folder) || !contents.folder.startsWith(u'/'))
                    return damaged(lineNumber);
                contents.time = QString::fromLatin1(fields[1].data(), fields[1].size());
                contents.plannedCount = static_cast<qint64>(planned);
                if (withMoves)
                    contents.moves.reserve(static_cast<std::size_t>(
                        std::min<std::uint64_t>(planned, static_cast<std::uint64_t>(data.size()))));
                continue;
            }
            if (!headDone && fields.size() == 2 && kind == "undo-of" && lineNumber == 3 &&
                contents.undoOf.isEmpty()) {
                if (!ReadPathField(fields[1], contents.undoOf) || !contents.undoOf.startsWith(u'/'))
                    return damaged(lineNumber);
                continue;
            }
            if (!headDone && fields.size() == 2 && kind == "continues" && contents.version >= 3 &&
                !contents.undoOf.isEmpty() && contents.continues.isEmpty()) {
                if (!ReadPathField(fields[1], contents.continues) ||
                    !contents.continues.startsWith(u'/'))
                    return damaged(lineNumber);
                continue;
            }
            headDone = true;
            // The folders to make stand before the first move.
            if (kind == "folder" && contents.version >= 4 && moveCount == 0) {
                std::uint64_t index = 0;
                NewFolderRecord folder;
                if (fields.size() != 3 || !ReadNumber(fields[1], index) ||
                    index != contents.newFolders.size() ||
                    !ReadMovePath(fields[2], contents.folder, FolderPrefix(contents.folder), false,
                                  folder.path))
                    return damaged(lineNumber);
                contents.newFolders.push_back(std::move(folder));
                continue;
            }
            if (kind == "move") {
                if (moveCount == 0)
                    folderPrefix = FolderPrefix(contents.folder);
                JournalMove move;
                if (moveCount >= static_cast<std::size_t>(contents.plannedCount) ||
                    !ReadMove(fields, moveCount, contents.folder, folderPrefix,
                              contents.version == 1, move))
                    return damaged(lineNumber);
                crosses.push_back(move.crossesDevice ? 1 : 0);
                if (withMoves)
                    contents.moves.push_back(std::move(move));
                ++moveCount;
                continue;
            }
            if (static_cast<qint64>(moveCount) == contents.plannedCount &&
                (contents.version < 3 ? line == "planned" : line.startsWith("planned "))) {
                if (contents.version >= 3) {
                    PlanHash hash;
                    hash.Add(QByteArrayView(data).first(at - line.size() - 1));
                    QByteArray expected;
                    AppendPlannedRecord(expected, hash.Value());
                    if (expected.size() != line.size() + 1 || !expected.startsWith(line))
                        return refuse(
                            QT_TRANSLATE_NOOP(
                                "Core",
                                "변경 기록이 손상되었습니다 (damaged journal: the plan does "
                                "not match its checksum)"),
                            lineNumber);
                }
                contents.planComplete = true;
                continue;
            }
            return damaged(lineNumber);
        }
        // Records after the plan: each whole, in the order the writer gives them. A line cut
        // short by a kill may stand last, or before the marks appended after it.
        SplitFields(line, fields);
        const QByteArrayView kind = fields[0];
        bool ok = false;
        const bool mark = kind == kUndoneRecord || kind == kContinuedRecord || kind == kSeenRecord;
        if (end >= 0 && (!afterMarks || mark)) {
            std::uint64_t index = 0;
            std::uint64_t number = 0;
            if (kind == kDoneRecord && !contents.finished &&
                (fields.size() == 2 || fields.size() == 5) && ReadNumber(fields[1], index) &&
                index<moveCount&& static_cast<std::int64_t>(index)> lastDone) {
                ok = true;
                lastDone = static_cast<std::int64_t>(index);
                ++contents.doneCount;
                JournalMove* move = withMoves ? &contents.moves[index] : nullptr;
                if (move)
                    move->recordedDone = true;
                if (fields.size() == 5) {
                    JournalMove ignored;
                    JournalMove& target = move ? *move : ignored;
                    ok = ReadNumber(fields[2], target.doneDevice) &&
                         ReadNumber(fields[3], target.doneInode) &&
                         ReadSigned(fields[4], target.doneBirth);
                }
            } else if ((kind == kCopyRecord || kind == kHideRecord || kind == kCopiedRecord) &&
                       !contents.finished && contents.version >= 3 &&
                       fields.size() == (kind == kCopiedRecord ? 5 : 3) &&
                       ReadNumber(fields[1], index) && index < moveCount && crosses[index] &&
                       static_cast<std::int64_t>(index) > lastDone) {
                JournalMove ignored;
                JournalMove& move = withMoves ? contents.moves[index] : ignored;
                QString path;
                if (kind == kCopiedRecord) {
                    ok = ReadNumber(fields[2], move.doneDevice) &&
                         ReadNumber(fields[3], move.doneInode) &&
                         ReadSigned(fields[4], move.doneBirth);
                    move.copyRecorded = ok;
                } else if (ReadPathField(fields[2], path) && path.startsWith(u'/')) {
                    ok = true;
                    if (kind == kCopyRecord)
                        move.AddPartialCopy(path);
                    else
                        move.SetHiddenSource(path);
                }
            } else if (kind == kMakeRecord && !contents.finished && !movesRecorded &&
                       contents.version >= 4 && fields.size() == 2 &&
                       ReadNumber(fields[1], index) && index < contents.newFolders.size() &&
                       static_cast<std::int64_t>(index) > lastFolderMade && !folderOpen) {
                // Each folder is tried once, in order, its outcome recorded before the next.
                ok = true;
                contents.newFolders[index].outcome = NewFolderRecord::Outcome::Started;
                lastFolderMade = static_cast<std::int64_t>(index);
                folderOpen = true;
            } else if ((kind == kMadeRecord || kind == kNotMadeRecord) && !contents.finished &&
                       folderOpen && fields.size() == (kind == kMadeRecord ? 5 : 2) &&
                       ReadNumber(fields[1], index) &&
                       static_cast<std::int64_t>(index) == lastFolderMade) {
                NewFolderRecord read = contents.newFolders[index];
                ok = kind == kNotMadeRecord ||
                     (ReadNumber(fields[2], read.device) && ReadNumber(fields[3], read.inode) &&
                      ReadSigned(fields[4], read.birth));
                if (ok) {
                    read.outcome = kind == kMadeRecord ? NewFolderRecord::Outcome::Made
                                                       : NewFolderRecord::Outcome::NotMade;
                    contents.newFolders[index] = std::move(read);
                    folderOpen = false;
                }
            } else if (kind == kEndRecord && !contents.finished && fields.size() == 2 &&
                       ReadNumber(fields[1], number) &&
                       number == static_cast<std::uint64_t>(contents.doneCount)) {
                ok = true;
                contents.finished = true;
            } else if (mark && fields.size() == (kind == kSeenRecord ? 1 : 2)) {
                QString journal;
                ok = kind == kSeenRecord || fields[1] == "-" ||
                     (ReadPathField(fields[1], journal) && journal.startsWith(u'/'));
                if (kind == kSeenRecord)
                    contents.seen = true;
                else if (kind == kUndoneRecord)
                    contents.undoneBy = fields[1] == "-" ? QStringLiteral("-") : journal;
                else
                    contents.continuedBy = fields[1] == "-" ? QStringLiteral("-") : journal;
            }
        }
        if (ok) {
            afterMarks = afterMarks || mark;
            movesRecorded = movesRecorded || kind == kDoneRecord || kind == kCopyRecord ||
                            kind == kCopiedRecord || kind == kHideRecord;
            // No move runs while a folder's outcome is open.
            if (movesRecorded && folderOpen)
                return damaged(lineNumber);
            continue;
        }
        // A line cut short is the last one, or one a mark was appended after (marks start on
        // a line of their own).
        const QByteArrayView next = QByteArrayView(data).sliced(at);
        const bool markFollows = next.startsWith(kUndoneRecord) ||
                                 next.startsWith(kContinuedRecord) || next.startsWith(kSeenRecord);
        if (!IsCutRecord(line.toByteArray()) || (end >= 0 && !markFollows))
            return damaged(lineNumber);
        afterMarks = true;
    }
    if (lineNumber == 0)
        return cutShort(1);
    if (!contents.planComplete)
        return cutShort(lineNumber + 1);
    return true;
}

bool ReadJournalFrom(int fd, qint64 size, const QString& path, JournalContents& contents,
                     QString& error, bool withMoves) {
    contents = JournalContents();
    contents.path = path;
    if (!withMoves && size > 2 * kSummaryBytes && ReadSummary(fd, size, contents))
        return true;
    QByteArray data;
    if (!PreadAll(fd, data, 0, size)) {
        error = path + QStringLiteral(": ") + qt_error_string(errno ? errno : EIO);
        return false;
    }
    return ParseJournal(data, path, contents, error, withMoves);
}

bool ReadJournal(const QString& path, JournalContents& contents, QString& error, bool withMoves) {
    qint64 size = 0;
    const int fd = OpenJournalFile(path, size, error);
    if (fd < 0) {
        contents = JournalContents();
        contents.path = path;
        return false;
    }
    const bool ok = ReadJournalFrom(fd, size, path, contents, error, withMoves);
    close(fd);
    return ok;
}
