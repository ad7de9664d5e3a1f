// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a journal, written in one place: the writer appends them, and the reader checks
// each line it reads against what the writer would have written for the same record.
#pragma once

#include "rename/JournalText.h"
#include "rename/MoveLog.h"

#include <QByteArray>
#include <QString>
#include <charconv>
#include <cstdint>

// The version the program writes; 1 and 2 are still read. A pass that makes folders writes the
// fourth, which adds them, so that every other journal stays readable by the versions before.
inline constexpr int kJournalVersion = 3;
inline constexpr int kJournalVersionWithFolders = 4;

// Kinds of records after the plan: written as the pass goes, or appended later.
inline constexpr char kDoneRecord[] = "done";
inline constexpr char kEndRecord[] = "end";
inline constexpr char kUndoneRecord[] = "undone";
inline constexpr char kSeenRecord[] = "seen";
inline constexpr char kContinuedRecord[] = "continued";
// Steps of a move across file systems, each on disk before it is taken.
inline constexpr char kCopyRecord[] = "copy";     // copy INDEX TEMPORARY
inline constexpr char kCopiedRecord[] = "copied"; // copied INDEX DEVICE INODE BIRTH
inline constexpr char kHideRecord[] = "hide";     // hide INDEX HIDDEN
// What became of each folder the plan names, before the first move: about to be made, then
// made or not.
inline constexpr char kMakeRecord[] = "make";        // make INDEX
inline constexpr char kMadeRecord[] = "made";        // made INDEX DEVICE INODE BIRTH
inline constexpr char kNotMadeRecord[] = "not-made"; // not-made INDEX

// `brevolium-journal VERSION`
void AppendHeadRecord(QByteArray& out, int version);
// `pass TIME PLANNED FOLDER`; time as 2026-01-31T08:15:00.123456Z.
void AppendPassRecord(QByteArray& out, const QByteArray& time, std::uint64_t planned,
                      const QString& folder);
// `undo-of JOURNAL` and `continues JOURNAL`: what the pass undoes, and the interrupted undo it
// finishes.
void AppendJournalPathRecord(QByteArray& out, const char* kind, const QString& journal);
// `move INDEX ROW DEVICE INODE BIRTH FLAGS FROM TO`; paths inside folder relative to it, unless
// wholePaths (the first version).
void AppendMoveRecord(QByteArray& out, std::size_t index, const PlannedMove& move, bool crosses,
                      const QString& folder, bool wholePaths = false);
// The most bytes a move record takes with paths of these lengths (in UTF-16 code units).
constexpr qsizetype MoveRecordBound(qsizetype fromUnits, qsizetype toUnits) {
    return 160 + PathFieldBound(fromUnits) + PathFieldBound(toUnits) + 2;
}
// The same record written at `put`, with room for MoveRecordBound; returns its end. The numbers
// and the flag come from `facts`, the paths from `from` and `to`: a pass writes its plan without
// a copy of a path or a buffer grown per record.
char* WriteMoveRecord(char* put, std::size_t index, const PlannedMove& facts, bool crosses,
                      QStringView from, QStringView to, QStringView folder,
                      bool wholePaths = false);
// `folder INDEX PATH`: a folder the pass makes before its first move; the path relative to the
// pass's folder as a move's is.
void AppendFolderRecord(QByteArray& out, std::size_t index, const QString& path,
                        const QString& folder);
// `make INDEX`
void AppendFolderStartRecord(QByteArray& out, std::size_t index);
// `made INDEX DEVICE INODE BIRTH` or `not-made INDEX`.
void AppendFolderMadeRecord(QByteArray& out, std::size_t index, bool ours, std::uint64_t device,
                            std::uint64_t inode, std::int64_t birth);
// What the plan's closing line carries from the version 3 on: a hash of every byte before it,
// so that a plan damaged on disk is refused, not undone on a guess. 64-bit FNV-1a.
class PlanHash {
public:
    void Add(QByteArrayView bytes) {
        // Each byte waits for the one before; eight to a turn of the loop spare its own count.
        const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
        const unsigned char* const end = at + bytes.size();
        std::uint64_t value = m_value;
        for (; end - at >= 8; at += 8)
            for (int i = 0; i < 8; ++i)
                value = (value ^ at[i]) * kPrime;
        for (; at != end; ++at)
            value = (value ^ *at) * kPrime;
        m_value = value;
    }
    std::uint64_t Value() const { return m_value; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t m_value = 0xcbf29ce484222325ULL;
};

// `planned HASH` (16 lowercase hex digits); `planned` alone in the versions before.
void AppendPlannedRecord(QByteArray& out, std::uint64_t hash);

// `done INDEX`, or `done INDEX DEVICE INODE BIRTH` with the identity at the target.
void AppendDoneRecord(QByteArray& out, std::size_t index, bool withIdentity = false,
                      std::uint64_t device = 0, std::uint64_t inode = 0, std::int64_t birth = 0);
// The most bytes a done record takes.
inline constexpr qsizetype kDoneRecordBound = 96;
// The same record written at `put`, with room for kDoneRecordBound; returns its end.
char* WriteDoneRecord(char* put, std::size_t index, bool withIdentity, std::uint64_t device,
                      std::uint64_t inode, std::int64_t birth);
// `copy INDEX PATH`, `hide INDEX PATH` and `copied INDEX DEVICE INODE BIRTH`.
void AppendStepPathRecord(QByteArray& out, const char* kind, std::size_t index,
                          const QString& path);
void AppendCopiedRecord(QByteArray& out, std::size_t index, std::uint64_t device,
                        std::uint64_t inode, std::int64_t birth);
// `end DONE`
void AppendEndRecord(QByteArray& out, std::uint64_t done);
// `undone JOURNAL` or `undone -` (an undo without a journal); `continued JOURNAL` likewise.
QByteArray MarkRecord(const char* kind, const QString& journal);

// The start of a record: its kind and numbers, each number after a space, gathered in a
// small buffer and appended to the journal's text at once. A large pass writes millions of
// them, and one append per record costs less than one per field.
class RecordHead {
public:
    explicit RecordHead(const char* kind) { Text(kind); }
    template <typename Integer> RecordHead& Number(Integer value) {
        *m_end++ = ' ';
        m_end = std::to_chars(m_end, m_text + sizeof m_text, value).ptr;
        return *this;
    }
    // Text of at most a word, such as a move's flags.
    RecordHead& Text(const char* text) {
        while (*text != '\0' && m_end < m_text + sizeof m_text)
            *m_end++ = *text++;
        return *this;
    }
    void AppendTo(QByteArray& out) const { out.append(m_text, m_end - m_text); }

private:
    // A kind, six numbers of at most 20 digits each with their spaces, and a flags field.
    char m_text[160];
    char* m_end = m_text;
};

// A number and the space before it.
template <typename Integer> void AppendNumberField(QByteArray& out, Integer value) {
    RecordHead head("");
    head.Number(value).AppendTo(out);
}
