// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the window's command line: the paths to open, as one drop, and its few options.
#pragma once

#include <QString>
#include <QStringList>

struct WindowCommandLine {
    QStringList paths;    // absolute and clean, in the order given
    bool help = false;    // -h, --help
    bool version = false; // -V, --version
    QString error;        // one-line reason of a usage error; empty when the line was read
};

// Reads the arguments after the program's name. Everything after "--" is a path, even when it
// begins with '-'. Relative paths are taken from `base`, the working folder; with an empty base
// (a working folder that could not be read) a relative path is a usage error.
WindowCommandLine ReadWindowArguments(const QStringList& arguments, const QString& base);

// The usage in the user's language, ending with a line break.
QString WindowUsageText();
