// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a proposed name into its subfolder prefix, stem and extension.
#pragma once

#include <QString>
#include <QStringBuilder>
#include <QStringView>

// A proposed name may hold '/' to send the entry into a subfolder. Stem and extension belong
// to the last component only: splitting the whole text would drop the subfolder, or take a
// dot in it for the start of the extension. A folder entry (isDirectory 1) has no extension.
// Leading dots belong to the stem (they make the entry hidden): ".bashrc" is all stem, and
// ".config.json" is the stem ".config" with the extension ".json".
struct ProposedNameParts {
    QString folderPrefix; // up to and including the last '/', or empty
    QString stem;
    QString extension; // from the last dot of the last component, dot included, or empty

    // One allocation for the joined text: a pass joins a name for every row.
    QString Join() const { return folderPrefix % stem % extension; }
};

ProposedNameParts SplitProposedName(const QString& name, int isDirectory);
// The same from a view: each part a text of its own.
ProposedNameParts SplitProposedName(QStringView name, int isDirectory);

// The same three parts as views into `name`, for passes that build a name without copies.
struct ProposedNameSpans {
    QStringView folderPrefix;
    QStringView stem;
    QStringView extension;
};

ProposedNameSpans FindProposedNameSpans(QStringView name, int isDirectory);
