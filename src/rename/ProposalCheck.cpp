// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/ProposalCheck.h"

#include "list/FileList.h"
#include "list/PathParts.h"
#include "platform/PathCodec.h"

#include <QHash>

namespace {

// Whether one of the '/'-separated parts of the name is "..", without splitting the name.
bool HasParentFolderPart(const QString& name) {
    const qsizetype size = name.size();
    for (qsizetype i = 0; i + 1 < size; ++i) {
        if ((i == 0 || name[i - 1] == u'/') && name[i] == u'.' && name[i + 1] == u'.' &&
            (i + 2 == size || name[i + 2] == u'/'))
            return true;
    }
    return false;
}

// ASCII without U+0000 always has bytes; only other texts need encoding to tell.
bool IsPlainAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() - 1u >= 0x7Fu)
            return false;
    return true;
}

} // namespace

QString ParentFolderNameMessage() {
    return QStringLiteral("상위 폴더(..)를 가리키는 이름이 있습니다.\n");
}

QString UnencodableNameMessage(int row) {
    return QStringLiteral("파일 이름으로 쓸 수 없는 문자가 있습니다.\n%1번째 항목: ").arg(row + 1);
}

ProposalCheck CheckProposal(const FileList& list) {
    ProposalCheck check;
    const int count = list.RowCount();
    QStringList targets;
    targets.reserve(count);
    // Equal texts are exactly the targets PathsEqual matches; the first row with a target is
    // the earliest one a later row could repeat.
    QHash<QString, int> firstRowOf;
    firstRowOf.reserve(count);
    for (int row = 0; row < count; ++row) {
        const QString& name = list.Text(row, COL_NEW);
        if (name.isEmpty()) {
            check.kind = ProposalCheck::EmptyName;
            check.row = row;
            check.message = QStringLiteral("이름이 지정되지 않은 경우가 있습니다.");
            return check;
        }
        QString target = JoinTargetPath(list.Text(row, COL_FOLDER), name);
        // A name may hold '/' to reach a subfolder, but typed or imported text must not lead
        // the entry out of the folder the user chose.
        if (HasParentFolderPart(name)) {
            check.kind = ProposalCheck::ParentFolderName;
            check.row = row;
            check.message = ParentFolderNameMessage() + target;
            return check;
        }
        // A lone surrogate (typed, or read from a names file) has no bytes; the move would fail
        // halfway through the pass or, worse, aim at a file with another name.
        bool encodable = IsPlainAscii(target);
        if (!encodable)
            EncodeFileName(target, &encodable);
        if (!encodable) {
            check.kind = ProposalCheck::UnencodableName;
            check.row = row;
            check.message = UnencodableNameMessage(row) + DisplayFileName(target);
            return check;
        }
        const auto earlier = firstRowOf.constFind(target);
        if (earlier != firstRowOf.cend()) {
            check.kind = ProposalCheck::DuplicateTarget;
            check.row = row;
            check.earlierRow = earlier.value();
            check.message = QStringLiteral("중복되는 이름이 있습니다.\n") + target;
            return check;
        }
        firstRowOf.insert(target, row);
        targets.append(std::move(target));
    }
    check.targets = std::move(targets);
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
