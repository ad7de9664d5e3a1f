// SPDX-License-Identifier: GPL-3.0-or-later
// What the window keeps between runs: its place and size, the list's columns, the last sort
// and the recent values of each parameter dialog, in an INI file under the user's config folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

class QSettings;

class WindowSettings {
public:
    static constexpr int kColumns = 7;
    // Recent values kept per field, the latest first.
    static constexpr int kHistoryLength = 10;

    // $XDG_CONFIG_HOME/brevolium/brevolium.ini (~/.config when the variable is unset), read
    // again each time, so that a test can point it elsewhere.
    static QString DefaultPath();

    // Reads the file; a file that is not valid settings is set aside as "<file>.damaged" and
    // every value starts at its default. Values out of range read as their defaults one by one.
    explicit WindowSettings(const QString& path = DefaultPath());
    ~WindowSettings();
    WindowSettings(const WindowSettings&) = delete;
    WindowSettings& operator=(const WindowSettings&) = delete;

    // The key of a command's dialog: its id, which stays while its texts may change.
    static QString CommandDialogKey(int commandId) {
        return QStringLiteral("command-%1").arg(commandId);
    }

    // True when the file was there but could not be read as settings.
    bool WasDamaged() const { return m_damaged; }
    QString Path() const { return m_path; }

    // QWidget::saveGeometry's bytes; empty when none were kept.
    QByteArray Geometry() const;
    void SetGeometry(const QByteArray& geometry);

    // Column widths in pixels as last shown (a hidden column's as it was before it was hidden);
    // -1 where nothing valid was kept.
    std::array<int, kColumns> ColumnWidths() const;
    void SetColumnWidths(const std::array<int, kColumns>& widths);
    // Which optional columns are shown (the window's column bits); 0 when none was kept.
    std::uint32_t ColumnBits() const;
    void SetColumnBits(std::uint32_t bits);

    // Whether expanded folders give hidden files too (보기 > "숨김 파일 포함"); true when
    // nothing valid was kept.
    bool IncludeHidden() const;
    void SetIncludeHidden(bool include);

    // The last sort: the column and the direction (+1, -1); false when none was kept.
    bool LastSort(int& column, int& direction) const;
    void SetLastSort(int column, int direction);

    // A dialog's recent values of one field (1 or 2), the latest first, and the choice it
    // was last closed with with OK (-1 when none was kept). `dialog` is a plain ASCII key.
    QStringList History(const QString& dialog, int field) const;
    int LastChoice(const QString& dialog) const;
    // Puts `value` first in the field's history (an empty value is not kept).
    void Remember(const QString& dialog, int field, const QString& value);
    void SetLastChoice(const QString& dialog, int choice);

    // Writes what changed to the file; false when it could not be written.
    bool Save();

private:
    QString m_path;
    std::unique_ptr<QSettings> m_settings;
    bool m_damaged = false;
};
