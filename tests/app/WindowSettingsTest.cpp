// SPDX-License-Identifier: GPL-3.0-or-later
// What the window keeps between runs: written at close, read back by the next window, and a
// damaged file read as the defaults without harm.
#include "MainWindowFixture.h"

#include "app/CInputDlg.h"
#include "app/FileListView.h"
#include "app/WindowSettings.h"
#include "ops/DialogCodes.h"

#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStringListModel>

namespace {

using Answer = ScriptedPrompt::InputAnswer;

// Adds the settings file's location, a restart that reuses the same config home, and a way to
// plant a file by hand.
class WindowSettingsTest : public MainWindowTest {
protected:
    QString SettingsFile() const {
        // The file sits in a "brevolium" folder under the config home; PathFollowsTheConfigHome
        // checks that WindowSettings agrees.
        return m_config.path() + QStringLiteral("/brevolium/brevolium.ini");
    }

    // Closes the window as the user does (or, with `close` false, ends it without saving) and
    // opens the next one on the same settings.
    void Restart(bool close = true) {
        if (close)
            m_dlg->OnCancel();
        m_dlg.reset();
        auto prompt = std::make_unique<ScriptedPrompt>();
        // A non-owning pointer is kept before ownership moves into the window, so tests can still
        // script answers.
        m_prompt = prompt.get();
        m_dlg = std::make_unique<CRenameDlg>(m_icons, std::move(prompt));
        m_dlg->show();
    }

    void WriteSettingsFile(const QByteArray& bytes) {
        // Creates the folder, which does not exist until a window has saved.
        QDir().mkpath(m_config.path() + QStringLiteral("/brevolium"));
        QFile file(SettingsFile());
        // A fatal assertion in a helper returns only from the helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(WindowSettingsTest, PathFollowsTheConfigHome) {
    EXPECT_EQ(WindowSettings::DefaultPath(), SettingsFile());
}

TEST_F(WindowSettingsTest, SizeColumnsSortAndDialogValuesComeBackAfterARestart) {
    AddThreeFiles();
    m_dlg->resize(700, 500);
    m_dlg->ListView()->setColumnWidth(COL_FOLDER, 333);
    ASSERT_TRUE(m_dlg->OnCommand(ID_SHOW_SIZE));
    m_dlg->ListView()->setColumnWidth(COL_SIZE, 99);
    m_dlg->SortByColumn(COL_SIZE);
    // The second sort on the same column flips the order to descending.
    m_dlg->SortByColumn(COL_SIZE); // descending
    // One answer per command below, with each answer's two strings as the typed text of the two
    // fields.
    m_prompt->inputAnswers = {Answer{IDOK, QStringLiteral("a"), QStringLiteral("b"), 0},
                              Answer{IDOK, QStringLiteral("c"), QStringLiteral("d"), 0}};
    ASSERT_TRUE(m_dlg->OnCommand(ID_REPLACE_TEXT));
    ASSERT_TRUE(m_dlg->OnCommand(ID_REPLACE_TEXT));
    m_prompt->inputAnswers = {Answer{IDOK, QString(), QString(), 2}};
    ASSERT_TRUE(m_dlg->OnCommand(ID_CHANGE_CASE));

    // Saves through OnCancel, then builds a new window that reads the file.
    Restart();
    EXPECT_TRUE(QFile::exists(SettingsFile()));
    EXPECT_EQ(m_dlg->size(), QSize(700, 500));
    EXPECT_EQ(m_dlg->ListView()->columnWidth(COL_FOLDER), 333);
    EXPECT_TRUE(IsBitSet(m_dlg->ColumnBits(), COL_SIZE));
    EXPECT_FALSE(m_dlg->ListView()->isColumnHidden(COL_SIZE));
    EXPECT_EQ(m_dlg->ListView()->columnWidth(COL_SIZE), 99);
    // The path column stays hidden, so only the column that was shown comes back shown.
    EXPECT_TRUE(m_dlg->ListView()->isColumnHidden(COL_PATH));

    // The fields offer what was typed, the latest first; the choices open where they were left,
    // the sort dialog at the order the header sorted by.
    AddThreeFiles();
    QStringList history1;
    QStringList history2;
    int choiceAtOpen = -1;
    // Runs each time a dialog opens; Prepare is called first so the fields and their completers
    // can be found and read.
    m_prompt->onInputDialog = [&](CInputDlg& dialog) {
        dialog.Prepare();
        history1 =
            static_cast<QStringListModel*>(
                dialog.findChild<QLineEdit*>(QStringLiteral("edit1004"))->completer()->model())
                ->stringList();
        history2 =
            static_cast<QStringListModel*>(
                dialog.findChild<QLineEdit*>(QStringLiteral("edit1005"))->completer()->model())
                ->stringList();
        choiceAtOpen = dialog.CurrentValues().choice;
    };
    ASSERT_TRUE(m_dlg->OnCommand(ID_REPLACE_TEXT));
    // "c" was typed after "a", so it comes first.
    EXPECT_EQ(history1, (QStringList{QStringLiteral("c"), QStringLiteral("a")}));
    EXPECT_EQ(history2, (QStringList{QStringLiteral("d"), QStringLiteral("b")}));
    ASSERT_TRUE(m_dlg->OnCommand(ID_CHANGE_CASE));
    EXPECT_EQ(choiceAtOpen, 2);
    ASSERT_TRUE(m_dlg->OnCommand(ID_SORT_LIST));
    // choiceAtOpen is overwritten at every opening, so each check reads the dialog just opened.
    EXPECT_EQ(choiceAtOpen, 5) << "파일 크기에 따라 내림차순";
}

TEST_F(WindowSettingsTest, DamagedFileGivesTheDefaultsAndIsKeptAside) {
    // The length given drops only the terminator; the embedded zero byte stays in the data.
    static const char noise[] = "\x00\xff\x13[\x01\x02garbage\nno equals sign here\n";
    const std::pair<const char*, QByteArray> damages[] = {
        {"binary noise", QByteArray(noise, sizeof(noise) - 1)},
        {"unclosed section", QByteArray("[window\ngeometry=@ByteArray(xyz)\n")},
    };
    for (const auto& [what, bytes] : damages) {
        WriteSettingsFile(bytes);
        // Constructing the settings reads the file planted just above.
        const WindowSettings settings;
        EXPECT_TRUE(settings.WasDamaged()) << what;
        EXPECT_TRUE(QFile::exists(SettingsFile() + QStringLiteral(".damaged"))) << what;
        EXPECT_TRUE(settings.Geometry().isEmpty()) << what;
        // The set-aside copy is removed so that the next case cannot pass on the previous one's
        // file.
        QFile::remove(SettingsFile() + QStringLiteral(".damaged"));
    }

    // Values that read but make no sense are each taken as their default; the window starts.
    WriteSettingsFile("[window]\ngeometry=@ByteArray(not a geometry)\n"
                      "[columns]\nwidths=-5 abc 99999999 40\nshown=255\n"
                      "[sort]\ncolumn=12\ndirection=0\n"
                      "[dialogs]\ncommand-32806\\choice=-7\n");
    // Without a close, the old window cannot overwrite the planted file before the new one reads
    // it.
    Restart(false);
    // None of the written widths is taken for these columns; each falls back to its start width.
    EXPECT_EQ(m_dlg->ListView()->columnWidth(COL_CURRENT), ColumnStartWidth(COL_CURRENT));
    EXPECT_EQ(m_dlg->ListView()->columnWidth(COL_NEW), ColumnStartWidth(COL_NEW));
    EXPECT_EQ(m_dlg->ListView()->columnWidth(COL_FOLDER), ColumnStartWidth(COL_FOLDER));
    // Only the optional columns can be hidden or shown, whatever the bits say.
    for (int column = COL_PATH; column <= COL_CREATED; ++column)
        EXPECT_FALSE(m_dlg->ListView()->isColumnHidden(column)) << column;
    // The same 560 floor the start-fit test asks for on a wide screen.
    EXPECT_GE(m_dlg->width(), 560);
    AddThreeFiles();
    int choiceAtOpen = -1;
    m_prompt->onInputDialog = [&](CInputDlg& dialog) {
        dialog.Prepare();
        choiceAtOpen = dialog.CurrentValues().choice;
    };
    ASSERT_TRUE(m_dlg->OnCommand(ID_CHANGE_CASE));
    // The stored choice is out of range, so the dialog opens at 0.
    EXPECT_EQ(choiceAtOpen, 0);
}

TEST_F(WindowSettingsTest, HistoryKeepsTheLatestTenWithoutRepeats) {
    WindowSettings settings;
    // Remembers "0" to "14" for field 1 of dialog "d".
    for (int i = 0; i < 15; ++i)
        settings.Remember(QStringLiteral("d"), 1, QString::number(i));
    // Repeating "12" moves it to the front rather than storing it twice.
    settings.Remember(QStringLiteral("d"), 1, QStringLiteral("12"));
    // The empty string leaves no entry; the expected list has none.
    settings.Remember(QStringLiteral("d"), 1, QString());
    ASSERT_TRUE(settings.Save());
    // A fresh object reads what Save wrote, proving the history survives on disk.
    const WindowSettings again;
    // Trace: after fifteen entries the newest ten are 14 down to 5; "12" moves to the front, so
    // the list stays at ten and "4" does not return.
    const QStringList expected{QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("13"),
                               QStringLiteral("11"), QStringLiteral("10"), QStringLiteral("9"),
                               QStringLiteral("8"),  QStringLiteral("7"),  QStringLiteral("6"),
                               QStringLiteral("5")};
    EXPECT_EQ(again.History(QStringLiteral("d"), 1), expected);
    // Field 2 of the same dialog keeps a history of its own, here empty.
    EXPECT_TRUE(again.History(QStringLiteral("d"), 2).isEmpty());
}

} // namespace
