#include "rename/RenamePass.h"

#include "list/EntryRows.h"
#include "list/FileList.h"

#include <algorithm>

QString RenameConfirmationText() {
    return QStringLiteral("실제 파일 이름을 변경하시겠습니까?");
}

RenameReport RunRenamePass(FileList& list, const QStringList& targets, std::uint32_t columnBits) {
    Q_ASSERT(targets.size() == list.RowCount());
    RenameReport report;
    list.DeselectAll();
    FileList::Batch batch(list);
    const int count = std::min(list.RowCount(), static_cast<int>(targets.size()));
    for (int row = 0; row < count; ++row) {
        FileEntry& entry = *list.ItemData(row);
        const QString& target = targets[row];
        if (target == entry.path) { // byte for byte: a change of case alone is a rename
            ++report.skippedCount;
            continue;
        }
        MoveResult move = MoveWithoutReplacing(entry.path, target);
        if (!move.ok) {
            // Concatenated, not formatted: paths may hold '%' sequences of their own.
            report.failureText +=
                entry.path + QStringLiteral(" -> ") + target + QStringLiteral(" 변경 실패.\n");
            report.failures.push_back({row, std::move(move)});
            continue;
        }
        entry.path = target;
        RefreshMovedRow(list, row, columnBits);
        ++report.movedCount;
    }
    report.message = report.failureText.isEmpty() ? QStringLiteral("파일 이름을 변경하였습니다.")
                                                  : report.failureText;
    return report;
}
