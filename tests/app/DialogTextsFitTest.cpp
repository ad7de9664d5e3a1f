// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog of the window shows its texts whole, at the default font and at twice its size:
// each label's text fits its rectangle, each button its caption, each choice box its longest
// item, and every control lies inside its dialog. The test runs under a Korean and under the
// C locale (tests/CMakeLists.txt), whose fonts differ.
#include "MainWindowFixture.h"

#include "app/CFolderPicker.h"
#include "app/CInputDlg.h"
#include "ops/DialogCodes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Answer = ScriptedPrompt::InputAnswer;

// What does not fit in `dialog`, one line per text; empty when everything does.
QStringList TextsCut(const QWidget& dialog) {
    QStringList cut;
    const auto inside = [&dialog, &cut](const QWidget* control, const QString& what) {
        const QRect rect(control->mapTo(&dialog, QPoint(0, 0)), control->size());
        if (!dialog.rect().contains(rect))
            cut << what + QStringLiteral(": outside the dialog");
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isHidden() || label->text().isEmpty())
            continue;
        const QString what = label->objectName() + QStringLiteral(" \"") + label->text() + u'"';
        if (label->hasHeightForWidth() || label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height())
                cut << what + QStringLiteral(": wraps taller than its box");
        } else {
            // Qt's own measure of the text with the label's margins and indent.
            const QSize need = label->sizeHint();
            if (need.width() > label->width() || need.height() > label->height())
                cut << what + QStringLiteral(": %1x%2 in %3x%4")
                                  .arg(need.width())
                                  .arg(need.height())
                                  .arg(label->width())
                                  .arg(label->height());
        }
        inside(label, what);
    }
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isHidden())
            continue;
        const QString what = QStringLiteral("button \"") + button->text() + u'"';
        if (button->fontMetrics().horizontalAdvance(button->text()) >= button->width() ||
            button->fontMetrics().height() > button->height())
            cut << what + QStringLiteral(": caption wider or taller than the button");
        inside(button, what);
    }
    for (const QComboBox* combo : dialog.findChildren<QComboBox*>()) {
        if (combo->isHidden())
            continue;
        if (combo->width() < combo->sizeHint().width() ||
            combo->height() < combo->sizeHint().height())
            cut << QStringLiteral("choice box: smaller than its longest item");
        inside(combo, QStringLiteral("choice box"));
    }
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (edit->isHidden())
            continue;
        if (edit->height() < edit->sizeHint().height())
            cut << edit->objectName() + QStringLiteral(": lower than its text");
        inside(edit, edit->objectName());
    }
    return cut;
}

class DialogTextsFitTest : public MainWindowTest {
protected:
    // Runs each command that asks through the parameter dialog and looks at the dialog at the
    // default font and at twice that, as the user would see it after typing `typed`.
    void CheckEveryParameterDialog(const QString& typed) {
        AddThreeFiles();
        List().SetSelected(0, true);
        List().SetFocused(0, true);
        const int commands[] = {ID_REPLACE_TEXT,    ID_ADD_PREFIX,      ID_ADD_SUFFIX,
                                ID_DELETE_POSITION, ID_DELETE_ENCLOSED, ID_PAD_DIGITS,
                                ID_ADD_NUMBERS,     ID_ADD_EXT,         ID_CHANGE_EXT,
                                ID_SORT_LIST,       ID_DIRECT_RENAME,   ID_REPLACE_REGEX,
                                ID_CHANGE_CASE,     ID_DECODE_NAMES,    ID_INSERT_DATE,
                                ID_NORMALIZE_NAMES, ID_ASCII_NAMES};
        for (const int id : commands) {
            int seen = 0;
            m_prompt->onInputDialog = [&](CInputDlg& dialog) {
                ++seen;
                const QFont normal = dialog.font();
                QFont doubled = normal;
                doubled.setPointSizeF(normal.pointSizeF() * 2);
                for (const QFont& font : {normal, doubled}) {
                    dialog.setFont(font);
                    dialog.Prepare();
                    if (!typed.isEmpty() &&
                        !dialog.findChild<QLineEdit*>(QStringLiteral("edit1004"))->isHidden()) {
                        QLineEdit* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edit1004"));
                        edit->clear();
                        QTest::keyClicks(edit, typed);
                    }
                    EXPECT_EQ(TextsCut(dialog).join(u'\n').toStdString(), "")
                        << "command " << id << " at " << font.pointSizeF() << " pt";
                }
            };
            m_prompt->inputAnswers = {Answer{IDCANCEL, QString(), QString(), 0}};
            ASSERT_TRUE(m_dlg->OnCommand(id)) << id;
            EXPECT_EQ(seen, 1) << "command " << id << " opens the parameter dialog";
        }
    }
};

TEST_F(DialogTextsFitTest, EveryParameterDialogShowsItsTextsWhole) {
    CheckEveryParameterDialog(QString());
}

TEST_F(DialogTextsFitTest, TheRegexDialogsProblemFitsUnderItsField) {
    // A bad pattern: the regex dialog says why under its field; the others just hold the text.
    CheckEveryParameterDialog(QStringLiteral("(unclosed[group"));
}

TEST_F(DialogTextsFitTest, TheFolderPickerShowsItsTextsWhole) {
    m_tree.WriteFile(QStringLiteral("a/very/deep/folder/with/a/long/name/file.txt"), "x");
    CFolderPicker picker(QStringLiteral(u"파일들을 옮길 폴더를 선택하세요"),
                         P("a/very/deep/folder"));
    const QFont normal = picker.font();
    QFont doubled = normal;
    doubled.setPointSizeF(normal.pointSizeF() * 2);
    for (const QFont& font : {normal, doubled}) {
        picker.setFont(font);
        picker.Prepare();
        picker.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(TextsCut(picker).join(u'\n').toStdString(), "") << font.pointSizeF() << " pt";
        picker.hide();
    }
}

TEST_F(DialogTextsFitTest, ALongNameInTheDirectRenamePromptWraps) {
    // 80 syllables: 240 bytes, near the longest name the file system takes.
    const QString name = QString(80, u'가') + QStringLiteral(".txt");
    m_tree.WriteFile(QStringLiteral("d/") + name, "x");
    m_dlg->OnDropFiles({P("d") + u'/' + name});
    List().SetSelected(0, true);
    bool checked = false;
    m_prompt->onInputDialog = [&](CInputDlg& dialog) {
        dialog.Prepare();
        EXPECT_EQ(TextsCut(dialog).join(u'\n').toStdString(), "");
        checked = true;
    };
    ASSERT_TRUE(m_dlg->OnCommand(ID_DIRECT_RENAME));
    EXPECT_TRUE(checked);
}

} // namespace
