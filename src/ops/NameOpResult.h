// SPDX-License-Identifier: GPL-3.0-or-later
// What a whole-list name operation reports back to the window or the command-line tool.
#pragma once

#include <QString>

// A refused parameter carries the operation's own message and leaves every row as it was.
// An accepted one (message empty) may still have ended quietly without touching a row.
struct NameOpResult {
    QString message;     // the text to show the user; empty when accepted
    int changed = 0;     // proposed names that came out different
    int problemRows = 0; // rows the operation could not edit, marked with their NameProblem

    bool IsRefused() const { return !message.isEmpty(); }
};
