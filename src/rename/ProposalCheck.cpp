// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/ProposalCheck.h"

#include "list/FileList.h"
#include "list/PathParts.h"
#include "platform/PathCodec.h"
#include "platform/PlainAscii.h"
#include "rename/HashOrder.h"
#include "rename/SplitPath.h"

#include <QCoreApplication>
#include <QHashFunctions>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Whether one of the '/'-separated parts of the name is "..", without splitting the name.
bool HasParentFolderPart(QStringView name) {
    const qsizetype size = name.size();
    for (qsizetype i = 0; i + 1 < size; ++i) {
        if ((i == 0 || name[i - 1] == u'/') && name[i] == u'.' && name[i + 1] == u'.' &&
            (i + 2 == size || name[i + 2] == u'/'))
            return true;
    }
    return false;
}

} // namespace

QString ParentFolderNameMessage() {
    return QCoreApplication::translate("Core", "상위 폴더(..)를 가리키는 이름이 있습니다.\n");
}

QString UnencodableNameMessage(int row) {
    //: %1 is the number of the first row whose name holds the character; the name follows.
    return QCoreApplication::translate("Core",
                                       "파일 이름으로 쓸 수 없는 문자가 있습니다.\n%1번째 항목: ")
        .arg(row + 1);
}

ProposalCheck CheckProposal(const FileList& list) {
    ProposalCheck check;
    const int count = list.RowCount();
    // Each target is its row's folder text and proposed name, held by the list; no target is
    // joined into a text of its own but to show it. Views hold while the list is unchanged.
    const auto targetOf = [&list](int row) {
        return SplitPath::Join(list.TextView(row, COL_FOLDER), list.TextView(row, COL_NEW));
    };
    // The targets' hashes, each taken as the joined text would be; a run of rows with one
    // folder hashes the folder and its '/' once. Seeded differently from run to run, so no
    // set of names collides on purpose.
    const std::uint64_t seed = QHashSeed::globalSeed();
    std::vector<std::pair<std::uint32_t, int>> hashes;
    hashes.reserve(static_cast<size_t>(count));
    PathHasher folderHash(seed);
    QStringView hashedFolder;
    bool anyHashed = false;
    bool folderAscii = true;
    // The rows in order up to the first whose name is refused; a repeated target before it
    // decides first, found below.
    int refused = count;
    for (int row = 0; row < count && refused == count; ++row) {
        const QStringView name = list.TextView(row, COL_NEW);
        if (name.isEmpty()) {
            check.kind = ProposalCheck::EmptyName;
            check.message =
                QCoreApplication::translate("Core", "이름이 지정되지 않은 경우가 있습니다.");
            refused = row;
            break;
        }
        // A name may hold '/' to reach a subfolder, but typed or imported text must not lead
        // the entry out of the folder the user chose.
        if (HasParentFolderPart(name)) {
            check.kind = ProposalCheck::ParentFolderName;
            check.message = ParentFolderNameMessage() + targetOf(row).ToString();
            refused = row;
            break;
        }
        const QStringView folder = list.TextView(row, COL_FOLDER);
        // A lone surrogate (typed, or read from a names file) has no bytes; the move would fail
        // halfway through the pass or, worse, aim at a file with another name. Only a target
        // that is not plain ASCII is made whole, for the encoding to tell. Rows of one folder
        // share its text: the folder is looked at (and hashed) again only when it changes.
        const bool newFolder = !anyHashed || folder.data() != hashedFolder.data() ||
                               folder.size() != hashedFolder.size();
        if (newFolder)
            folderAscii = IsAsciiText(folder);
        if (!folderAscii || !IsAsciiText(name)) {
            const QString target = targetOf(row).ToString();
            bool encodable = false;
            EncodeFileName(target, &encodable);
            if (!encodable) {
                check.kind = ProposalCheck::UnencodableName;
                check.message = UnencodableNameMessage(row) + DisplayFileName(target);
                refused = row;
                break;
            }
        }
        if (newFolder) {
            folderHash = PathHasher(seed);
            folderHash.Add(folder);
            folderHash.Add(QStringView(u"/"));
            hashedFolder = folder;
            anyHashed = true;
        }
        hashes.emplace_back(HashPath32(folderHash, name), row);
    }
    // Equal texts are exactly the targets PathsEqual matches. Targets are grouped by a hash,
    // sorted with their rows; within a group of equal hashes equal texts are told apart by
    // comparing them. The first row repeating an earlier row's target is the offending one,
    // and the first row with that target the earlier one. The pairs stand in row order, so
    // ordering them by hash alone keeps each group's rows ascending.
    SortByHashKeepingOrder(hashes);
    int repeating = -1, earlierRow = -1;
    for (size_t at = 0; at < hashes.size();) {
        size_t end = at + 1;
        while (end < hashes.size() && hashes[end].first == hashes[at].first)
            ++end;
        // Rows ascend within the group: each row's first equal is the earliest row with its text.
        for (size_t k = at + 1; k < end; ++k) {
            const int row = hashes[k].second;
            if (repeating >= 0 && row > repeating)
                break;
            for (size_t e = at; e < k; ++e) {
                if (SamePath(targetOf(hashes[e].second), targetOf(row))) {
                    repeating = row;
                    earlierRow = hashes[e].second;
                    break;
                }
            }
        }
        at = end;
    }
    if (repeating >= 0) {
        check.kind = ProposalCheck::DuplicateTarget;
        check.row = repeating;
        check.earlierRow = earlierRow;
        check.message = QCoreApplication::translate("Core", "중복되는 이름이 있습니다.\n") +
                        targetOf(repeating).ToString();
        return check;
    }
    if (refused < count)
        check.row = refused;
    return check;
}

void MarkProposalProblem(FileList& list, const ProposalCheck& check) {
    if (check.IsOk())
        return;
    list.DeselectAll();
    list.SetSelected(check.row, true);
    list.SetFocused(check.row, true);
    if (check.kind == ProposalCheck::DuplicateTarget) {
        list.SetSelected(check.earlierRow, true);
        list.SetFocused(check.earlierRow, true);
    }
    list.EnsureVisible(check.row);
}
