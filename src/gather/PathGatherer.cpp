#include "gather/PathGatherer.h"

#include "list/EntryRows.h"
#include "list/FileList.h"
#include "platform/PathInfo.h"

#include <QDir>

QString FolderQuestionText() {
    return QStringLiteral("경로를 직접 추가려면 YES, 경로내 파일을 추가하려면 NO 선택.");
}

namespace {

constexpr qint64 kItemsPerReport = 256;

} // namespace

PathGatherer::PathGatherer(const FileList& list, FolderAnswer& answer, FolderQuestion ask,
                           WorkProgress progress)
    : m_list(list), m_answer(answer), m_ask(std::move(ask)), m_progress(std::move(progress)) {}

bool PathGatherer::KeepGoing(const EntryBatch& batch) {
    // Counted per folder item, so that a tree of many folders and few files reports too.
    if (!m_stopped && ++m_itemsSeen % kItemsPerReport == 0)
        m_stopped = !m_progress.Report(static_cast<qint64>(batch.Size()), 0);
    return !m_stopped;
}

void PathGatherer::OfferPath(EntryBatch& batch, const QString& offered) {
    if (offered.isEmpty() || m_stopped)
        return;
    // Rows keep absolute paths without a trailing '/': a relative path would make its target
    // folder the root, and "dir/" would leave its row without a name.
    const QString path = QDir::cleanPath(QDir(CurrentFolderPath()).absoluteFilePath(offered));
    if (!m_indexed) {
        m_listedPaths.reserve(m_list.RowCount());
        for (int row = 0; row < m_list.RowCount(); ++row)
            m_listedPaths.insert(m_list.ItemData(row)->path);
        m_indexed = true;
    }
    if (m_listedPaths.contains(path))
        return;
    PathInfo info;
    if (!ReadPathInfo(path, info))
        return;
    AddPathToList(batch, path, info.isDirectory ? 1 : 0);
}

void PathGatherer::AddPathToList(EntryBatch& batch, const QString& path, int isDirectory) {
    if (isDirectory == 0) {
        AddDirectEntry(batch, path, 0);
        return;
    }
    if (m_answer == FOLDER_UNASKED)
        m_answer = (m_ask && !m_ask(path)) ? FOLDER_FILES : FOLDER_ITSELF;
    if (m_answer == FOLDER_FILES)
        ExpandFolder(batch, path);
    else
        AddDirectEntry(batch, path, 1);
}

void PathGatherer::AddDirectEntry(EntryBatch& batch, const QString& path, int isDirectory) {
    PathInfo info;
    if (!ReadPathInfo(path, info))
        return;
    auto entry = std::make_unique<FileEntry>();
    entry->path = path;
    entry->isDirectory = isDirectory;
    entry->creationTime = info.creationTime;
    entry->lastWriteTime = info.lastWriteTime;
    entry->size = info.size;
    entry->device = info.device;
    entry->inode = info.inode;
    batch.Insert(std::move(entry));
}

void PathGatherer::ExpandFolder(EntryBatch& batch, const QString& folder) {
    std::vector<FolderItem> items;
    if (!ListFolder(folder, items))
        return;
    // The root folder "/" must not give "//name".
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    for (FolderItem& item : items) {
        if (!KeepGoing(batch))
            return;
        const QString path = prefix + item.name;
        // Links are entries of their own (isDirectory is false for them), so no loop.
        if (item.info.isDirectory) {
            AddPathToList(batch, path, 1);
            continue;
        }
        auto entry = std::make_unique<FileEntry>();
        entry->path = path;
        entry->creationTime = item.info.creationTime;
        entry->lastWriteTime = item.info.lastWriteTime;
        entry->size = item.info.size;
        entry->device = item.info.device;
        entry->inode = item.info.inode;
        batch.Insert(std::move(entry));
    }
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

int GatherPaths(FileList& list, const QStringList& paths, FolderAnswer& answer,
                const FolderQuestion& ask, std::uint32_t columnBits, const WorkProgress& progress) {
    EntryBatch batch;
    PathGatherer gatherer(list, answer, ask, progress);
    for (const QString& path : paths)
        gatherer.OfferPath(batch, path);
    if (gatherer.Stopped())
        return kGatheringStopped;
    return CommitBatch(batch, list, columnBits);
}
