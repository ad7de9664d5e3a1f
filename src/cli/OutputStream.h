// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes for a file descriptor gathered in one buffer and written in large pieces.
#pragma once

#include <QByteArrayView>
#include <array>
#include <cstddef>

// A million-row list is written as it is made: the buffer goes out with write(2) whenever it
// fills, so the whole listing never sits in memory and no line is written on its own.
class OutputStream {
public:
    explicit OutputStream(int fd) : m_fd(fd) {}
    ~OutputStream() { Flush(); }
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    void Append(QByteArrayView bytes);
    void Append(char byte) {
        if (m_used == m_buffer.size())
            Flush();
        m_buffer[m_used++] = byte;
    }
    // Room for `count` more bytes written straight into the buffer (count at most the
    // buffer's size); Commit(count) then says how many were written.
    char* Reserve(size_t count) {
        if (m_buffer.size() - m_used < count)
            Flush();
        return m_buffer.data() + m_used;
    }
    void Commit(size_t count) { m_used += count; }

    // Writes what the buffer holds. Once a write fails nothing more is written.
    void Flush();
    // True when some bytes could not be written (a full disk, a closed pipe).
    bool Failed() const { return m_failed; }

    static constexpr size_t kBufferSize = 64 * 1024;

private:
    int m_fd;
    std::array<char, kBufferSize> m_buffer;
    size_t m_used = 0;
    bool m_failed = false;
};
