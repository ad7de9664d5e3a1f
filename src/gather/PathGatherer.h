// SPDX-License-Identifier: GPL-3.0-or-later
// Turning offered paths into entries of a batch: duplicates, the folder question, expansion.
#pragma once

#include "gather/EntryBatch.h"
#include "platform/FolderLookups.h"
#include "platform/FolderWalk.h"
#include "platform/WorkProgress.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class FileList;

// The remembered answer to the folder question.
enum FolderAnswer : int {
    FOLDER_UNASKED = -1,
    FOLDER_FILES = 0,  // No: a folder is replaced by every file beneath it
    FOLDER_ITSELF = 1, // Yes: a folder becomes one entry of its own
};

// The folder question: "경로를 직접 추가려면 YES, 경로내 파일을 추가하려면 NO 선택.", captioned
// with the folder's path. Returns true for Yes.
using FolderQuestion = std::function<bool(const QString& folderPath)>;

QString FolderQuestionText();

// A path that was offered or met while expanding a folder and could not be read: it is left
// out of the batch, and the caller tells the user.
using GatherProblem = WalkProblem;

// Why a path was left out, after the errno that said so; and one line about a problem: the
// path, then the reason.
QString GatherProblemReason(int errnum);
QString GatherProblemText(const GatherProblem& problem);
// The window's message about the problems of one batch, naming the first of them.
QString GatherProblemsMessage(const std::vector<GatherProblem>& problems);

class PathGatherer {
public:
    // `progress` hears the number of entries found so far now and then (total 0: unknown);
    // once it asks to stop, nothing more is offered or expanded.
    PathGatherer(const FileList& list, FolderAnswer& answer, FolderQuestion ask,
                 WorkProgress progress = WorkProgress());

    // Drops a path already listed or already in the batch (exactly the same path); an
    // unreadable one becomes a problem; otherwise adds it. A file found beneath an expanded
    // folder is dropped the same way, so one path gives one row. A relative path is taken from
    // the working folder; the path is cleaned of "." and ".." parts, doubled and trailing '/'.
    // Every offer of one gatherer goes to the same batch.
    void OfferPath(EntryBatch& batch, const QString& path);
    // A file, a folder taken as itself, or every file beneath a folder, by the answer.
    void AddPathToList(EntryBatch& batch, const QString& path, int isDirectory);
    // From here on, names beginning with '.' beneath an expanded folder are left out, with
    // everything beneath such a folder; a path offered by name is always taken.
    void SetSkipHidden(bool skip) { m_skipHidden = skip; }
    // What is read of the files found beneath an expanded folder (FolderWalk.h); a path offered
    // by name is always read whole.
    void SetWalkReads(WalkReads reads) { m_reads = reads; }
    // True once the progress callback asked to stop: the batch is then incomplete.
    bool Stopped() const { return m_stopped; }

    // The problems met so far, in order; the gatherer holds none afterwards.
    std::vector<GatherProblem> TakeProblems() { return std::move(m_problems); }
    // What the walks of expanded folders saw of each folder they listed (ListedFolders.h).
    const ListedFolders& Listed() const { return m_listed; }

private:
    // `known` is what was just read about the path, or null to read it here.
    void AddPathToList(EntryBatch& batch, const QString& path, int isDirectory,
                       const PathInfo* known);
    void AddDirectEntry(EntryBatch& batch, const QString& path, int isDirectory,
                        const PathInfo* known);
    void ExpandFolder(EntryBatch& batch, const QString& folder);
    void IndexBatch(const EntryBatch& batch);
    // Whether the path is neither a row's nor already in the batch; a new path is taken into
    // m_knownPaths as the batch's next entry.
    bool IsNew(const EntryBatch& batch, const QString& path);

    const FileList& m_list;
    FolderAnswer& m_answer;
    FolderQuestion m_ask;
    // Paths of the rows, built on the first offer, and of the batch's entries. While it is
    // empty (the first offer into an empty list) entries are not looked up: one offer never
    // finds a path twice. The next offer hashes them first.
    QSet<QString> m_knownPaths;
    bool m_indexed = false;
    size_t m_batchIndexed = 0; // the batch's entries before this one are in m_knownPaths
    std::optional<QString> m_workingFolder; // read at the first relative path
    FolderLookups m_folderLookups;          // the folder of the last offered path
    WorkProgress m_progress;
    bool m_stopped = false;
    bool m_skipHidden = false;
    WalkReads m_reads = WalkReads::SizeAndTimes;
    std::vector<GatherProblem> m_problems;
    ListedFolders m_listed;
};

// Appends one row per entry in batch order and returns how many rows were added.
int CommitBatch(EntryBatch& batch, FileList& list, std::uint32_t columnBits);

// When the progress callback asks to stop, the batch is dropped and the list stays as it was.
constexpr int kGatheringStopped = -1;

struct GatherReport {
    int added = 0;                       // rows appended, or kGatheringStopped
    std::vector<GatherProblem> problems; // paths left out because they could not be read
    // The folders listed while expanding, each of whose entries is now a row when
    // AllHandedOver says so (PathGatherer::Listed); empty when stopped.
    ListedFolders listed;
    bool Stopped() const { return added == kGatheringStopped; }
};

// Offers every path in order to one batch and commits it. Callers that start a new batch of
// questions reset the answer first. When `progress` asks to stop, nothing is added and no
// problem is returned. With `skipHidden`, expanded folders leave hidden names out
// (PathGatherer::SetSkipHidden); `reads` is what expanded folders read of each file
// (PathGatherer::SetWalkReads), size and times whatever it says while `columnBits` shows a size
// or time column, so that no new row shows a value that was not read.
GatherReport GatherPaths(FileList& list, const QStringList& paths, FolderAnswer& answer,
                         const FolderQuestion& ask, std::uint32_t columnBits,
                         const WorkProgress& progress = WorkProgress(), bool skipHidden = false,
                         WalkReads reads = WalkReads::SizeAndTimes);
