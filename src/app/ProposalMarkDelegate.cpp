// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProposalMarkDelegate.h"

#include "app/ProposalMarker.h"
#include "list/Columns.h"

#include <QAbstractItemView>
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
    const RowMark mark = m_marker.MarkOf(index.row());
    if (mark.state == RowState::Problem) {
        option->palette.setColor(QPalette::Text, ProblemColor(option->palette));
        if (index.column() == COL_NEW) {
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->icon = m_problemIcon;
        }
    } else if (mark.state == RowState::Moves && index.column() == COL_NEW) {
        option->font.setBold(true);
        option->fontMetrics = QFontMetrics(option->font);
    }
}

QString ProposalMarkDelegate::ToolTipAt(const QModelIndex& index) const {
    return ProblemReason(m_marker.MarkOf(index.row()).problem);
}

bool ProposalMarkDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event && view && event->type() == QEvent::ToolTip && index.isValid()) {
        const QString reason = ToolTipAt(index);
        if (!reason.isEmpty()) {
            QToolTip::showText(event->globalPos(), reason, view->viewport(),
                               view->visualRect(index));
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
