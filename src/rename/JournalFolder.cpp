// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/JournalFolder.h"

#include "platform/CleanPath.h"
#include "platform/PathInfo.h"

#include <QDir>
#include <QRegularExpression>
#include <QTimeZone>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QRegularExpression& NamePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{8})-(\\d{6})-(\\d{6})\\.journal$"));
    return pattern;
}

} // namespace

QString JournalFolder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // Relative values are to be ignored: they would follow the working folder around. Only a
    // leading '/' makes a path absolute here; Qt would also take ":x" for a built-in resource.
    if (!base.startsWith(u'/'))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return AbsoluteCleanPath(base + QStringLiteral("/brevolium/journal"), QString());
}

QStringList ListJournals(const QString& folder) {
    const QDir dir(folder);
    QStringList paths;
    // Whatever kind of file carries a journal's name is listed: its reader refuses what is no
    // journal, so nothing the folder holds passes unseen.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (NamePattern().match(name).hasMatch())
            paths << dir.filePath(name);
    return paths;
}

QDateTime JournalTime(const QString& path) {
    const QRegularExpressionMatch match = NamePattern().match(path.mid(path.lastIndexOf(u'/') + 1));
    if (!match.hasMatch())
        return QDateTime();
    QDateTime time = QDateTime::fromString(match.captured(1) + match.captured(2),
                                           QStringLiteral("yyyyMMddHHmmss"));
    time.setTimeZone(QTimeZone::utc());
    return time.isValid() ? time.addMSecs(match.captured(3).toInt() / 1000) : QDateTime();
}

QString JournalFileName(const QDateTime& time, int microseconds) {
    return time.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-")) +
           QStringLiteral("%1.journal").arg(microseconds, 6, 10, QLatin1Char('0'));
}

QString PartialJournalName(const QDateTime& time, int microseconds) {
    return u'.' + JournalFileName(time, microseconds) + QStringLiteral(".part");
}

int RemoveOldJournals(const QString& folder, const QDateTime& now, int maxAgeDays, int keep) {
    const QDir dir(folder);
    static const QRegularExpression partialPattern(
        QStringLiteral("^\\.\\d{8}-\\d{6}-\\d{6}\\.journal\\.part$"));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (partialPattern.match(name).hasMatch() && !IsJournalInUse(dir.filePath(name)))
            unlink(EncodePath(dir.filePath(name)).constData());
    const QStringList paths = ListJournals(folder);
    const QDateTime oldest = now.addDays(-maxAgeDays);
    int removed = 0;
    for (qsizetype at = 0; at < paths.size(); ++at) {
        const bool beyondKept = paths.size() - at > keep;
        const QDateTime time = JournalTime(paths[at]);
        if (!beyondKept && (!time.isValid() || time >= oldest))
            continue;
        if (IsJournalInUse(paths[at]))
            continue;
        if (unlink(EncodePath(paths[at]).constData()) == 0)
            ++removed;
    }
    return removed;
}

bool IsJournalInUse(const QString& path) {
    // Without blocking: a named pipe put in the folder must not hold the program up.
    const int fd = open(EncodePath(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool inUse = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return inUse;
}
