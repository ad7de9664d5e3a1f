// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowSettings.h"

#include "list/Columns.h"
#include "platform/PathCodec.h"

#include <QSettings>
#include <QStandardPaths>
#include <cstdio>

namespace {

// Wider than any screen: a kept width beyond it is damage, not a choice.
constexpr int kMaxColumnWidth = 20000;
// A field's value longer than this is not worth offering again.
constexpr int kMaxRememberedLength = 4096;
// A kept choice above this bound reads as no choice at all.
constexpr int kMaxChoice = 1000;

// QSettings in INI format puts the part before the '/' into a section, so this key is written as
// geometry under [window].
const QString kGeometry = QStringLiteral("window/geometry");
const QString kWidths = QStringLiteral("columns/widths");
const QString kShown = QStringLiteral("columns/shown");
const QString kSortColumn = QStringLiteral("sort/column");
const QString kIncludeHidden = QStringLiteral("gather/include-hidden");
const QString kSortDirection = QStringLiteral("sort/direction");

// For dialog "Replace" and field 2 the key is dialogs/Replace/field2.
QString FieldKey(const QString& dialog, int field) {
    return QStringLiteral("dialogs/%1/field%2").arg(dialog).arg(field);
}

QString ChoiceKey(const QString& dialog) {
    return QStringLiteral("dialogs/%1/choice").arg(dialog);
}

// An integer kept as text; false for anything else, so that a damaged value reads as none.
bool ReadInt(const QVariant& value, int& out) {
    bool ok = false;
    // Reading through text accepts a number stored either as an int or as a string; " 42 " reads
    // 42, while "4x" fails and leaves out untouched.
    const int number = value.toString().trimmed().toInt(&ok);
    if (ok)
        out = number;
    return ok;
}

} // namespace

QString WindowSettings::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/brevolium/brevolium.ini");
}

WindowSettings::WindowSettings(const QString& path) : m_path(path) {
    {
        // The probe is closed before the rename, so that nothing it holds can be written back over
        // the file.
        QSettings probe(path, QSettings::IniFormat);
        probe.allKeys(); // the file is read at the first question
        // Only a parse failure counts as damage; a missing file reads without error and simply
        // holds no keys.
        m_damaged = probe.status() == QSettings::FormatError;
    }
    // QSettings would write its partial reading of a damaged file back over it: the user's
    // file is kept beside the new one instead, and this run starts from the defaults.
    if (m_damaged) {
        const QByteArray from = EncodeFileName(path);
        const QByteArray to = EncodeFileName(path + QStringLiteral(".damaged"));
        // When the rename fails, m_settings stays null: each getter then returns its default, and
        // each setter and Save does nothing.
        if (std::rename(from.constData(), to.constData()) != 0)
            return; // nothing is read from it, and nothing written over it
    }
    // After a rename the path no longer exists, so the settings start empty.
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

WindowSettings::~WindowSettings() = default;

QByteArray WindowSettings::Geometry() const {
    if (!m_settings)
        return {};
    const QVariant value = m_settings->value(kGeometry);
    // A value of any other type reads as none, and the caller keeps its own geometry.
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

void WindowSettings::SetGeometry(const QByteArray& geometry) {
    if (m_settings)
        m_settings->setValue(kGeometry, geometry);
}

std::array<int, WindowSettings::kColumns> WindowSettings::ColumnWidths() const {
    std::array<int, kColumns> widths;
    // -1 marks a column that has no kept width.
    widths.fill(-1);
    if (!m_settings)
        return widths;
    // Widths are stored as numbers separated by spaces. "120 x 80" gives 120, -1 and 80, and -1
    // for every column after them; extra numbers beyond the column count are ignored.
    const QStringList kept = m_settings->value(kWidths).toString().split(u' ');
    for (int column = 0; column < kColumns && column < kept.size(); ++column) {
        int width = 0;
        if (ReadInt(kept[column], width) && width >= 0 && width <= kMaxColumnWidth)
            widths[size_t(column)] = width;
    }
    return widths;
}

void WindowSettings::SetColumnWidths(const std::array<int, kColumns>& widths) {
    if (!m_settings)
        return;
    QStringList texts;
    for (const int width : widths)
        texts << QString::number(width);
    m_settings->setValue(kWidths, texts.join(u' '));
}

std::uint32_t WindowSettings::ColumnBits() const {
    int bits = 0;
    if (!m_settings || !ReadInt(m_settings->value(kShown), bits))
        return 0;
    // Only the optional columns can be shown or hidden.
    std::uint32_t mask = 0;
    // Bits outside the optional range are cleared; if the optional columns were 3 to 5, the mask
    // would be 0x38. A missing or unreadable value reads as 0.
    for (int column = kFirstOptionalColumn; column <= kLastOptionalColumn; ++column)
        mask |= 1u << column;
    return std::uint32_t(bits) & mask;
}

void WindowSettings::SetColumnBits(std::uint32_t bits) {
    if (m_settings)
        m_settings->setValue(kShown, QString::number(bits));
}

bool WindowSettings::IncludeHidden() const {
    int kept = 1;
    if (!m_settings || !ReadInt(m_settings->value(kIncludeHidden), kept))
        return true;
    // A missing or unreadable value counts as true, and any non-zero number also counts as true.
    return kept != 0;
}

void WindowSettings::SetIncludeHidden(bool include) {
    if (m_settings)
        m_settings->setValue(kIncludeHidden, QString::number(include ? 1 : 0));
}

bool WindowSettings::LastSort(int& column, int& direction) const {
    int keptColumn = 0;
    int keptDirection = 0;
    if (!m_settings || !ReadInt(m_settings->value(kSortColumn), keptColumn) ||
        !ReadInt(m_settings->value(kSortDirection), keptDirection))
        return false;
    // Both values must read and be in range, the direction exactly 1 or -1. Otherwise the result
    // is false and the outputs are left as they were.
    if (keptColumn < 0 || keptColumn >= kColumns || (keptDirection != 1 && keptDirection != -1))
        return false;
    column = keptColumn;
    direction = keptDirection;
    return true;
}

void WindowSettings::SetLastSort(int column, int direction) {
    if (!m_settings)
        return;
    m_settings->setValue(kSortColumn, QString::number(column));
    m_settings->setValue(kSortDirection, QString::number(direction));
}

QStringList WindowSettings::History(const QString& dialog, int field) const {
    QStringList history;
    if (!m_settings)
        return history;
    // Values are taken in stored order. Empty, over-long and repeated ones are dropped, and at
    // most kHistoryLength are kept.
    for (const QString& value : m_settings->value(FieldKey(dialog, field)).toStringList()) {
        if (history.size() == kHistoryLength)
            break;
        if (!value.isEmpty() && value.size() <= kMaxRememberedLength && !history.contains(value))
            history << value;
    }
    return history;
}

int WindowSettings::LastChoice(const QString& dialog) const {
    int choice = -1;
    if (!m_settings || !ReadInt(m_settings->value(ChoiceKey(dialog)), choice) || choice < 0 ||
        choice > kMaxChoice)
        return -1;
    return choice;
}

void WindowSettings::Remember(const QString& dialog, int field, const QString& value) {
    if (!m_settings || value.isEmpty() || value.size() > kMaxRememberedLength)
        return;
    // The list is rebuilt from the cleaned history, so a damaged stored list is repaired at the
    // next write. Remembering a in [b, a, c] gives [a, b, c].
    QStringList history = History(dialog, field);
    history.removeAll(value);
    history.prepend(value);
    while (history.size() > kHistoryLength)
        history.removeLast();
    m_settings->setValue(FieldKey(dialog, field), history);
}

void WindowSettings::SetLastChoice(const QString& dialog, int choice) {
    // A negative choice is not stored, so the choice kept before it stays.
    if (m_settings && choice >= 0)
        m_settings->setValue(ChoiceKey(dialog), QString::number(choice));
}

bool WindowSettings::Save() {
    if (!m_settings)
        return false;
    // sync writes pending changes to the file; its status tells whether writing failed.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
