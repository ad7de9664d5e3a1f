#include "support/TempTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

TempTree::TempTree(const QString& base)
    : m_dir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/brevolium-XXXXXX")
                           : base + QStringLiteral("/brevolium-XXXXXX")) {}

QString TempTree::Root() const {
    return m_dir.path();
}

QString TempTree::WriteFile(const QString& relative, const QByteArray& content) {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QString TempTree::MakeFolder(const QString& relative) {
    const QString path = Path(relative);
    QDir().mkpath(path);
    return path;
}

QByteArray TempTree::ReadFile(const QString& relative) const {
    QFile file(Path(relative));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool TempTree::Exists(const QString& relative) const {
    return QFileInfo(Path(relative)).exists() || QFileInfo(Path(relative)).isSymLink();
}

std::map<QString, QByteArray> TempTree::Snapshot() const {
    std::map<QString, QByteArray> result;
    QDirIterator it(Root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir root(Root());
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = root.relativeFilePath(path);
        if (info.isSymLink())
            result[relative] = "-> " + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            result[relative] = "<dir>";
        else {
            QFile file(path);
            result[relative] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
    }
    return result;
}
