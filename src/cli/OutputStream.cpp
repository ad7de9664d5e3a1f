// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OutputStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

void OutputStream::Append(QByteArrayView bytes) {
    const char* data = bytes.data();
    auto left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        // Flushes only when no room is left, so a view larger than the buffer goes out in pieces:
        // 100 KiB appended to an empty 64 KiB buffer fills it, flushes it, then copies the last 36
        // KiB.
        if (m_used == m_buffer.size())
            Flush();
        const size_t piece = std::min(left, m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, data, piece);
        m_used += piece;
        data += piece;
        left -= piece;
    }
}

void OutputStream::Flush() {
    const char* data = m_buffer.data();
    size_t left = m_used;
    // Emptied before writing: after a failed write the rest of the buffer is dropped, and each
    // later Flush only discards what was appended.
    m_used = 0;
    while (left > 0 && !m_failed) {
        const ssize_t written = write(m_fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            m_failed = true;
            break;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}
