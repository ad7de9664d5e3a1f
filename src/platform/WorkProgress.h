// SPDX-License-Identifier: GPL-3.0-or-later
// Progress of long work, reported to whoever started it; the core never holds a widget.
#pragma once

#include <QtGlobal>
#include <functional>

struct WorkProgress {
    // Called now and then with the units done and the total (0 while the total is unknown).
    // Returning false asks the work to stop as soon as it safely can.
    std::function<bool(qint64 done, qint64 total)> report;

    // True to go on; work without a callback always goes on.
    bool Report(qint64 done, qint64 total) const { return !report || report(done, total); }
};
