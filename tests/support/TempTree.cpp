#include "support/TempTree.h"

#include "platform/PathCodec.h"
#include "platform/PathInfo.h"

#include <QDir>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

// Every path goes through the program's own file-name encoding, so names that are not UTF-8
// are created, read and removed exactly as the program sees them.

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW* walk) {
    if (walk->level == 0)
        return 0; // the root is left to QTemporaryDir
    remove(path); // what cannot go (a read-only folder) is left for QTemporaryDir to report
    return 0;
}

void MakeFolders(const QByteArray& path) {
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        mkdir(path.left(slash).constData(), 0755);
    mkdir(path.constData(), 0755);
}

} // namespace

TempTree::TempTree(const QString& base)
    : m_dir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/brevolium-XXXXXX")
                           : base + QStringLiteral("/brevolium-XXXXXX")) {}

TempTree::~TempTree() {
    if (IsValid())
        nftw(EncodeFileName(Root()).constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

QString TempTree::Root() const {
    return m_dir.path();
}

QString TempTree::WriteFile(const QString& relative, const QByteArray& content) {
    const QString path = Path(relative);
    const QByteArray bytes = EncodeFileName(path);
    MakeFolders(bytes.left(bytes.lastIndexOf('/')));
    const int fd = open(bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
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
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, n);
    close(fd);
    return content;
}

bool TempTree::Exists(const QString& relative) const {
    struct stat st {};
    return lstat(EncodeFileName(Path(relative)).constData(), &st) == 0;
}

std::map<QString, QByteArray> TempTree::Snapshot() const {
    std::map<QString, QByteArray> result;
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
