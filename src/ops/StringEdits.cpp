// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/StringEdits.h"

#include "ops/NameParts.h"
#include "ops/WholeCharacters.h"

#include "list/Columns.h"
#include "list/PathParts.h"

#include <algorithm>

namespace {

// Rewrites the proposed name of every row through `edit`, which is handed a view of the name
// it replaces (good until the row's name is set) and returns the new one. The row count is
// read again before each row, as the passes always have.
template <typename Edit> int RewriteEveryNameFromView(FileList& list, Edit edit) {
    int changed = 0;
    FileList::Batch batch(list);
    for (int row = 0; row < list.RowCount(); ++row) {
        const QStringView old = list.TextView(row, COL_NEW);
        const QString name = edit(row, old);
        if (name != old)
            ++changed;
        list.SetText(row, COL_NEW, name);
    }
    return changed;
}

} // namespace

QString ReplaceAllText(const QString& name, const QString& from, const QString& to) {
    if (from.isEmpty())
        return name;
    QString result;
    result.reserve(name.size());
    qsizetype start = 0;
    for (;;) {
        const qsizetype hit = IndexOfWholeCharacters(name, from, start);
        if (hit < 0)
            break;
        result += QStringView(name).mid(start, hit - start);
        result += to;
        start = hit + from.size();
    }
    result += QStringView(name).mid(start);
    return result;
}

QString ReplaceFirstText(const QString& name, const QString& from, const QString& to) {
    const qsizetype hit = IndexOfWholeCharacters(name, from);
    if (hit < 0)
        return name;
    QString result = name;
    return result.replace(hit, from.size(), to);
}

QString ReplaceLastText(const QString& name, const QString& from, const QString& to) {
    const qsizetype hit = LastIndexOfWholeCharacters(name, from);
    if (hit < 0)
        return name;
    QString result = name;
    return result.replace(hit, from.size(), to);
}

QString InsertBeforeExtension(const QString& name, const QString& text, int isDirectory) {
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    parts.stem += text;
    return parts.Join();
}

QString AddPrefixText(const QString& name, const QString& text) {
    return text + name;
}

int ReplaceTextInNames(FileList& list, const QString& from, const QString& to, ReplaceScope scope) {
    return RewriteEveryNameFromView(list, [&](int, QStringView old) {
        const QString name = old.toString();
        switch (scope) {
        case ReplaceScope::First:
            return ReplaceFirstText(name, from, to);
        case ReplaceScope::Last:
            return ReplaceLastText(name, from, to);
        case ReplaceScope::All:
            break;
        }
        return ReplaceAllText(name, from, to);
    });
}

int AddPrefixToNames(FileList& list, const QString& text) {
    // The new name is made in one piece from the old one's view: a pass over a million rows
    // makes a million names and nothing else.
    return RewriteEveryNameFromView(list, [&text](int, QStringView name) {
        QString prefixed(text.size() + name.size(), Qt::Uninitialized);
        QChar* out = std::copy(text.cbegin(), text.cend(), prefixed.data());
        std::copy(name.begin(), name.end(), out);
        return prefixed;
    });
}

int AddSuffixToNames(FileList& list, const QString& text) {
    return RewriteEveryNameFromView(list, [&](int row, QStringView name) {
        const FileEntry* entry = list.ItemData(row);
        return InsertBeforeExtension(name.toString(), text, entry ? entry->isDirectory : 0);
    });
}

bool InsertBeforeExtension(FileList& list, int row, const QString& text) {
    const FileEntry* entry = list.ItemData(row);
    if (!entry)
        return false;
    list.SetText(row, COL_NEW,
                 InsertBeforeExtension(list.Text(row, COL_NEW), text, entry->isDirectory));
    return true;
}

bool SetProposedName(FileList& list, int row, const QString& name) {
    if (row < 0 || row >= list.RowCount())
        return false;
    list.SetText(row, COL_NEW, name);
    // The name is now what the user typed, whatever an earlier operation could not do.
    list.SetNameProblem(row, NameProblem::None);
    return true;
}
