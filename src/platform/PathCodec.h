// SPDX-License-Identifier: GPL-3.0-or-later
// Turning file-system bytes into text and back without losing a byte, and showing such text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QUrl>

// Linux keeps a file name as bytes, mostly but not always UTF-8. Names are text inside the
// program, so every name or path read from or handed to the system passes through this pair:
//
// - Valid UTF-8 becomes the text it encodes.
// - Each byte that is not part of valid UTF-8 becomes the code point U+DC80 + byte (a lone
//   low surrogate, which valid UTF-8 never yields), so 0xFF becomes U+DCFF.
//
// EncodeFileName(DecodeFileName(bytes)) == bytes for every byte string. Texts accepted by
// EncodeFileName are exactly the texts DecodeFileName produces, so two paths are the same
// file-system path exactly when their texts are equal.

// The text for file-system bytes; never fails.
QString DecodeFileName(QByteArrayView bytes);

// The file-system bytes for a text. *ok (when given) is false, and the bytes are not to be used,
// when the text cannot name a file: it holds U+0000, a lone surrogate outside U+DC80-U+DCFF, or
// escaped bytes that together form valid UTF-8 (which DecodeFileName would never produce, as
// the bytes decode to other text).
QByteArray EncodeFileName(const QString& text, bool* ok = nullptr);
// The same into `bytes`, whose room is used again (a pass encodes two paths per move); returns
// what *ok would be.
bool EncodeFileNameInto(QStringView text, QByteArray& bytes);

// The local path of a file URL (as drag and drop delivers them), its percent-encoded bytes
// decoded like any name; QUrl::toLocalFile() would turn bytes that are not UTF-8 into U+FFFD.
QString LocalPathOfUrl(const QUrl& url);

// The form of a name or path for people to read: each escaped byte is shown as \xFF (two
// upper-case hex digits), any other lone surrogate as \uD800; everything else unchanged.
// Returns the text itself when there is nothing to show differently.
QString DisplayFileName(const QString& text);

// True when the text holds a code point DisplayFileName shows differently (an escaped byte or
// another lone surrogate).
bool HasEscapes(const QString& text);
