// SPDX-License-Identifier: GPL-3.0-or-later
/* The least a prefixing pass can do, as the yardstick for brevolium-cli --prefix P --apply:
 * readdir per folder, statx each entry, renameat2(RENAME_NOREPLACE) each file to P + name.
 * Usage: raw_rename_loop DIR PREFIX. Prints how many files it renamed. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static long renamed, failed;

static void RenameInFolder(int parent, const char* folder, const char* prefix) {
    int fd = openat(parent, folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* dir = fd < 0 ? NULL : fdopendir(fd);
    if (!dir) {
        perror(folder);
        ++failed;
        return;
    }
    /* Every name is read before anything moves, so a renamed file is not listed again. */
    char** names = NULL;
    size_t count = 0, capacity = 0;
    for (struct dirent* ent; (ent = readdir(dir));) {
        if (!strcmp(ent->d_name, ".") || !strcmp(ent->d_name, ".."))
            continue;
        if (count == capacity) {
            capacity = capacity ? capacity * 2 : 64;
            names = realloc(names, capacity * sizeof *names);
        }
        names[count++] = strdup(ent->d_name);
    }
    char target[4096];
    for (size_t i = 0; i < count; ++i) {
        struct statx st;
        if (statx(fd, names[i], AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_SIZE | STATX_MTIME, &st)) {
            ++failed;
        } else if (S_ISDIR(st.stx_mode)) {
            RenameInFolder(fd, names[i], prefix);
        } else {
            snprintf(target, sizeof target, "%s%s", prefix, names[i]);
            if (renameat2(fd, names[i], fd, target, RENAME_NOREPLACE))
                ++failed;
            else
                ++renamed;
        }
        free(names[i]);
    }
    free(names);
    closedir(dir);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: raw_rename_loop DIR PREFIX\n");
        return 2;
    }
    RenameInFolder(AT_FDCWD, argv[1], argv[2]);
    printf("renamed %ld, failed %ld\n", renamed, failed);
    return failed ? 1 : 0;
}
