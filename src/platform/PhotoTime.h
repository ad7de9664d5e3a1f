// SPDX-License-Identifier: GPL-3.0-or-later
// Reading when a photo was taken from the EXIF block of an image or camera raw file.
#pragma once

#include <QDateTime>
#include <QString>

// The EXIF DateTimeOriginal of the file at `path` (JPEG, TIFF, HEIF, camera raw and the other
// formats exiv2 reads), as the camera's clock showed it, in local time. An invalid QDateTime
// when the path is no regular file (a folder, a pipe, a device: opening those could block or
// read forever), cannot be read, or holds no such tag or only a blank or broken one. A
// symbolic link is read through to the file it points to.
QDateTime ReadPhotoTakenTime(const QString& path);

// The EXIF text "YYYY:MM:DD HH:MM:SS" as a local time; invalid for anything else, a blank
// "    :  :     :  :  " and the all-zero "0000:00:00 00:00:00" among them.
QDateTime ParseExifDateTime(const QString& text);
