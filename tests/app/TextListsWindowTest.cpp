// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "app/FileListView.h"
#include "ops/DialogCodes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

namespace {

// The scripted prompt, also keeping the filter and default suffix of every file dialog.
class FileDialogPrompt : public ScriptedPrompt {
public:
    QStringList filters;
    QStringList suffixes;
    QLabel* status = nullptr;
    // Filled by ShowMessage before it forwards, so each entry is the status text at the moment the
    // box opens, not after it closes; an empty string is recorded while status is still null.
    QStringList statusAtMessages; // the status line while each message box was up

    // The status is read before the base class answers, because the window may change its status
    // line as soon as the answer returns.
    int ShowMessage(const QString& text, const QString& caption, int style) override {
        statusAtMessages << (status ? status->text() : QString());
        return ScriptedPrompt::ShowMessage(text, caption, style);
    }

    // Records and then forwards, so the scripted answers still come from the base class queue in
    // the same order.
    QString AskOpenFile(const QString& title, const QString& filter) override {
        filters << filter;
        return ScriptedPrompt::AskOpenFile(title, filter);
    }
    // Save dialogs record both the filter and the default suffix; a cancelled save is still
    // recorded, because the call happens before the answer is known.
    QString AskSaveFile(const QString& title, const QString& filter,
                        const QString& defaultSuffix) override {
        filters << filter;
        suffixes << defaultSuffix;
        return ScriptedPrompt::AskSaveFile(title, filter, defaultSuffix);
    }
};

class TextListsWindowTest : public MainWindowTest {
protected:
    // The prompt is handed to the dialog by move, so m_files and m_prompt are raw pointers taken
    // before the move and stay valid only while m_dlg holds the prompt.
    TextListsWindowTest() {
        auto prompt = std::make_unique<FileDialogPrompt>();
        m_files = prompt.get();
        m_prompt = prompt.get();
        m_dlg = std::make_unique<CRenameDlg>(m_icons, std::move(prompt));
        // Set only after m_dlg exists, because the status label belongs to the dialog; messages
        // shown before this line record an empty status.
        m_files->status = m_dlg->StatusLine();
        m_dlg->show();
    }

    // Reads the COL_NEW text of every row from top to bottom, so it matches the order the text
    // lists are written in.
    QStringList NewNames() {
        QStringList names;
        for (int row = 0; row < List().RowCount(); ++row)
            names << List().Text(row, COL_NEW);
        return names;
    }

    // The full paths stored with each row, top to bottom, which shows both which paths were added
    // and their order.
    QStringList Paths() {
        QStringList paths;
        for (int row = 0; row < List().RowCount(); ++row)
            paths << List().ItemData(row)->path;
        return paths;
    }

    // A UTF-8 text file outside the listed folder "d".
    QString WriteList(const char* name, const QByteArray& content) {
        // Returns the full path WriteFile gives back, which the tests pass to the prompt as the
        // answer to an open-file dialog.
        return m_tree.WriteFile(QStringLiteral("lists/") + QString::fromUtf8(name), content);
    }

    // Builds the expected hex of a UTF-16LE file with the FF FE byte order mark: each QChar code
    // unit gives its low byte, then its high byte. For "a" the result is "fffe6100". Comparing hex
    // strings makes a mismatch readable in the test output.
    QString Utf16File(const QString& text) const {
        QByteArray bytes("\xFF\xFE");
        for (QChar unit : text) {
            bytes.append(static_cast<char>(unit.unicode() & 0xFF));
            bytes.append(static_cast<char>(unit.unicode() >> 8));
        }
        return QString::fromLatin1(bytes.toHex());
    }

    FileDialogPrompt* m_files = nullptr;
};

// Every load and save dialog in these tests is expected to offer this same filter.
const QString kFilter = QStringLiteral("Text Files(*.txt);;All Files(*)");

TEST_F(TextListsWindowTest, ClipboardGetsNamesOrPathsWithCrLfAfterEachRow) {
    AddThreeFiles();
    List().SetText(1, COL_NEW, QStringLiteral("new b.txt"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is filled first, so a copy command that changed nothing would leave "replaced"
    // and fail the next check.
    clipboard->setText(QStringLiteral("replaced"));
    EXPECT_TRUE(m_dlg->OnCommand(ID_COPY_NAMES));
    // Copying names uses the COL_NEW text, which is why row 1 shows the edited name. Every row,
    // the last one too, is followed by CRLF.
    EXPECT_EQ(clipboard->text(), QStringLiteral("a.txt\r\nnew b.txt\r\nc.txt\r\n"));
    EXPECT_TRUE(m_dlg->OnCommand(ID_COPY_PATHS));
    EXPECT_EQ(clipboard->text(), P("d/a.txt") + QStringLiteral("\r\n") + P("d/b.txt") +
                                     QStringLiteral("\r\n") + P("d/c.txt") +
                                     QStringLiteral("\r\n"));
    // Copying opens no dialog at all.
    EXPECT_TRUE(m_prompt->dialogTitles.isEmpty());
}

TEST_F(TextListsWindowTest, SavingAsksForAFileAndWritesTheList) {
    AddThreeFiles();
    List().SetText(0, COL_NEW, QStringLiteral("첫째.txt"));
    m_tree.MakeFolder(QStringLiteral("out"));
    // Three answers for three commands; the empty third answer stands for a cancelled dialog.
    m_prompt->saveFileAnswers = {P("out/names.txt"), P("out/paths.txt"), QString()};
    EXPECT_TRUE(m_dlg->OnCommand(ID_SAVE_NAMES));
    EXPECT_TRUE(m_dlg->OnCommand(ID_SAVE_PATHS));
    EXPECT_TRUE(m_dlg->OnCommand(ID_SAVE_NAMES)); // cancelled
    EXPECT_EQ(m_prompt->dialogTitles,
              (QStringList{QStringLiteral("파일명 저장"), QStringLiteral("경로명 저장"),
                           QStringLiteral("파일명 저장")}));
    EXPECT_EQ(m_files->filters, (QStringList{kFilter, kFilter, kFilter}));
    EXPECT_EQ(m_files->suffixes,
              (QStringList{QStringLiteral("txt"), QStringLiteral("txt"), QStringLiteral("txt")}));
    // The saved file holds the UTF-16LE bytes with a byte order mark, shown here through hex, so a
    // non-ASCII name round-trips byte for byte.
    EXPECT_EQ(QString::fromLatin1(m_tree.ReadFile(QStringLiteral("out/names.txt")).toHex()),
              Utf16File(QStringLiteral("첫째.txt\r\nb.txt\r\nc.txt\r\n")));
    EXPECT_EQ(QString::fromLatin1(m_tree.ReadFile(QStringLiteral("out/paths.txt")).toHex()),
              Utf16File(P("d/a.txt") + QStringLiteral("\r\n") + P("d/b.txt") +
                        QStringLiteral("\r\n") + P("d/c.txt") + QStringLiteral("\r\n")));
    // Seven entries prove the cancelled save wrote no file.
    EXPECT_EQ(m_tree.Snapshot().size(), 7u) << "d, its three files, out and its two files";
    EXPECT_TRUE(m_prompt->messages.empty());
}

TEST_F(TextListsWindowTest, AFileThatCannotBeWrittenIsReported) {
    AddThreeFiles();
    // The folder does not exist, so opening the file for writing must fail.
    const QString target = P("no-such-folder/names.txt");
    m_prompt->saveFileAnswers = {target};
    m_dlg->OnCommand(ID_SAVE_NAMES);
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    EXPECT_EQ(m_prompt->messages[0].text, QStringLiteral("파일을 저장하지 못했습니다: ") + target);
    EXPECT_EQ(m_prompt->messages[0].caption, m_dlg->Caption());
    // The failure is a single OK box with a warning icon, under the window's own caption.
    EXPECT_EQ(m_prompt->messages[0].style, MB_OK | MB_ICONWARNING);
}

TEST_F(TextListsWindowTest, APathListThatWouldReadBackAsOtherFilesIsNotSaved) {
    AddThreeFiles();
    // The added file's name ends in a space. Read back line by line, the trimmed line would name
    // d/a.txt instead, a different file.
    m_tree.WriteFile(QStringLiteral("d/a.txt "), "spaced");
    m_dlg->OnDropFiles({P("d/a.txt ")});
    ASSERT_EQ(List().RowCount(), 4);
    // The target already holds "old", so the check below shows a refused save leaves an existing
    // file untouched rather than emptied.
    const QString target = m_tree.WriteFile(QStringLiteral("paths.txt"), "old");
    m_prompt->saveFileAnswers = {target, P("names.txt")};

    m_dlg->OnCommand(ID_SAVE_PATHS);
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    // The message names the 1-based row number and ends with the offending path.
    EXPECT_TRUE(m_prompt->messages[0].text.startsWith(QStringLiteral("4행의 경로는")))
        << m_prompt->messages[0].text.toStdString();
    EXPECT_TRUE(m_prompt->messages[0].text.endsWith(P("d/a.txt ")));
    EXPECT_EQ(m_tree.ReadFile(QStringLiteral("paths.txt")), "old");

    // The row's name ends the same way and would land trimmed: not saved either.
    m_dlg->OnCommand(ID_SAVE_NAMES);
    ASSERT_EQ(m_prompt->messages.size(), 2u);
    EXPECT_TRUE(m_prompt->messages[1].text.startsWith(QStringLiteral("4행의 이름은")))
        << m_prompt->messages[1].text.toStdString();
    EXPECT_FALSE(m_tree.Exists(QStringLiteral("names.txt")));
}

TEST_F(TextListsWindowTest, PathsThatCannotBeReadAreListedInOneMessage) {
    AddThreeFiles();
    m_tree.WriteFile(QStringLiteral("e/new.txt"));
    // Two of the three dropped paths do not exist; the one readable path is still added.
    m_dlg->OnDropFiles({P("gone.txt"), P("e/new.txt"), P("also-gone")});
    EXPECT_EQ(List().RowCount(), 4) << "the readable path is added";
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    const QString& text = m_prompt->messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("읽지 못해 추가하지 않은 경로가 2개 있습니다.")))
        << text.toStdString();
    // Each unreadable path is followed by ": " and its reason, all in one message rather than one
    // box per path.
    EXPECT_TRUE(text.contains(P("gone.txt") + QStringLiteral(": ")));
    EXPECT_TRUE(text.contains(P("also-gone") + QStringLiteral(": ")));
    EXPECT_EQ(m_prompt->messages[0].style, MB_OK | MB_ICONWARNING);
}

TEST_F(TextListsWindowTest, ImportedNamesFillTheFirstRows) {
    AddThreeFiles();
    // Lines are trimmed; blank lines and lines of only spaces are skipped; both CRLF and LF end a
    // line. The two names left over fill rows 0 and 1, and row 2 keeps its own new name.
    const QString file = WriteList("names.txt", "\xEC\x83\x88 a.txt  \r\n\r\n   \n b2.txt");
    m_prompt->openFileAnswers = {file, QString()};
    EXPECT_TRUE(m_dlg->OnCommand(ID_LOAD_NAMES));
    EXPECT_EQ(m_prompt->dialogTitles, QStringList{QStringLiteral("바꿀 파일 이름 불러오기")});
    EXPECT_EQ(m_files->filters, QStringList{kFilter});
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("새 a.txt"), QStringLiteral("b2.txt"),
                                       QStringLiteral("c.txt")}));
    // Only the new names change; the current name in row 0 stays.
    EXPECT_EQ(List().Text(0, COL_CURRENT), QStringLiteral("a.txt"));

    // The second answer is empty, so this load is cancelled and the names loaded before are kept.
    EXPECT_TRUE(m_dlg->OnCommand(ID_LOAD_NAMES)); // cancelled
    EXPECT_EQ(NewNames()[0], QStringLiteral("새 a.txt"));
    EXPECT_TRUE(m_prompt->messages.empty());
}

TEST_F(TextListsWindowTest, AFileThatCannotBeReadIsReportedAndChangesNothing) {
    AddThreeFiles();
    List().SetText(0, COL_NEW, QStringLiteral("kept"));
    const QString missing = P("lists/gone.txt");
    // The same missing file answers both the names load and the paths load, so both read failures
    // are checked.
    m_prompt->openFileAnswers = {missing, missing};
    m_dlg->OnCommand(ID_LOAD_NAMES);
    m_dlg->OnCommand(ID_LOAD_PATHS);
    ASSERT_EQ(m_prompt->messages.size(), 2u);
    for (const ScriptedPrompt::Message& message : m_prompt->messages) {
        EXPECT_EQ(message.text, QStringLiteral("파일을 읽지 못했습니다: ") + missing);
        EXPECT_EQ(message.style, MB_OK | MB_ICONWARNING);
    }
    EXPECT_EQ(NewNames()[0], QStringLiteral("kept"));
    EXPECT_EQ(List().RowCount(), 3);
    // The status count is unchanged, so a failed path-list read added no rows.
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("3 개"));
}

TEST_F(TextListsWindowTest, PathListAddsLinesLikeDroppedPathsInPathOrder) {
    // Loading paths is enabled even before any row exists.
    EXPECT_TRUE(Enabled(ID_LOAD_PATHS)) << "a path list can start an empty list";
    m_tree.WriteFile(QStringLiteral("d/z.txt"));
    m_tree.WriteFile(QStringLiteral("d/B.txt"));
    m_tree.WriteFile(QStringLiteral("d/a.txt"));
    m_dlg->OnDropFiles({P("d/z.txt")});
    // The list mixes CRLF and LF, has a line with leading spaces, a blank line, a path with
    // different capitals (d/Z.TXT does not name d/z.txt on this file system), a missing path and a
    // repeated d/a.txt.
    const QString file = WriteList(
        "paths.txt", (P("d/a.txt") + QStringLiteral("\r\n  ") + P("d/Z.TXT") +
                      QStringLiteral("\r\n\r\n") + P("d/missing") + QStringLiteral("\n") +
                      P("d/B.txt") + QStringLiteral("\n") + P("d/a.txt") + QStringLiteral("\n"))
                         .toUtf8());
    m_prompt->openFileAnswers = {file};
    EXPECT_TRUE(m_dlg->OnCommand(ID_LOAD_PATHS));
    EXPECT_EQ(m_prompt->dialogTitles,
              QStringList{QStringLiteral("파일에서 경로목록 읽어 추가하기")});
    // d/z.txt stays first because it was already listed; the new paths follow in the order the
    // file gives them.
    EXPECT_EQ(Paths(), (QStringList{P("d/z.txt"), P("d/a.txt"), P("d/B.txt")}))
        << "after the rows there were, in path order; paths that name no file (other capitals "
           "name another file) are left out, a new path named twice is added once";
    EXPECT_EQ(m_dlg->StatusLine()->text(), QStringLiteral("3 개"));
    EXPECT_TRUE(Enabled(ID_SAVE_NAMES));
    // The paths left out are named in one message.
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    EXPECT_TRUE(m_prompt->messages[0].text.contains(P("d/missing")));
    EXPECT_TRUE(m_prompt->messages[0].text.contains(P("d/Z.TXT")));
}

TEST_F(TextListsWindowTest, PathListKeepsTheFolderAnswer) {
    m_tree.WriteFile(QStringLiteral("f1/x.txt"));
    m_tree.WriteFile(QStringLiteral("f2/y.txt"));
    m_tree.WriteFile(QStringLiteral("f3/z.txt"));
    const QString first = WriteList("first.txt", P("f1").toUtf8());
    const QString second = WriteList("second.txt", P("f2").toUtf8());
    const QString third = WriteList("third.txt", P("f3").toUtf8());

    // Nothing asked yet: the first path list asks, and its answer (No) holds for the next.
    m_prompt->messageAnswers = {IDNO};
    m_prompt->openFileAnswers = {first, second};
    m_dlg->OnCommand(ID_LOAD_PATHS);
    m_dlg->OnCommand(ID_LOAD_PATHS);
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    // The folder question carries the folder path as its caption.
    EXPECT_EQ(m_prompt->messages[0].caption, P("f1"));
    EXPECT_EQ(m_files->statusAtMessages, QStringList{QStringLiteral("처리중...")})
        << "the folder question comes while the list is being gathered";
    // No means each folder adds the files in it, not the folder itself.
    EXPECT_EQ(Paths(), (QStringList{P("f1/x.txt"), P("f2/y.txt")}));

    // A drop asks afresh; its Yes then holds for the path list.
    m_tree.MakeFolder(QStringLiteral("f4"));
    // The drop of f4 asks again and gets Yes, so f4 itself is listed. The path list that follows
    // reuses that Yes and lists f3 as a folder, with no third question.
    m_prompt->messageAnswers = {IDYES};
    m_dlg->OnDropFiles({P("f4")});
    m_prompt->openFileAnswers = {third};
    m_dlg->OnCommand(ID_LOAD_PATHS);
    EXPECT_EQ(m_prompt->messages.size(), 2u);
    EXPECT_EQ(Paths(), (QStringList{P("f1/x.txt"), P("f2/y.txt"), P("f4"), P("f3")}));
}

TEST_F(TextListsWindowTest, ShortcutsReachTheTextListCommands) {
    AddThreeFiles();
    // The clipboard is cleared, so the text checked below can only come from the Ctrl+C shortcut.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(m_dlg->ListView(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a.txt\r\nb.txt\r\nc.txt\r\n"));
    // Ctrl+Shift+V starts the path-list load, which shows up as its dialog title.
    QTest::keyClick(m_dlg->ListView(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_prompt->dialogTitles,
              QStringList{QStringLiteral("파일에서 경로목록 읽어 추가하기")});
}

} // namespace
