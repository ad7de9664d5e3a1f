// SPDX-License-Identifier: GPL-3.0-or-later
// Reading brevolium-cli's arguments into the steps it runs in order.
#pragma once

#include "gather/PathGatherer.h"

#include <QString>
#include <QStringList>
#include <vector>

enum class CliStepKind {
    AddPaths,        // one batch of paths, like one drop on the window
    SetFolderAnswer, // the answer to the folder question from here on
    SkipHidden,      // from here on, expanded folders leave out names beginning with '.'
    ReplaceText,     // values: from and to; choice: which occurrences (ReplaceScope)
    AddPrefix,
    AddSuffix,
    SetName, // values: the row number as typed, the new name
    DeleteName,
    DeletePosition, // values: start and end as typed; choice: the mode
    DeleteEnclosed,
    DigitsOnly,
    PadDigits,  // values: the width as typed; choice: which number
    AddNumbers, // values: the width, the start value and the step as typed (the step "1" when
                // left out); choice: the placement
    DeleteExtension,
    AddExtension,
    ChangeExtension,
    PrefixFolderName,
    SuffixFolderName,
    UnifyTargetFolder, // values: the folder, absolute and clean
    ResetNames,
    ApplyRenames,
    SortRows,    // values: the order's name, one of SortOrders()
    ImportPaths, // values: the text file of paths
    ImportNames, // values: the text file of names
    SaveNames,   // values: the text file to write
    SavePaths,
    ReplaceRegex,   // values: pattern and replacement; choice: stem or whole name
    ChangeCase,     // choice: the case mode
    DecodeNames,    // values: the encoding's name
    InsertDate,     // values: the format; choice: which time and where, in the dialog's order
    EditNames,      // the proposed names edited in the user's text editor
    FixConflicts,   // numbered names for rows whose targets are taken
    NormalizeNames, // choice: the form (NormalForm)
    AsciiNames,     // values: none for "_", or the replacement (choice 1)
};

struct CliStep {
    CliStepKind kind = CliStepKind::AddPaths;
    QStringList values; // absolute paths for AddPaths, otherwise the option's values as typed
    FolderAnswer folders = FOLDER_ITSELF; // SetFolderAnswer only
    int choice = 0; // the dialog's choice index named by an option's last word
    // List steps: the list is read from standard input ("-" as the file), and both kinds are
    // NUL-separated with --null.
    bool standardInput = false;
    bool nulSeparated = false;
};

// What a run does: steps on a list, or one of the journal commands, which stand alone.
enum class CliMode {
    Steps,
    Undo,     // --undo [FILE]: undo the latest pass, or the pass of the journal FILE
    Journals, // --journals: list the journals
};

// What the list printed at the end holds for each row.
enum class CliPrint {
    Rows,    // path, target (and after --apply, what the pass did)
    Paths,   // the path the row has now
    Targets, // the target path
};

// When the list printed at the end is coloured.
enum class CliColor {
    Auto, // on a terminal whose TERM is not "dumb", unless NO_COLOR is set to something
    Always,
    Never,
};

struct CliCommandLine {
    std::vector<CliStep> steps;
    CliMode mode = CliMode::Steps;
    QString undoFile;                // --undo FILE, absolute and clean; empty for the latest pass
    bool noJournal = false;          // --no-journal: passes run without a journal
    bool help = false;               // -h, --help: print the usage and run nothing
    bool version = false;            // -V, --version: print the version and run nothing
    bool nulSeparated = false;       // -0/--null: the list printed, read and saved NUL-separated
    bool makeFolders = false;        // --make-folders: a pass makes missing target folders
    CliPrint print = CliPrint::Rows; // --print: the last one given holds
    CliColor color = CliColor::Auto; // --color: the last one given holds
    QString error; // one-line reason of a usage error; empty when the arguments were read

    bool IsUsable() const { return error.isEmpty(); }
};

// Reads the arguments after the program's name. An option takes the arguments that follow it
// as its values whatever they look like, so a value may begin with '-'; a long option may
// carry its first value as --option=value. After "--" every
// argument is a path. Relative paths are taken from `base`, the working folder.
CliCommandLine ReadCliArguments(const QStringList& arguments, const QString& base);

// The path absolute and clean, without a trailing '/' (the root stays "/"); every character
// is the path's own (AbsoluteCleanPath). Empty for a relative path when base is empty.
QString MakeCleanPath(const QString& path, const QString& base);
