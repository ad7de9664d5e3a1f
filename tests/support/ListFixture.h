// SPDX-License-Identifier: GPL-3.0-or-later
// A row store without icons, filled from paths, for tests of operations on the rows.
#pragma once

#include "list/EntryRows.h"
#include "list/FileList.h"

#include <QStringList>
#include <gtest/gtest.h>

class ListFixture : public ::testing::Test {
protected:
    FileList m_list;

    // A row for the path, as gathering would add it.
    void Add(const QString& path, int isDirectory = 0) {
        auto entry = std::make_unique<FileEntry>();
        entry->path = path;
        entry->isDirectory = isDirectory;
        AddEntryRow(m_list, std::move(entry), 0);
    }

    // One column's texts, first row to last.
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < m_list.RowCount(); ++row)
            texts.append(m_list.Text(row, column));
        return texts;
    }

    QStringList NewNames() const { return Column(COL_NEW); }
};
