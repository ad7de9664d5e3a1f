// SPDX-License-Identifier: GPL-3.0-or-later
// The small modal dialog through which an operation asks for a prompt's texts and one choice.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class WrappingLabel;

// What the fields of the dialog hold: the texts and the chosen item (-1: none).
struct InputValues {
    QString value1;
    QString value2;
    int choice = 0;
    QString value3 = {}; // the third edit, shown by the operations that need one more number
};

// The caller fills the members, runs DoModal and, after IDOK, reads back m_strValue1,
// m_strValue2 and m_nChoice. An empty label hides its edit, an empty m_choices the combo box;
// with both labels empty the combo box alone is shown, enlarged (the sort dialog). The combo
// box takes only its items. The prompt wraps and the dialog grows, so no text is cut at any
// font size. Each operation judges what it reads back; one whose fields can be judged while
// they are typed (a pattern) gives a check, which the dialog shows live and which holds OK.
class CInputDlg : public QDialog {
    Q_OBJECT

public:
    explicit CInputDlg(QWidget* parent = nullptr);

    QString m_strPrompt;   // prompt line (label1001)
    QString m_strLabel2;   // right of edit1005
    QString m_strLabel1;   // right of edit1004
    QString m_strValue2;   // edit1005: initial text in, entered text out
    QString m_strValue1;   // edit1004: initial text in, entered text out
    QString m_strLabel3;   // right of edit1007, a third edit below the two; empty hides it
    QString m_strValue3;   // edit1007: initial text in, entered text out
    QStringList m_choices; // combo1006 items, in display order
    // In: the item selected at opening. Out: the item selected at OK, or -1 when none is.
    int m_nChoice = 0;

    void SetLabels(const QString& prompt, const QString& label1, const QString& label2);
    // The members as the caller filled them, or as OK read them back.
    InputValues Values() const { return {m_strValue1, m_strValue2, m_nChoice, m_strValue3}; }
    // What the fields hold now, read as OK would read them, while the dialog is open.
    InputValues CurrentValues() const;
    // Opens the dialog beside `window` rather than over it, where the screen has room.
    void OpenBeside(const QWidget* window) { m_beside = window; }
    void SetValues(const QString& value1, const QString& value2);
    // Recent values each edit offers below it (Down, or its arrow), the latest first.
    void SetHistory(const QStringList& history1, const QStringList& history2,
                    const QStringList& history3 = {});
    // What is wrong with the fields as they stand, or an empty text when they can be used. While
    // it is not empty the text stands under the edits and OK does nothing.
    using FieldCheck = std::function<QString(const InputValues& values)>;
    void SetCheck(FieldCheck check);
    // The check's text for the fields as they stand now; empty without a check.
    QString Problem() const;

    // Runs the dialog modally: IDOK after OK or Enter, IDCANCEL after Cancel, Esc or the
    // close box. After IDCANCEL the members keep what the caller put in.
    int DoModal();

    // Moves the members into the controls, shows only the rows asked for, places the
    // controls and gives the focus to the first visible input. DoModal runs it first; tests
    // run it alone to look at the dialog without a modal loop.
    void Prepare();

    // OK: reads the controls back into the members, then closes with Accepted.
    void accept() override;

    // A rectangle in dialog units (a quarter of the average character width across, an
    // eighth of the font height down) in pixels for the dialog's current font.
    QRect MapDialogRect(const QRect& units) const;

    // Pixel geometry of the enlarged combo box of the sort dialog.
    static constexpr int kSortComboX = 20;
    static constexpr int kSortComboY = 40;
    static constexpr int kSortComboWidth = 300;
    static constexpr int kSortComboReach = 500; // the box and its open list together

signals:
    // The user changed a field: typed into an edit or the combo box, or chose an item.
    void FieldsEdited();

protected:
    void changeEvent(QEvent* event) override;

private:
    void OnOK();
    void RunCheck();
    void ShowHistory(QLineEdit* edit);
    void UpdateControls();
    void PlaceControls();
    void LimitDropDown(int reachPixels);
    void FocusFirstInput();
    void PlaceBesideWindow();
    bool IsComboOnly() const { return m_strLabel1.isEmpty() && m_strLabel2.isEmpty(); }

    WrappingLabel* m_prompt = nullptr;
    WrappingLabel* m_problem = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_edit2 = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_edit3 = nullptr;
    QLabel* m_label3 = nullptr;
    QComboBox* m_comboChoice = nullptr;
    QFrame* m_line = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    const QWidget* m_beside = nullptr;
    FieldCheck m_check;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
