// SPDX-License-Identifier: GPL-3.0-or-later
#include "gather/PathGatherer.h"

#include "list/Columns.h"
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "platform/CleanPath.h"
#include "platform/PathInfo.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

QString FolderQuestionText() {
    return QCoreApplication::translate(
        "Core", "경로를 직접 추가려면 YES, 경로내 파일을 추가하려면 NO 선택.");
}

QString GatherProblemReason(int errnum) {
    return QCoreApplication::translate("Core", "추가하지 못했습니다 (not added): ") +
           QString::fromLocal8Bit(std::strerror(errnum));
}

QString GatherProblemText(const GatherProblem& problem) {
    return problem.path + QStringLiteral(": ") + GatherProblemReason(problem.errnum);
}

QString GatherProblemsMessage(const std::vector<GatherProblem>& problems) {
    // A message box is no place for thousands of lines: the first ones, then the count.
    constexpr size_t kShown = 10;
    //: %1 is the number of paths not added; one line per path follows.
    QString text =
        QCoreApplication::translate("Core", "읽지 못해 추가하지 않은 경로가 %1개 있습니다.\n")
            .arg(problems.size());
    for (size_t at = 0; at < problems.size() && at < kShown; ++at)
        text += u'\n' + GatherProblemText(problems[at]);
    if (problems.size() > kShown)
        text += QStringLiteral(u"\n...");
    return text;
}

PathGatherer::PathGatherer(const FileList& list, FolderAnswer& answer, FolderQuestion ask,
                           WorkProgress progress)
    : m_list(list), m_answer(answer), m_ask(std::move(ask)), m_progress(std::move(progress)) {}

void PathGatherer::OfferPath(EntryBatch& batch, const QString& offered) {
    if (offered.isEmpty() || m_stopped)
        return;
    // Rows keep absolute paths without a trailing '/': a relative path would make its target
    // folder the root, and "dir/" would leave its row without a name.
    // The working folder is read at the first relative path, once per gathering.
    if (!m_workingFolder && !offered.startsWith(u'/'))
        m_workingFolder = CurrentFolderPath();
    const QString path = AbsoluteCleanPath(offered, m_workingFolder.value_or(QString()));
    if (path.isEmpty()) {
        // A relative path without a working folder to read it from names nothing.
        m_problems.push_back({offered, ENOENT});
        return;
    }
    if (!m_indexed) {
        m_knownPaths.reserve(m_list.RowCount());
        for (int row = 0; row < m_list.RowCount(); ++row)
            m_knownPaths.insert(m_list.ItemData(row)->path);
        m_indexed = true;
    }
    IndexBatch(batch);
    if (m_knownPaths.contains(path))
        return;
    PathInfo info;
    if (!ReadPathInfo(path, info, m_folderLookups)) {
        m_problems.push_back({path, errno});
        return;
    }
    AddPathToList(batch, path, info.isDirectory ? 1 : 0, &info);
}

void PathGatherer::IndexBatch(const EntryBatch& batch) {
    for (; m_batchIndexed < batch.Size(); ++m_batchIndexed)
        m_knownPaths.insert(batch.PathAt(m_batchIndexed));
}

bool PathGatherer::IsNew(const EntryBatch& batch, const QString& path) {
    if (m_knownPaths.isEmpty())
        return true;
    const qsizetype known = m_knownPaths.size();
    m_knownPaths.insert(path);
    if (m_knownPaths.size() == known)
        return false;
    m_batchIndexed = batch.Size() + 1;
    return true;
}

void PathGatherer::AddPathToList(EntryBatch& batch, const QString& path, int isDirectory) {
    AddPathToList(batch, path, isDirectory, nullptr);
}

void PathGatherer::AddPathToList(EntryBatch& batch, const QString& path, int isDirectory,
                                 const PathInfo* known) {
    if (isDirectory == 0) {
        AddDirectEntry(batch, path, 0, known);
        return;
    }
    if (m_answer == FOLDER_UNASKED)
        m_answer = (m_ask && !m_ask(path)) ? FOLDER_FILES : FOLDER_ITSELF;
    if (m_answer == FOLDER_FILES)
        ExpandFolder(batch, path);
    else
        AddDirectEntry(batch, path, 1, known);
}

void PathGatherer::AddDirectEntry(EntryBatch& batch, const QString& path, int isDirectory,
                                  const PathInfo* known) {
    PathInfo info;
    if (known)
        info = *known;
    else if (!ReadPathInfo(path, info)) {
        m_problems.push_back({path, errno});
        return;
    }
    if (IsNew(batch, path))
        batch.Insert(path, info, isDirectory);
}

void PathGatherer::ExpandFolder(EntryBatch& batch, const QString& folder) {
    // Beneath a folder the answer is always "files": every folder met is expanded in turn,
    // which is what the walk does. The walk tells how far it got now and then, and stops
    // when the caller asks.
    WorkProgress walkProgress;
    walkProgress.report = [this, &batch](qint64, qint64) {
        m_stopped = !m_progress.Report(static_cast<qint64>(batch.Size()), 0);
        return !m_stopped;
    };
    FolderWalkResult walk = WalkNamesBeneath(
        folder,
        [this, &batch](const QString& inFolder, QAnyStringView name, const PathInfo& info) {
            if (m_knownPaths.isEmpty() || IsNew(batch, inFolder + name.toString()))
                batch.InsertInFolder(inFolder, name, info);
        },
        walkProgress, m_skipHidden, m_reads);
    for (WalkProblem& problem : walk.problems)
        m_problems.push_back(std::move(problem));
    m_listed.Merge(walk.listed);
}

int CommitBatch(EntryBatch& batch, FileList& list, std::uint32_t columnBits) {
    std::vector<std::unique_ptr<FileEntry>> entries = batch.TakeOrdered();
    QString folder; // the previous row's, shared by the rows after it in the same folder
    list.AppendRows(entries.size(), [&](size_t i) {
        FileList::Row row = MakeEntryRow(std::move(entries[i]), columnBits, list.Icons(), folder);
        folder = row.texts[COL_FOLDER];
        return row;
    });
    return static_cast<int>(entries.size());
}

GatherReport GatherPaths(FileList& list, const QStringList& paths, FolderAnswer& answer,
                         const FolderQuestion& ask, std::uint32_t columnBits,
                         const WorkProgress& progress, bool skipHidden, WalkReads reads) {
    EntryBatch batch;
    PathGatherer gatherer(list, answer, ask, progress);
    gatherer.SetSkipHidden(skipHidden);
    gatherer.SetWalkReads(SizeAndTimeColumnBits(columnBits) != 0 ? WalkReads::SizeAndTimes : reads);
    for (const QString& path : paths)
        gatherer.OfferPath(batch, path);
    GatherReport report;
    if (gatherer.Stopped()) {
        report.added = kGatheringStopped;
        return report;
    }
    report.added = CommitBatch(batch, list, columnBits);
    report.problems = gatherer.TakeProblems();
    report.listed = gatherer.Listed();
    return report;
}
