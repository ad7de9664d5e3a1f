#include "gather/TextLists.h"

#include "list/Columns.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <fcntl.h>

namespace {

const char kByteOrderMark[2] = {'\xFF', '\xFE'};

bool StartsWithByteOrderMark(const QByteArray& bytes) {
    return bytes.size() >= 2 && bytes[0] == kByteOrderMark[0] && bytes[1] == kByteOrderMark[1];
}

// UTF-16 little-endian after the mark, up to the first U+0000. An odd last byte is a code
// unit of its own whose high byte is zero, as a zero-filled buffer of whole units gives it.
QString DecodeUtf16LittleEndian(const QByteArray& bytes) {
    const qsizetype length = bytes.size() - 2;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData()) + 2;
    QString text(length / 2 + length % 2, Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    qsizetype count = 0;
    for (qsizetype i = 0; i < length; i += 2) {
        const char16_t unit = i + 1 < length ? static_cast<char16_t>(data[i] | (data[i + 1] << 8))
                                             : static_cast<char16_t>(data[i]);
        if (unit == 0)
            break;
        units[count++] = unit;
    }
    text.truncate(count);
    return text;
}

} // namespace

QString ListText(const FileList& list, bool paths) {
    QString text;
    for (int row = 0; row < list.RowCount(); ++row) {
        if (paths) {
            if (const FileEntry* entry = list.ItemData(row))
                text += entry->path;
        } else {
            text += list.Text(row, COL_NEW);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

bool WriteTextFile(const QString& path, const QString& text) {
    // Opened through the program's name encoding: the list file's own name may hold any byte.
    const int fd = OpenPath(path, O_WRONLY | O_CREAT | O_TRUNC);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        return false;
    }
    bool written = file.write(kByteOrderMark, 2) == 2;
    if (written && !text.isEmpty()) {
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
        written = file.write(bytes) == bytes.size();
    }
    // A full disk often shows only when the buffer is flushed or the file closed.
    written = file.flush() && written;
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool ReadTextFile(const QString& path, QString& text) {
    const int fd = OpenPath(path, O_RDONLY);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (bytes.size() <= 2)
        return true;
    if (StartsWithByteOrderMark(bytes)) {
        text = DecodeUtf16LittleEndian(bytes);
        return true;
    }
    // Without the mark the file is in the system's 8-bit encoding, which is UTF-8 here. Lists
    // made by other tools (find, ls) hold names as the file system keeps them, so bytes that
    // are not UTF-8 keep their escapes rather than becoming U+FFFD.
    // A UTF-8 byte order mark is no part of the first line.
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype zero = bytes.indexOf('\0');
    const qsizetype end = zero < 0 ? bytes.size() : zero;
    text = DecodeFileName(
        QByteArrayView(bytes.constData() + start, std::max(end - start, qsizetype(0))));
    return true;
}

qsizetype SplitNext(const QString& text, qsizetype start, QString& line, const QString& separator) {
    if (text.isEmpty()) {
        line.clear();
        return -1;
    }
    start = std::max<qsizetype>(start, 0);
    // An empty separator would never move on: the rest is the last line.
    const qsizetype found = separator.isEmpty()     ? -1
                            : separator.size() == 1 ? text.indexOf(separator.front(), start)
                                                    : text.indexOf(separator, start);
    if (found < 0) {
        line = text.mid(start);
        return -1;
    }
    line = text.mid(start, found - start);
    return found + separator.size();
}

bool IsWideSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r') || u == 0x1680 || (u >= 0x2000 && u <= 0x2006) ||
           (u >= 0x2008 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x205F || u == 0x3000;
}

QString TrimWideSpace(const QString& text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && IsWideSpace(text[first]))
        ++first;
    while (end > first && IsWideSpace(text[end - 1]))
        --end;
    return text.mid(first, end - first);
}

QStringList SplitListLines(const QString& text) {
    const QString separator = QStringLiteral("\n");
    QStringList lines;
    qsizetype start = 0;
    do {
        QString line;
        start = SplitNext(text, start, line, separator);
        line = TrimWideSpace(line);
        if (!line.isEmpty())
            lines.append(line);
    } while (start >= 0);
    return lines;
}

QString WriteFailedMessage(const QString& path) {
    return QStringLiteral(u"파일을 저장하지 못했습니다: ") + path;
}

QString ReadFailedMessage(const QString& path) {
    return QStringLiteral(u"파일을 읽지 못했습니다: ") + path;
}

QString SaveListFile(const FileList& list, bool paths, const QString& path) {
    return WriteTextFile(path, ListText(list, paths)) ? QString() : WriteFailedMessage(path);
}

QString ReadListFile(const QString& path, QStringList& lines) {
    lines.clear();
    QString text;
    if (!ReadTextFile(path, text))
        return ReadFailedMessage(path);
    lines = SplitListLines(text);
    return QString();
}

QString ReadPathListFile(const QString& path, QStringList& paths) {
    const QString failure = ReadListFile(path, paths);
    if (!failure.isEmpty())
        return failure;
    const QString listPath = QDir(CurrentFolderPath()).absoluteFilePath(path);
    const QDir listFolder(listPath.left(std::max<qsizetype>(listPath.lastIndexOf(u'/'), 1)));
    for (QString& line : paths)
        line = QDir::cleanPath(listFolder.absoluteFilePath(line));
    return QString();
}

int SetNewNames(FileList& list, const QStringList& lines) {
    FileList::Batch batch(list);
    int row = 0;
    for (const QString& line : lines) {
        if (row >= list.RowCount())
            break;
        list.SetText(row, COL_NEW, line);
        ++row;
    }
    return row;
}
