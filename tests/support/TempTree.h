// SPDX-License-Identifier: GPL-3.0-or-later
// A temporary folder tree for file tests, and a snapshot of what it holds. Paths are texts as
// the program keeps them: a byte that is not UTF-8 is written as its escape (U+DC80 + byte).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>

class TempTree {
public:
    // base: the folder to create the tree under (empty: the system's temporary folder).
    explicit TempTree(const QString& base = QString());
    // Also removes deep trees, which a removal by full paths cannot reach.
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    bool IsValid() const { return m_dir.isValid(); }
    QString Root() const; // no trailing '/'
    QString Path(const QString& relative) const { return Root() + u'/' + relative; }

    // Creates the file with its folders; returns its full path.
    QString WriteFile(const QString& relative, const QByteArray& content = QByteArray());
    QString MakeFolder(const QString& relative);
    QByteArray ReadFile(const QString& relative) const;
    static QByteArray ReadPath(const QString& path); // empty when it cannot be read
    // `depth` folders nested under `relative`, each named with `nameLength` 'd's and holding
    // one file "f.txt". Built through folder descriptors, since the whole path soon exceeds
    // what one system call accepts. Returns the files' full paths, the shallowest first.
    QStringList MakeDeepTree(const QString& relative, int depth, int nameLength);
    bool Exists(const QString& relative) const;

    // Every file and folder below the root by relative path; files map to their content,
    // folders to "<dir>", links to "-> " and the absolute path they lead to.
    std::map<QString, QByteArray> Snapshot() const;

private:
    QTemporaryDir m_dir;
};
