// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PhotoTime.h"

#include "platform/PathInfo.h"

#include <exiv2/exiv2.hpp>
#include <sys/stat.h>

namespace {

// exiv2 writes its warnings about odd files to standard error; the fallback to the
// modification time is the program's answer to those files.
void SilenceLibraryWarnings() {
    static const bool silenced = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
#ifdef EXV_ENABLE_BMFF
        Exiv2::enableBMFF(true); // HEIF and CR3 are read only when asked for
#endif
        return true;
    }();
    (void)silenced;
}

bool IsRegularFile(const QByteArray& path) {
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

int ReadDigits(const QString& text, qsizetype at, qsizetype count, bool& ok) {
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            ok = false;
            return 0;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

QDateTime ParseExifDateTime(const QString& text) {
    // "YYYY:MM:DD HH:MM:SS"; some writers end it with a NUL or blanks.
    if (text.size() < 19 || text[4] != u':' || text[7] != u':' || text[10] != u' ' ||
        text[13] != u':' || text[16] != u':')
        return QDateTime();
    bool ok = true;
    const QDate date(ReadDigits(text, 0, 4, ok), ReadDigits(text, 5, 2, ok),
                     ReadDigits(text, 8, 2, ok));
    const QTime time(ReadDigits(text, 11, 2, ok), ReadDigits(text, 14, 2, ok),
                     ReadDigits(text, 17, 2, ok));
    if (!ok || !date.isValid() || !time.isValid())
        return QDateTime();
    QDateTime local(date, time, Qt::LocalTime);
    // A time the local clock skipped (the hour a summer time begins) keeps the camera's
    // reading rather than the shifted one.
    if (!local.isValid() || local.date() != date || local.time() != time)
        local = QDateTime(date, time, Qt::UTC);
    return local;
}

QDateTime ReadPhotoTakenTime(const QString& path) {
    bool ok = false;
    const QByteArray bytes = EncodePath(path, &ok);
    if (!ok || !IsRegularFile(bytes))
        return QDateTime();
    SilenceLibraryWarnings();
    try {
        auto image = Exiv2::ImageFactory::open(bytes.toStdString());
        if (!image.get())
            return QDateTime();
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        const auto tag = exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
        if (tag == exif.end())
            return QDateTime();
        return ParseExifDateTime(QString::fromStdString(tag->toString()));
    } catch (const std::exception&) {
        // Not an image exiv2 knows, or a damaged one: the caller falls back.
        return QDateTime();
    }
}
