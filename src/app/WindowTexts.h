// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the main window itself: the empty-list hint and the progress of long work.
#pragma once

#include "platform/GroupedCount.h"

#include <QCoreApplication>
#include <QString>

inline QString EmptyListHint() {
    return QCoreApplication::translate(
        "Window", "파일이나 폴더를 여기에 끌어다 놓으세요 (파일: Ctrl+O, 폴더: Ctrl+Shift+O)");
}

// The status line's count of rows, with the problems the list shows after it:
// "12,345 개", "3 개, 문제 2 개". An emptied list shows "0 개".
inline QString CountStatusText(qint64 count, qint64 problems) {
    //: Status line: %1 is the number of rows in the list.
    const QString rows = QCoreApplication::translate("Window", "%1 개").arg(GroupedCount(count));
    //: Status line, after the number of rows: %1 is the number of rows with a problem.
    return problems == 0 ? rows
                         : rows + QCoreApplication::translate("Window", ", 문제 %1 개")
                                      .arg(GroupedCount(problems));
}

// The status line while files are gathered: "처리중... 12,345".
inline QString GatheringProgressText(qint64 found) {
    //: Status line while files are gathered; the number found follows.
    return QCoreApplication::translate("Window", "처리중... ") + GroupedCount(found);
}

// The status line while the renaming pass runs: "변경 중... 12,345 / 100,000".
inline QString RenamingProgressText(qint64 done, qint64 total) {
    //: Status line during the renaming pass: %1 rows done of %2.
    return QCoreApplication::translate("Window", "변경 중... %1 / %2")
        .arg(GroupedCount(done), GroupedCount(total));
}

// The status line while an undo runs: "되돌리는 중... 12,345 / 100,000".
inline QString UndoingProgressText(qint64 done, qint64 total) {
    //: %1: names put back so far, %2: names the undo puts back in all
    return QCoreApplication::translate("Window", "되돌리는 중... %1 / %2")
        .arg(GroupedCount(done), GroupedCount(total));
}

// The question before the renaming pass, with what the pass faces: "실제 파일 이름을
// 변경하시겠습니까?" and below it the rows that will move and the rows with a problem.
inline QString RenameQuestionText(const QString& question, qint64 moving, qint64 problems) {
    //: Below the question before the pass: %1 rows will move, %2 rows have a problem.
    return question +
           QCoreApplication::translate("Window", "\n\n옮길 항목: %1 개\n문제가 있는 항목: %2 개")
               .arg(GroupedCount(moving), GroupedCount(problems));
}

// Asked before the renaming pass when target folders are missing: yes makes them first.
inline QString MakeFoldersQuestionText(qint64 folders) {
    //: %1 is the number of missing target folders the pass would make.
    return QCoreApplication::translate("Window", "없는 폴더 %1개를 만들고 옮길까요?")
        .arg(GroupedCount(folders));
}

// The status line while sizes and times are read: "크기와 시각 읽는 중... 320 / 10,000".
inline QString SizeAndTimesProgressText(qint64 done, qint64 total) {
    //: Status line: the sizes and times of %1 rows read of %2.
    return QCoreApplication::translate("Window", "크기와 시각 읽는 중... %1 / %2")
        .arg(GroupedCount(done), GroupedCount(total));
}

// The status line while photos are read for their times: "사진 찍은 시각 읽는 중... 320 / 10,000".
inline QString PhotoTimesProgressText(qint64 done, qint64 total) {
    //: Status line: %1 photos read of %2.
    return QCoreApplication::translate("Window", "사진 찍은 시각 읽는 중... %1 / %2")
        .arg(GroupedCount(done), GroupedCount(total));
}
