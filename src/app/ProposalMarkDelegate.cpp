// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProposalMarkDelegate.h"

#include "app/ProposalMarker.h"
#include "list/Columns.h"
#include "platform/GroupedCount.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>

ProposalMarkDelegate::ProposalMarkDelegate(const ProposalMarker& marker, const QIcon& problemIcon,
                                           QObject* parent)
    : QStyledItemDelegate(parent), m_marker(marker), m_problemIcon(problemIcon) {}

QColor ProposalMarkDelegate::ProblemColor(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() > 127 ? QColor(0xc0, 0x1c, 0x28)
                                                           : QColor(0xff, 0x7b, 0x72);
}

void ProposalMarkDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Marks are kept by row, not by cell, so every cell of a marked row gets the same colours;
    // only the icon and the bold font depend on the column.
    const RowMark mark = m_marker.MarkOf(index.row());
    if (mark.state == RowState::Problem) {
        option->palette.setColor(QPalette::Text, ProblemColor(option->palette));
        // Selected, the row keeps its mark: the selection is drawn in the problem colour.
        const QColor problem = ProblemColor(option->palette);
        option->palette.setColor(QPalette::Highlight, problem);
        // Black or white is picked by the lightness of the problem colour, so the selected row's
        // text stays readable against it on both light and dark palettes.
        option->palette.setColor(QPalette::HighlightedText,
                                 problem.lightness() > 127 ? Qt::black : Qt::white);
        if (index.column() == COL_NEW) {
            // Without the HasDecoration feature the style does not draw the icon, even when one is
            // set.
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->icon = m_problemIcon;
        }
    } else if (mark.state == RowState::Moves && index.column() == COL_NEW) {
        option->font.setBold(true);
        // The metrics are measured again after the font turns bold; otherwise eliding and sizing
        // would use the narrower regular widths, and the bold name could be cut wrongly.
        option->fontMetrics = QFontMetrics(option->font);
    }
}

QString ProposalMarkDelegate::ToolTipAt(const QModelIndex& index) const {
    const RowProblem problem = m_marker.MarkOf(index.row()).problem;
    if (problem == RowProblem::DuplicateTarget && index.model()) {
        // The first other row with the same target folder and name: read when the tooltip is
        // asked for, one pass over the rows for one hover.
        const QAbstractItemModel& rows = *index.model();
        // A row's target is its folder and new name joined by '/', as the cells show them: folder
        // /a and name x.txt give /a/x.txt.
        const auto target = [&rows](int row) {
            return rows.index(row, COL_FOLDER).data().toString() + u'/' +
                   rows.index(row, COL_NEW).data().toString();
        };
        const QString own = target(index.row());
        // The first matching row is named, shown counted from one: a clash with row index 4 reads
        // as row 5.
        for (int row = 0; row < rows.rowCount(); ++row)
            if (row != index.row() && target(row) == own)
                //: Tooltip of a row: %1 is the number of the other row with the same target path.
                return QCoreApplication::translate("Window", "%1번째 행과 대상 경로가 같습니다.")
                    .arg(GroupedCount(row + 1));
    }
    // Reached for every other problem, and also when no clashing row is found, so the tooltip
    // falls back to the general reason.
    return ProblemReason(problem);
}

bool ProposalMarkDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event && view && event->type() == QEvent::ToolTip && index.isValid()) {
        const QString reason = ToolTipAt(index);
        if (!reason.isEmpty()) {
            // Passing the cell's rectangle hides the tooltip once the pointer leaves that cell.
            QToolTip::showText(event->globalPos(), reason, view->viewport(),
                               view->visualRect(index));
            return true;
        }
    }
    // Events that are not tooltips, and cells whose reason is empty, are left to the base
    // delegate.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
