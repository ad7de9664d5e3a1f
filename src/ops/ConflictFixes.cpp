// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/ConflictFixes.h"

#include "list/Columns.h"
#include "list/PathParts.h"
#include "ops/NameParts.h"
#include "platform/PathInfo.h"
#include "platform/TextCompare.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <vector>

namespace {

// The names in each target folder, read once per folder.
class FolderNames {
public:
    // False, with the folder kept for the message, when a folder exists but cannot be listed.
    bool Read(const QString& folder) {
        if (m_names.contains(folder))
            return true;
        QSet<QString>& names = m_names[folder];
        std::vector<FolderItem> items;
        // The root folder's text is empty.
        if (!ListFolder(folder.isEmpty() ? QStringLiteral("/") : folder, items)) {
            // A folder that is not there holds nothing; the plan says that it is missing.
            if (errno == ENOENT || errno == ENOTDIR)
                return true;
            m_unreadable = folder;
            return false;
        }
        names.reserve(static_cast<qsizetype>(items.size()));
        for (FolderItem& item : items)
            names.insert(std::move(item.name));
        return true;
    }

    bool Holds(const QString& path) const {
        const qsizetype slash = path.lastIndexOf(u'/');
        const auto found = m_names.constFind(path.left(std::max<qsizetype>(slash, 0)));
        return found != m_names.cend() && found->contains(path.mid(slash + 1));
    }

    const QString& Unreadable() const { return m_unreadable; }

private:
    QHash<QString, QSet<QString>> m_names;
    QString m_unreadable;
};

QString UnreadableFolderMessage(const QString& folder) {
    //: %1 is the folder whose names could not be read.
    return QCoreApplication::translate("Operations",
                                       "폴더를 읽지 못해 겹치는 이름을 피할 수 없습니다: %1")
        .arg(folder);
}

} // namespace

QString NumberedConflictName(const QString& name, int isDirectory, int number) {
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    parts.stem += QStringLiteral(" (%1)").arg(number);
    return parts.Join();
}

NameOpResult FixConflictingNames(FileList& list) {
    NameOpResult result;
    const int count = list.RowCount();
    // Every row's target as proposed, and the paths the pass empties: the sources of rows that
    // go elsewhere.
    std::vector<QString> targets(static_cast<size_t>(count));
    QSet<QString> proposed;
    QSet<QString> vacated;
    proposed.reserve(count);
    vacated.reserve(count);
    FolderNames onDisk;
    for (int row = 0; row < count; ++row) {
        const FileEntry* entry = list.ItemData(row);
        const QString& name = list.Text(row, COL_NEW);
        if (!entry || name.isEmpty())
            continue;
        QString& target = targets[static_cast<size_t>(row)];
        target = JoinTargetPath(list.Text(row, COL_FOLDER), name);
        proposed.insert(target);
        if (PathsEqual(target, entry->path))
            continue;
        vacated.insert(entry->path);
        if (!onDisk.Read(GetFolderPart(target))) {
            result.message = UnreadableFolderMessage(onDisk.Unreadable());
            return result;
        }
    }

    QSet<QString> taken; // where the rows so far end
    taken.reserve(count);
    // The next number worth trying for a target (a folder's with a '/' after it): every lower
    // one is taken already.
    QHash<QString, int> nextNumber;
    FileList::Batch batch(list);
    for (int row = 0; row < count; ++row) {
        const FileEntry* entry = list.ItemData(row);
        const QString& target = targets[static_cast<size_t>(row)];
        if (!entry || target.isEmpty())
            continue;
        const auto isTaken = [&](const QString& path) {
            if (taken.contains(path))
                return true;
            return !PathsEqual(path, entry->path) && onDisk.Holds(path) && !vacated.contains(path);
        };
        if (PathsEqual(target, entry->path) || !isTaken(target)) {
            taken.insert(target);
            continue;
        }
        const QString name = list.Text(row, COL_NEW);
        const QString& folder = list.Text(row, COL_FOLDER);
        // A folder and a file of one target are numbered in different places.
        int& number = nextNumber[entry->isDirectory ? target + u'/' : target];
        number = std::max(number, 2);
        QString numbered;
        QString numberedTarget;
        for (;; ++number) {
            numbered = NumberedConflictName(name, entry->isDirectory, number);
            numberedTarget = JoinTargetPath(folder, numbered);
            if (!isTaken(numberedTarget) &&
                (PathsEqual(numberedTarget, entry->path) || !proposed.contains(numberedTarget)))
                break;
        }
        ++number;
        taken.insert(numberedTarget);
        list.SetText(row, COL_NEW, numbered);
        ++result.changed;
    }
    return result;
}
