// SPDX-License-Identifier: GPL-3.0-or-later
// Progress of long work on a terminal: one line on standard error, redrawn in place.
#pragma once

#include "platform/WorkProgress.h"

#include <QString>
#include <chrono>

// Shows how far a piece of work has come, for a person watching a terminal: nothing during
// its first half second (most runs end sooner), then one line redrawn in place at most ten
// times a second, cleared once the work ends. Nothing at all when the descriptor is no
// terminal, so a script's standard error holds messages only.
class TerminalProgress {
public:
    explicit TerminalProgress(int fd);
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;
    ~TerminalProgress() { End(); }

    // A callback for work that begins now. `label` says what is done; the callback shows it
    // with "n" while the total is unknown, else with "n / total". It never asks to stop.
    WorkProgress Begin(const QString& label);
    // Clears the line, if one is shown, before anything else is written.
    void End();

    bool IsShown() const { return m_enabled; }

private:
    bool Report(qint64 done, qint64 total);
    void Write(const QByteArray& bytes);

    int m_fd;
    bool m_enabled;
    bool m_drawn = false; // a line stands on the terminal
    QString m_label;
    std::chrono::milliseconds m_firstDraw; // work that ends sooner shows nothing
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastDraw;
};
