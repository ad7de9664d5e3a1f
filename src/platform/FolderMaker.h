// SPDX-License-Identifier: GPL-3.0-or-later
// Making the new folders of a pass, each inside the folder opened before it, never through a
// symbolic link.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct FolderMade {
    bool ok = false;          // the folder is there, a folder, and reached without a link
    bool ours = false;        // this call made it (false: it was there already)
    int error = 0;            // errno of the failed step
    QString reason;           // the failed step and its error
    std::uint64_t device = 0; // identity of the folder when ok
    std::uint64_t inode = 0;
    std::int64_t birth = 0; // nanoseconds since 1970; 0 where the file system keeps none
};

// Makes folders one after another, parents before their children (each parent given before
// the folders inside it, as a walk of a tree gives them). A folder whose parent this maker
// made or opened is made in that open parent; any other parent is opened by its path, which
// then exists. Nothing is ever replaced: a folder already there is taken as it is and said to
// be someone else's, anything else there fails.
class FolderMaker {
public:
    FolderMaker() = default;
    ~FolderMaker();
    FolderMaker(const FolderMaker&) = delete;
    FolderMaker& operator=(const FolderMaker&) = delete;

    // Makes path (mode 0777 less the umask). path has no trailing '/'.
    FolderMade Make(const QString& path);

private:
    struct OpenFolder {
        QString path;
        int fd = -1;
    };
    // The folders opened so far that hold the current one, outermost first.
    std::vector<OpenFolder> m_open;
};

// Compares two paths so that a folder comes right before everything inside it: '/' sorts before
// every other character.
bool FolderWalkLess(const QString& a, const QString& b);
