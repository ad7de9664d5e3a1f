// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ListFileRead.h"

#include "platform/PathInfo.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ListBytes Failure(ListReadError error, int errnum = 0) {
    ListBytes result;
    result.error = error;
    result.errnum = errnum;
    return result;
}

// Reads to the end of fd, refusing once more than the limit has arrived. `expected` sizes
// the buffer for a regular file, whose length is known.
ListBytes ReadToEnd(int fd, qint64 expected) {
    ListBytes result;
    QByteArray& bytes = result.bytes;
    bytes.reserve(static_cast<qsizetype>(expected + 1));
    constexpr qsizetype kChunk = qsizetype{1} << 16;
    for (;;) {
        const qsizetype used = bytes.size();
        bytes.resize(used + kChunk);
        const ssize_t got = read(fd, bytes.data() + used, static_cast<size_t>(kChunk));
        if (got < 0) {
            bytes.resize(used);
            if (errno == EINTR)
                continue;
            return Failure(ListReadError::Read, errno);
        }
        bytes.resize(used + got);
        if (got == 0)
            return result;
        if (bytes.size() > kListSizeLimit)
            return Failure(ListReadError::TooLarge);
    }
}

} // namespace

ListBytes ReadListFileBytes(const QString& path) {
    bool ok = false;
    const QByteArray encoded = EncodePath(path, &ok);
    if (!ok)
        return Failure(ListReadError::Open, EINVAL);
    // O_NONBLOCK: opening a named pipe for reading waits for a writer otherwise. The kind is
    // judged on the opened descriptor, so the file cannot change between check and read.
    const int fd = open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Failure(ListReadError::Open, errno);
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        const int errnum = errno;
        close(fd);
        return Failure(ListReadError::Open, errnum);
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return Failure(ListReadError::NotRegular);
    }
    if (st.st_size > kListSizeLimit) {
        close(fd);
        return Failure(ListReadError::TooLarge);
    }
    ListBytes result = ReadToEnd(fd, st.st_size);
    close(fd);
    return result;
}

ListBytes ReadStandardInputBytes() {
    struct stat st {};
    const qint64 expected = fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode)
                                ? std::min<qint64>(st.st_size, kListSizeLimit)
                                : 0;
    return ReadToEnd(STDIN_FILENO, expected);
}
