// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempTree.h"

#include "platform/PathCodec.h"
#include "platform/PathInfo.h"

#include <QDir>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Every path goes through the program's own file-name encoding, so names that are not UTF-8
// are created, read and removed exactly as the program sees them.

namespace {

// Empties the folder open on fd, one name at a time relative to it, so trees deeper than a
// path may be long go as well. The root is left to QTemporaryDir.
void RemoveContentsAt(int fd) {
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // listed while `fd` stays open for unlinkat and for the caller to close.
    const int listFd = dup(fd);
    DIR* dir = listFd < 0 ? nullptr : fdopendir(listFd);
    if (!dir)
        return;
    while (const dirent* ent = readdir(dir)) {
        const char* name = ent->d_name;
        // Skips "." and "..", which must never be removed or descended into.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        // Without flags unlinkat removes files and links but fails on a folder, and that failure
        // leads to the descent below.
        if (unlinkat(fd, name, 0) == 0)
            continue;
        // A folder a test left without permissions is opened up again first.
        fchmodat(fd, name, 0700, 0);
        // Opening the child relative to its parent keeps every call to one short name, however
        // deep the tree goes.
        const int child = openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0)
            continue; // what cannot go is left for QTemporaryDir to report
        RemoveContentsAt(child);
        close(child);
        // The folder is removed once its contents are gone; a failure here is left to
        // QTemporaryDir.
        unlinkat(fd, name, AT_REMOVEDIR);
    }
    closedir(dir);
}

// Every prefix ending before a '/' is made in turn, with mkdir errors such as an existing folder
// ignored. Searching from index 1 skips the leading '/', so "/tmp/a/b" makes "/tmp", then
// "/tmp/a", then "/tmp/a/b".
void MakeFolders(const QByteArray& path) {
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        mkdir(path.left(slash).constData(), 0755);
    mkdir(path.constData(), 0755);
}

} // namespace

// QTemporaryDir replaces the trailing XXXXXX with random characters and creates the folder;
// IsValid reports whether that worked.
TempTree::TempTree(const QString& base)
    : m_dir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/brevolium-XXXXXX")
                           : base + QStringLiteral("/brevolium-XXXXXX")) {}

// The contents go here through descriptors, before m_dir's own destructor runs and meets a root
// that is already empty.
TempTree::~TempTree() {
    if (!IsValid())
        return;
    const int fd =
        open(EncodeFileName(Root()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    RemoveContentsAt(fd);
    close(fd);
}

QString TempTree::Root() const {
    return m_dir.path();
}

QString TempTree::WriteFile(const QString& relative, const QByteArray& content) {
    const QString path = Path(relative);
    const QByteArray bytes = EncodeFileName(path);
    // The parent folders are made first; the full path always contains a '/' because Path() joins
    // the root and the relative part with one.
    MakeFolders(bytes.left(bytes.lastIndexOf('/')));
    const int fd = open(bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // write may take fewer bytes than asked, so the loop resumes at `done`; on 0 or -1 it
        // stops and leaves the file short.
        for (qsizetype done = 0; done < content.size();) {
            const ssize_t n = write(fd, content.constData() + done, size_t(content.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        close(fd);
    }
    return path;
}

QString TempTree::MakeFolder(const QString& relative) {
    const QString path = Path(relative);
    MakeFolders(EncodeFileName(path));
    return path;
}

QByteArray TempTree::ReadFile(const QString& relative) const {
    return ReadPath(Path(relative));
}

QByteArray TempTree::ReadPath(const QString& path) {
    QByteArray content;
    const int fd = open(EncodeFileName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return content;
    char buffer[65536];
    // Reads 64 KiB at a time until end of file; a read error ends the loop with what was read so
    // far.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, n);
    close(fd);
    return content;
}

bool TempTree::Exists(const QString& relative) const {
    struct stat st {};
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return lstat(EncodeFileName(Path(relative)).constData(), &st) == 0;
}

std::map<QString, QByteArray> TempTree::Snapshot() const {
    std::map<QString, QByteArray> result;
    // A stack of relative folder paths gives a depth-first walk, and the empty text stands for the
    // root itself.
    std::vector<QString> pending{QString()};
    while (!pending.empty()) {
        const QString relative = pending.back();
        pending.pop_back();
        std::vector<FolderItem> items;
        ListFolder(relative.isEmpty() ? Root() : Path(relative), items);
        for (const FolderItem& item : items) {
            const QString child = relative.isEmpty() ? item.name : relative + u'/' + item.name;
            const QByteArray bytes = EncodeFileName(Path(child));
            struct stat st {};
            lstat(bytes.constData(), &st);
            if (S_ISLNK(st.st_mode)) {
                char target[4096];
                const ssize_t n = readlink(bytes.constData(), target, sizeof target);
                // As an absolute, clean path, the way file managers show where a link leads.
                QString leads = DecodeFileName(QByteArrayView(target, n > 0 ? n : 0));
                if (!leads.startsWith(u'/'))
                    leads = Path(child).left(Path(child).lastIndexOf(u'/') + 1) + leads;
                result[child] = "-> " + EncodeFileName(QDir::cleanPath(leads));
            } else if (item.info.isDirectory) {
                result[child] = "<dir>";
                pending.push_back(child);
            } else {
                result[child] = ReadPath(Path(child));
            }
        }
    }
    return result;
}

QStringList TempTree::MakeDeepTree(const QString& relative, int depth, int nameLength) {
    QStringList files;
    QString path = MakeFolder(relative);
    int fd = open(EncodeFileName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const QByteArray name(nameLength, 'd');
    // Each level creates a folder, opens it and closes its parent, so at most two descriptors are
    // open at a time. A folder that cannot be opened ends the loop early.
    for (int level = 0; level < depth && fd >= 0; ++level) {
        path += u'/' + QString::fromLatin1(name);
        mkdirat(fd, name.constData(), 0755);
        const int child = openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        fd = child;
        // O_CREAT without O_TRUNC keeps the content of an f.txt that already exists, and a path is
        // listed only when the open succeeds.
        const int file = fd < 0 ? -1 : openat(fd, "f.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (file >= 0) {
            close(file);
            files << path + QStringLiteral("/f.txt");
        }
    }
    if (fd >= 0)
        close(fd);
    return files;
}
