// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the list's rows with their marks: problems in a warning colour with an icon and their
// reason as tooltip, the new names of rows that will move in bold.
#pragma once

#include <QColor>
#include <QIcon>
#include <QStyledItemDelegate>

class ProposalMarker;

class ProposalMarkDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ProposalMarkDelegate(const ProposalMarker& marker, const QIcon& problemIcon,
                         QObject* parent = nullptr);

    // How a cell is drawn; public so that the look can be read without painting.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // The reason a cell's row cannot move; empty for a row without a problem.
    QString ToolTipAt(const QModelIndex& index) const;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The text colour of a row with a problem on this palette: Qt's palette has no role for
    // bad news, so a red that stays readable on the palette's base is taken.
    static QColor ProblemColor(const QPalette& palette);

private:
    const ProposalMarker& m_marker;
    QIcon m_problemIcon;
};
