// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/JournalReader.h"

#include "rename/JournalText.h"

#include <QFile>

namespace {

bool ReadNumber(const QByteArray& field, std::uint64_t& value) {
    bool ok = false;
    value = field.toULongLong(&ok);
    return ok;
}

bool ReadSigned(const QByteArray& field, std::int64_t& value) {
    bool ok = false;
    value = field.toLongLong(&ok);
    return ok;
}

// The first line of each version read: 1 held whole paths only.
bool IsJournalHead(const QByteArray& line) {
    return line == "brevolium-journal 2" || line == "brevolium-journal 1";
}

// move <index> <row> <device> <inode> <birth> <flags> <from> <to>, paths within the pass's
// folder relative to it.
bool ReadMove(const QList<QByteArray>& fields, std::size_t expectedIndex, const QString& folder,
              JournalMove& out) {
    std::uint64_t index = 0;
    bool rowOk = false;
    if (fields.size() != 9 || !ReadNumber(fields[1], index) || index != expectedIndex)
        return false;
    out.move.row = fields[2].toInt(&rowOk);
    if (!rowOk || !ReadNumber(fields[3], out.move.device) ||
        !ReadNumber(fields[4], out.move.inode) || !ReadSigned(fields[5], out.move.birth))
        return false;
    const QByteArray& flags = fields[6];
    out.move.toTemporary = flags.contains('t');
    out.crossesDevice = flags.contains('x');
    return UnescapeMovePathField(fields[7], folder, out.move.from) &&
           UnescapeMovePathField(fields[8], folder, out.move.to);
}

// A listing needs only the head (time, count, folder) and the tail (the end record with its
// count, and the marks after it); a finished pass of many moves is not read through.
constexpr qint64 kSummaryBytes = 64 * 1024;

bool ReadSummary(QFile& file, JournalContents& contents) {
    const QByteArray head = file.read(kSummaryBytes);
    const QList<QByteArray> headLines = head.split('\n');
    if (headLines.size() < 3 || !IsJournalHead(headLines[0]))
        return false;
    const QList<QByteArray> pass = headLines[1].split(' ');
    if (pass.size() != 4 || pass[0] != "pass" || !UnescapePathField(pass[3], contents.folder))
        return false;
    contents.time = QString::fromLatin1(pass[1]);
    contents.plannedCount = pass[2].toLongLong();
    const QList<QByteArray> undoOf = headLines[2].split(' ');
    if (undoOf.size() == 2 && undoOf[0] == "undo-of")
        UnescapePathField(undoOf[1], contents.undoOf);

    file.seek(file.size() - kSummaryBytes);
    QByteArray tail = file.read(kSummaryBytes);
    tail = tail.mid(tail.indexOf('\n') + 1); // the first line may begin before the tail
    for (const QByteArray& line : tail.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields[0] == "end" && fields.size() == 2) {
            contents.finished = true;
            contents.doneCount = fields[1].toLongLong();
        } else if (fields[0] == "undone" && fields.size() == 2) {
            UnescapePathField(fields[1], contents.undoneBy);
        } else if (fields[0] == "seen") {
            contents.seen = true;
        }
    }
    // Without its end record the pass's done records must be counted through.
    contents.planComplete = contents.finished;
    return contents.finished;
}

} // namespace

bool ReadJournal(const QString& path, JournalContents& contents, QString& error, bool withMoves) {
    contents = JournalContents();
    contents.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    if (!withMoves && file.size() > 2 * kSummaryBytes && ReadSummary(file, contents))
        return true;
    contents = JournalContents();
    contents.path = path;
    file.seek(0);
    const QByteArray data = file.readAll();
    const auto damaged = [&](qint64 line) {
        error = path + QStringLiteral(": 변경 기록이 손상되었습니다 (damaged journal), line ") +
                QString::number(line);
        return false;
    };
    qsizetype at = 0;
    qint64 lineNumber = 0;
    std::size_t moveCount = 0;
    bool headerSeen = false;
    while (at < data.size()) {
        const qsizetype end = data.indexOf('\n', at);
        if (end < 0)
            break; // torn by a crash while it was written
        const QByteArray line = data.mid(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            if (!IsJournalHead(line)) {
                error = path + QStringLiteral(": 변경 기록 파일이 아닙니다 (not a journal)");
                return false;
            }
            continue;
        }
        const QList<QByteArray> fields = line.split(' ');
        const QByteArray& kind = fields[0];
        if (!contents.planComplete) {
            if (kind == "pass" && fields.size() == 4 && !headerSeen) {
                headerSeen = true;
                contents.time = QString::fromLatin1(fields[1]);
                contents.plannedCount = fields[2].toLongLong();
                if (!UnescapePathField(fields[3], contents.folder))
                    return damaged(lineNumber);
            } else if (kind == "undo-of" && fields.size() == 2 && headerSeen) {
                if (!UnescapePathField(fields[1], contents.undoOf))
                    return damaged(lineNumber);
            } else if (kind == "move" && headerSeen) {
                JournalMove move;
                if (withMoves) {
                    if (!ReadMove(fields, moveCount, contents.folder, move))
                        return damaged(lineNumber);
                    contents.moves.push_back(std::move(move));
                }
                ++moveCount;
            } else if (kind == "planned" && fields.size() == 1 && headerSeen &&
                       static_cast<qint64>(moveCount) == contents.plannedCount) {
                contents.planComplete = true;
            } else {
                return damaged(lineNumber);
            }
            continue;
        }
        // Records after the plan. One the program does not know, or one garbled where a crash cut
        // a line short before a later record was appended, tells nothing and is passed over.
        std::uint64_t index = 0;
        if (kind == "done" && (fields.size() == 2 || fields.size() == 5) &&
            ReadNumber(fields[1], index) && index < moveCount) {
            ++contents.doneCount;
            if (!withMoves)
                continue;
            JournalMove& move = contents.moves[index];
            move.recordedDone = true;
            if (fields.size() == 5) {
                ReadNumber(fields[2], move.doneDevice);
                ReadNumber(fields[3], move.doneInode);
                ReadSigned(fields[4], move.doneBirth);
            }
        } else if (kind == "end") {
            contents.finished = true;
        } else if (kind == "undone" && fields.size() == 2) {
            UnescapePathField(fields[1], contents.undoneBy);
        } else if (kind == "seen") {
            contents.seen = true;
        }
    }
    if (lineNumber == 0) {
        error = path + QStringLiteral(": 변경 기록 파일이 아닙니다 (not a journal)");
        return false;
    }
    return true;
}
