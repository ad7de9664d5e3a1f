// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/JournalRecords.h"

#include "rename/JournalText.h"

void AppendHeadRecord(QByteArray& out, int version) {
    out += "brevolium-journal";
    AppendNumberField(out, version);
    out += '\n';
}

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

void AppendMoveRecord(QByteArray& out, std::size_t index, const PlannedMove& move, bool crosses,
                      const QString& folder, bool wholePaths) {
    RecordHead("move")
        .Number(static_cast<std::uint64_t>(index))
        .Number(move.row)
        .Number(move.device)
        .Number(move.inode)
        .Number(move.birth)
        .Text(move.toTemporary ? (crosses ? " tx " : " t ") : (crosses ? " x " : " - "))
        .AppendTo(out);
    if (wholePaths) {
        AppendPathField(out, move.from);
        out += ' ';
        AppendPathField(out, move.to);
    } else {
        AppendMovePathField(out, move.from, folder);
        out += ' ';
        AppendMovePathField(out, move.to, folder);
    }
    out += '\n';
}

void AppendDoneRecord(QByteArray& out, std::size_t index, bool withIdentity, std::uint64_t device,
                      std::uint64_t inode, std::int64_t birth) {
    RecordHead head(kDoneRecord);
    head.Number(static_cast<std::uint64_t>(index));
    if (withIdentity)
        head.Number(device).Number(inode).Number(birth);
    head.Text("\n").AppendTo(out);
}

void AppendEndRecord(QByteArray& out, std::uint64_t done) {
    out += kEndRecord;
    AppendNumberField(out, done);
    out += '\n';
}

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
    out += QByteArray::number(static_cast<qulonglong>(hash), 16).rightJustified(16, '0');
    out += '\n';
}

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
