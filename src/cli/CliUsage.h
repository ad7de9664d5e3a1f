// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli's usage texts: the whole help, the short usage and the pointer to the help.
#pragma once

#include <QString>

// The terminal width the usage is laid out for.
constexpr int kUsageColumns = 80;

// The help of --help: what the program does, its options in groups, its escapes and exit
// status; no line wider than kUsageColumns. Ends with a line break.
QString CliUsageText();

// The first line of the help and one line on how to learn more, for a run without arguments.
QString CliShortUsageText();

// The line that follows a usage error, pointing to --help.
QString CliHelpHintText();
