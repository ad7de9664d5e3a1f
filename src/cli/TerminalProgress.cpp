// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalProgress.h"

#include <QtGlobal>

#include <cerrno>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Work that ends sooner shows nothing, and a line redrawn more often only flickers.
constexpr auto kFirstDraw = std::chrono::milliseconds(500);
constexpr auto kRedraw = std::chrono::milliseconds(100);

// Back to the start of the line, and the line erased.
constexpr char kClearLine[] = "\r\033[K";

// BREVOLIUM_PROGRESS_AFTER_MS shortens the wait before the first drawing, so the tests see the
// progress of work that a fast machine finishes within half a second.
std::chrono::milliseconds FirstDrawDelay() {
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("BREVOLIUM_PROGRESS_AFTER_MS", &ok);
    return ok && wanted >= 0 ? std::chrono::milliseconds(wanted) : kFirstDraw;
}

} // namespace

TerminalProgress::TerminalProgress(int fd)
    : m_fd(fd), m_enabled(isatty(fd) == 1), m_firstDraw(FirstDrawDelay()) {}

WorkProgress TerminalProgress::Begin(const QString& label) {
    End();
    m_label = label;
    m_start = Clock::now();
    WorkProgress progress;
    if (m_enabled)
        progress.report = [this](qint64 done, qint64 total) { return Report(done, total); };
    return progress;
}

void TerminalProgress::End() {
    if (!m_drawn)
        return;
    Write(kClearLine);
    m_drawn = false;
}

bool TerminalProgress::Report(qint64 done, qint64 total) {
    const Clock::time_point now = Clock::now();
    if (now - m_start < m_firstDraw || (m_drawn && now - m_lastDraw < kRedraw))
        return true;
    m_lastDraw = now;
    QString count = QString::number(done);
    if (total > 0)
        count += QStringLiteral(" / ") + QString::number(total);
    Write(kClearLine + (m_label + u' ' + count).toUtf8());
    m_drawn = true;
    return true;
}

void TerminalProgress::Write(const QByteArray& bytes) {
    const char* data = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = write(m_fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        // A terminal that takes no more (closed, full) only loses the progress line.
        if (written <= 0)
            return;
        data += written;
        left -= static_cast<size_t>(written);
    }
}
