// SPDX-License-Identifier: GPL-3.0-or-later
// The generated tree the folder benchmarks gather: 100 files per folder, folders nested two
// deep, names in mixed case.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <unistd.h>

inline bool MakeBenchTree(const QString& root, int count) {
    for (int i = 0; i < count; ++i) {
        const QString folder =
            QStringLiteral("%1/Set%2/part%3").arg(root).arg(i / 10000).arg(i / 100 % 100);
        if (i % 100 == 0 && !QDir().mkpath(folder))
            return false;
        const QString name = QStringLiteral("%1/%2_%3.jpg")
                                 .arg(folder, i % 2 ? QStringLiteral("IMG") : QStringLiteral("img"))
                                 .arg(i);
        const int fd = open(QFile::encodeName(name).constData(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0)
            return false;
        close(fd);
    }
    return true;
}
