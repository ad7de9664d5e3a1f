// SPDX-License-Identifier: GPL-3.0-or-later
#include "gather/TextLists.h"

#include "list/Columns.h"
#include "platform/CleanPath.h"
#include "platform/ListFileRead.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kByteOrderMark[2] = {'\xFF', '\xFE'};

// A value in a message shows its line breaks as \n and \r, so the message keeps its lines.
QString ShownOnOneLine(QString text) {
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\r"));
    return text;
}

bool StartsWithByteOrderMark(const QByteArray& bytes) {
    return bytes.size() >= 2 && bytes[0] == kByteOrderMark[0] && bytes[1] == kByteOrderMark[1];
}

// UTF-16 little-endian after the mark, up to the first U+0000, whose position goes to nulAt
// (-1 when there is none). An odd last byte is a code unit of its own whose high byte is zero,
// as a zero-filled buffer of whole units gives it.
QString DecodeUtf16LittleEndian(const QByteArray& bytes, qsizetype& nulAt) {
    const qsizetype length = bytes.size() - 2;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData()) + 2;
    QString text(length / 2 + length % 2, Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    qsizetype count = 0;
    nulAt = -1;
    for (qsizetype i = 0; i < length; i += 2) {
        const char16_t unit = i + 1 < length ? static_cast<char16_t>(data[i] | (data[i + 1] << 8))
                                             : static_cast<char16_t>(data[i]);
        if (unit == 0) {
            nulAt = count;
            break;
        }
        units[count++] = unit;
    }
    text.truncate(count);
    return text;
}

} // namespace

QStringList ListValues(const FileList& list, bool paths) {
    QStringList values;
    values.reserve(list.RowCount());
    for (int row = 0; row < list.RowCount(); ++row) {
        if (!paths) {
            values << list.Text(row, COL_NEW);
            continue;
        }
        const FileEntry* entry = list.ItemData(row);
        values << (entry ? entry->path : QString());
    }
    return values;
}

int FirstValueUnfitForLines(const QStringList& values) {
    for (qsizetype at = 0; at < values.size(); ++at) {
        const QString& value = values[at];
        if (value.isEmpty() || IsWideSpace(value.front()) || IsWideSpace(value.back()) ||
            value.contains(u'\n') || value.contains(QChar(0)))
            return static_cast<int>(at);
    }
    return -1;
}

QByteArray TextListBytes(const QStringList& values) {
    qsizetype units = 0;
    for (const QString& value : values)
        units += value.size() + 2;
    QByteArray bytes(2 + units * 2, Qt::Uninitialized);
    bytes[0] = kByteOrderMark[0];
    bytes[1] = kByteOrderMark[1];
    char* out = bytes.data() + 2;
    static const char16_t kLineEnd[2] = {u'\r', u'\n'};
    for (const QString& value : values) {
        qToLittleEndian<char16_t>(value.utf16(), value.size(), out);
        out += value.size() * 2;
        qToLittleEndian<char16_t>(kLineEnd, 2, out);
        out += 4;
    }
    return bytes;
}

bool NulListBytes(const QStringList& values, QByteArray& bytes, int& badValue) {
    bytes.clear();
    for (qsizetype at = 0; at < values.size(); ++at) {
        bool ok = false;
        const QByteArray encoded = EncodePath(values[at], &ok);
        // A text no file could be named by would be written as nothing at all.
        if (!ok) {
            badValue = static_cast<int>(at);
            return false;
        }
        bytes += encoded;
        bytes += '\0';
    }
    return true;
}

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

namespace {

bool WriteAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The bytes go to a new file beside the target that replaces it only once complete and on
// disk, so a full disk or a failed write keeps the old file. A link is followed to its target.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
    bool ok = false;
    const QByteArray named = EncodePath(path, &ok);
    if (!ok || named.isEmpty())
        return false;
    struct stat st {};
    const bool exists = stat(named.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return false;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe is written as it is: a file renamed over it would take the place
        // of the device itself.
        const int fd = open(named.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return false;
        const bool written = WriteAll(fd, bytes);
        return close(fd) == 0 && written;
    }
    QByteArray target = named;
    if (exists) {
        if (char* real = realpath(named.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray temporary =
        (slash < 0 ? QByteArray(".") : target.left(std::max<qsizetype>(slash, 1))) +
        "/.brevolium-save-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // The new file keeps the old one's permissions; a new list gets the usual ones.
    mode_t mode = 0;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool written = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.constData(), target.constData()) != 0) {
        unlink(temporary.constData());
        return false;
    }
    return true;
}

QByteArray Utf16FileBytes(const QString& text) {
    QByteArray bytes(2 + text.size() * 2, Qt::Uninitialized);
    bytes[0] = kByteOrderMark[0];
    bytes[1] = kByteOrderMark[1];
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data() + 2);
    return bytes;
}

// The text of a list file: after FF FE UTF-16 little-endian up to the first U+0000,
// otherwise UTF-8 up to the first zero byte. At most 2 bytes give no text. nulLine receives
// the line (from 1) where the first NUL stands, 0 when there is none.
QString DecodeListText(const QByteArray& bytes, int& nulLine) {
    nulLine = 0;
    if (bytes.size() <= 2)
        return QString();
    if (StartsWithByteOrderMark(bytes)) {
        qsizetype nulAt = -1;
        QString text = DecodeUtf16LittleEndian(bytes, nulAt);
        if (nulAt >= 0)
            nulLine = static_cast<int>(QStringView(text).left(nulAt).count(u'\n')) + 1;
        return text;
    }
    // Without the mark the file is in the system's 8-bit encoding, which is UTF-8 here. Lists
    // made by other tools (find, ls) hold names as the file system keeps them, so bytes that
    // are not UTF-8 keep their escapes rather than becoming U+FFFD.
    // A UTF-8 byte order mark is no part of the first line.
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype zero = bytes.indexOf('\0');
    const qsizetype end = zero < 0 ? bytes.size() : zero;
    // A line feed byte is never part of a longer UTF-8 sequence: counting bytes counts lines.
    if (zero >= 0)
        nulLine = static_cast<int>(std::count(bytes.cbegin(), bytes.cbegin() + zero, '\n')) + 1;
    return DecodeFileName(
        QByteArrayView(bytes.constData() + start, std::max(end - start, qsizetype(0))));
}

QString ListFileLabel(const ListFile& file) {
    return file.standardInput ? QStringLiteral("-") : file.path;
}

// The bytes of the list file, or the message naming why they could not be read.
QString ReadListBytes(const ListFile& file, QByteArray& bytes) {
    ListBytes read = file.standardInput ? ReadStandardInputBytes() : ReadListFileBytes(file.path);
    switch (read.error) {
    case ListReadError::None:
        bytes = std::move(read.bytes);
        return QString();
    case ListReadError::NotRegular:
        return NotAListFileMessage(ListFileLabel(file));
    case ListReadError::TooLarge:
        return ListTooLargeMessage(ListFileLabel(file));
    case ListReadError::Open:
    case ListReadError::Read:
        break;
    }
    return ReadFailedMessage(ListFileLabel(file));
}

} // namespace

bool WriteTextFile(const QString& path, const QString& text) {
    return ReplaceFileContents(path, Utf16FileBytes(text));
}

bool ReadTextFile(const QString& path, QString& text) {
    QByteArray bytes;
    ListFile file;
    file.path = path;
    if (!ReadListBytes(file, bytes).isEmpty())
        return false;
    int nulLine = 0;
    if (bytes.size() > 2)
        text = DecodeListText(bytes, nulLine);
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
    return QCoreApplication::translate("Core", "파일을 저장하지 못했습니다: ") + path;
}

QString ReadFailedMessage(const QString& path) {
    return QCoreApplication::translate("Core", "파일을 읽지 못했습니다: ") + path;
}

QString NotAListFileMessage(const QString& path) {
    return QCoreApplication::translate(
               "Core", "일반 파일이 아니어서 읽지 않았습니다 (not a regular file): ") +
           path;
}

QString NulInTextListMessage(const QString& path, int line) {
    //: %1 is the line number, %2 the list file.
    return QCoreApplication::translate(
               "Core", "목록 파일의 %1번째 줄에 NUL 바이트가 있어 읽지 않았습니다. NUL로 구분된 "
                       "목록은 brevolium-cli -0 (--null)으로 읽습니다.\n(line %1 holds a NUL "
                       "byte, so this is no list of lines; read a NUL-separated list with "
                       "-0 or --null)\n%2")
        .arg(QString::number(line), path);
}

QString ListTooLargeMessage(const QString& path) {
    return QCoreApplication::translate(
               "Core", "목록 파일이 1 GiB보다 커서 읽지 않았습니다 (list larger than 1 GiB): ") +
           path;
}

QStringList SplitNulValues(const QByteArray& bytes) {
    QStringList values;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\0', start);
        if (end < 0)
            end = bytes.size();
        values << DecodePath(bytes.mid(start, end - start));
        start = end + 1;
    }
    return values;
}

int FirstPathUnfitForLines(const FileList& list) {
    for (int row = 0; row < list.RowCount(); ++row) {
        const FileEntry* entry = list.ItemData(row);
        if (!entry || entry->path.isEmpty())
            continue;
        const QString& path = entry->path;
        if (path.contains(u'\n') || IsWideSpace(path.front()) || IsWideSpace(path.back()))
            return row;
    }
    return -1;
}

QString PathUnfitForLinesMessage(int row, const QString& path) {
    const QString shown = ShownOnOneLine(path);
    //: %1 is the row number, %2 the path shown on one line.
    return QCoreApplication::translate(
               "Core", "%1행의 경로는 줄바꿈을 담거나 공백으로 시작하거나 끝나서, 다시 읽으면 "
                       "다른 파일을 가리킵니다. 저장하지 않았습니다.\n(row %1: a path with a "
                       "line break or white space at an end reads back as another path; "
                       "nothing was saved)\n%2")
        .arg(QString::number(row + 1), shown);
}

QString SaveListFile(const FileList& list, bool paths, const QString& path) {
    ListFile file;
    file.path = path;
    return SaveListFile(list, paths, file);
}

QString NameUnfitForLinesMessage(int row, const QString& name) {
    //: %1 is the row number, %2 the name shown on one line.
    return QCoreApplication::translate(
               "Core", "%1행의 이름은 비어 있거나, 줄바꿈을 담거나, 공백으로 시작하거나 "
                       "끝나서, 다시 읽으면 다른 행의 이름이 됩니다. 저장하지 않았습니다.\n"
                       "(row %1: a name that is empty, holds a line break or begins or ends "
                       "with white space reads back onto another row; nothing was saved)\n"
                       "[%2]")
        .arg(QString::number(row + 1), DisplayFileName(ShownOnOneLine(name)));
}

QString ValueWithoutBytesMessage(int row, const QString& value) {
    //: %1 is the row number, %2 the value shown on one line.
    return QCoreApplication::translate(
               "Core", "%1행은 파일 이름으로 쓸 수 없는 문자를 담아 저장하지 않았습니다.\n"
                       "(row %1 holds a character no file name can hold; nothing was saved)\n"
                       "%2")
        .arg(QString::number(row + 1), DisplayFileName(ShownOnOneLine(value)));
}

QString SaveListFile(const FileList& list, bool paths, const ListFile& file) {
    const QStringList values = ListValues(list, paths);
    if (!file.nulSeparated) {
        const int row = FirstValueUnfitForLines(values);
        if (row >= 0)
            return paths ? PathUnfitForLinesMessage(row, values[row])
                         : NameUnfitForLinesMessage(row, values[row]);
        return ReplaceFileContents(file.path, TextListBytes(values))
                   ? QString()
                   : WriteFailedMessage(file.path);
    }
    QByteArray bytes;
    int bad = -1;
    if (!NulListBytes(values, bytes, bad))
        return ValueWithoutBytesMessage(bad, values[bad]);
    return ReplaceFileContents(file.path, bytes) ? QString() : WriteFailedMessage(file.path);
}

QString ReadListFile(const QString& path, QStringList& lines) {
    ListFile file;
    file.path = path;
    return ReadListFile(file, lines);
}

DecodedList DecodeListBytes(const QByteArray& bytes, bool nulSeparated) {
    DecodedList decoded;
    if (nulSeparated) {
        decoded.values = SplitNulValues(bytes);
        return decoded;
    }
    const QString text = DecodeListText(bytes, decoded.nulLine);
    if (decoded.nulLine == 0)
        decoded.values = SplitListLines(text);
    return decoded;
}

QString ReadListFile(const ListFile& file, QStringList& lines) {
    lines.clear();
    QByteArray bytes;
    const QString failure = ReadListBytes(file, bytes);
    if (!failure.isEmpty())
        return failure;
    DecodedList decoded = DecodeListBytes(bytes, file.nulSeparated);
    if (decoded.nulLine > 0)
        return NulInTextListMessage(ListFileLabel(file), decoded.nulLine);
    lines = std::move(decoded.values);
    return QString();
}

QString ReadPathListFile(const QString& path, QStringList& paths) {
    ListFile file;
    file.path = path;
    return ReadPathListFile(file, paths);
}

QString ReadPathListFile(const ListFile& file, QStringList& paths) {
    const QString failure = ReadListFile(file, paths);
    if (!failure.isEmpty())
        return failure;
    // A list read from standard input names paths from the working folder.
    const QString workingFolder = CurrentFolderPath();
    QString base = workingFolder;
    if (!file.standardInput) {
        const QString listPath = AbsoluteCleanPath(file.path, workingFolder);
        base = listPath.left(std::max<qsizetype>(listPath.lastIndexOf(u'/'), 1));
    }
    QStringList resolved;
    resolved.reserve(paths.size());
    // An empty value names nothing; as a relative path it would name the base folder. A
    // relative line without a base to read it from is kept as it is: the gatherer reports it.
    for (const QString& line : paths) {
        if (line.isEmpty())
            continue;
        const QString path = AbsoluteCleanPath(line, base);
        resolved << (path.isEmpty() ? line : path);
    }
    paths = std::move(resolved);
    return QString();
}

int SetNewNames(FileList& list, const QStringList& lines) {
    FileList::Batch batch(list);
    int row = 0;
    for (const QString& line : lines) {
        if (row >= list.RowCount())
            break;
        list.SetText(row, COL_NEW, line);
        list.SetNameProblem(row, NameProblem::None);
        ++row;
    }
    return row;
}
