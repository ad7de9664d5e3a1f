// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the window's command line: the paths to open, as one drop, and its few options.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

struct WindowCommandLine {
    QStringList paths;    // absolute and clean, in the order given
    bool help = false;    // -h, --help
    bool version = false; // -V, --version
    QString error;        // one-line reason of a usage error; empty when the line was read
};

// Reads the arguments after the program's name. Everything after "--" is a path, even when it
// begins with '-'. Relative paths are taken from `base`.
WindowCommandLine ReadWindowArguments(const QStringList& arguments, const QDir& base);

// The usage in Korean and English, ending with a line break.
QString WindowUsageText();
