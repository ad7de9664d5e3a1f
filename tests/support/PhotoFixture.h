// SPDX-License-Identifier: GPL-3.0-or-later
// Photos for tests: a small generated JPEG, with or without an EXIF time it was taken.
#pragma once

#include <QByteArray>
#include <QString>

// Writes an 8x8 JPEG to `path`, its folders made as needed; with `takenAt` ("YYYY:MM:DD HH:MM:SS")
// its EXIF block holds that DateTimeOriginal. False when the file could not be written.
bool WriteTestPhoto(const QString& path, const char* takenAt = nullptr);

// Sets the file's modification time to `unixSeconds` without following links.
bool SetModificationTime(const QString& path, qint64 unixSeconds);

// The TZ variable set for the life of the object, restored after; local times in tests do
// not depend on the machine's zone.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    QByteArray m_saved;
    bool m_wasSet = false;
};
