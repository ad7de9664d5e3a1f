// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PhotoFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <ctime>
#include <exiv2/exiv2.hpp>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// tzset makes the C library read TZ again, so localtime and mktime in this process follow the
// value just set rather than the zone loaded earlier.
void ApplyTimeZone() {
    tzset();
}

} // namespace

bool WriteTestPhoto(const QString& path, const char* takenAt) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "JPEG"))
        return false;
    // With no taken time the plain JPEG is the whole result and no EXIF block is added.
    if (!takenAt)
        return true;
    // Exiv2 reports failures by throwing, so any exception from opening, reading or writing
    // returns false, even though the JPEG itself is already on disk.
    try {
        auto photo = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        photo->readMetadata();
        Exiv2::ExifData exif = photo->exifData();
        exif["Exif.Photo.DateTimeOriginal"] = std::string(takenAt);
        photo->setExifData(exif);
        photo->writeMetadata();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool SetModificationTime(const QString& path, qint64 unixSeconds) {
    const struct timespec times[2] = {{static_cast<time_t>(unixSeconds), 0},
                                      {static_cast<time_t>(unixSeconds), 0}};
    // Access and modification times both get the same whole second; with AT_SYMLINK_NOFOLLOW a
    // link's own times change, not its target's.
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) ==
           0;
}

// Whether TZ existed is kept apart from its value, so the destructor can tell an empty TZ from an
// unset one.
ScopedTimeZone::ScopedTimeZone(const char* zone)
    : m_saved(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zone);
    ApplyTimeZone();
}

ScopedTimeZone::~ScopedTimeZone() {
    if (m_wasSet)
        qputenv("TZ", m_saved);
    else
        qunsetenv("TZ");
    ApplyTimeZone();
}
