// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CInputDlg.h"

#include "app/DialogUnits.h"
#include "ops/DialogCodes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <initializer_list>

namespace {

// The dialog's frame and its controls in dialog units.
const QRect kFrame(0, 0, 181, 86);
const QRect kEdit1(5, 25, 136, 14);
const QRect kEdit2(5, 41, 136, 14);
const QRect kCombo(5, 67, 85, 151); // height: the box and its open list together
const QRect kOk(94, 65, 40, 17);
const QRect kCancel(136, 65, 40, 17);
const QRect kLine(0, 61, 181, 1);
const QRect kPrompt(6, 8, 162, 8);
const QRect kLabel1(143, 25, 38, 14);
const QRect kLabel2(143, 41, 38, 14);
constexpr int kRightMargin = 5;  // right of Cancel
constexpr int kBottomMargin = 4; // below the buttons

QLabel* MakeStatic(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(name));
    // The prompt may hold a file name: show it as it is, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1StringView(name));
    return edit;
}

} // namespace

CInputDlg::CInputDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral(u"입력창"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // Created in tab order: the two edits, the combo box, OK, Cancel.
    m_edit1 = MakeEdit(this, "edit1004");
    m_edit2 = MakeEdit(this, "edit1005");

    m_comboChoice = new QComboBox(this);
    m_comboChoice->setObjectName(QStringLiteral("combo1006"));
    m_comboChoice->setEditable(true);
    // Item k must stay choice k: typed text is never added and nothing is reordered.
    m_comboChoice->setInsertPolicy(QComboBox::NoInsert);
    m_comboChoice->setDuplicatesEnabled(true);
    // A typed text counts as an item only when it is exactly that item's text.
    m_comboChoice->completer()->setCaseSensitivity(Qt::CaseSensitive);

    m_ok = new QPushButton(QStringLiteral(u"확인"), this);
    m_ok->setObjectName(QStringLiteral("button1"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral(u"취소"), this);
    m_cancel->setObjectName(QStringLiteral("button2"));
    m_cancel->setAutoDefault(false);

    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);

    m_prompt = MakeStatic(this, "label1001");
    m_label1 = MakeStatic(this, "label1002");
    m_label2 = MakeStatic(this, "label1003");

    setTabOrder(m_edit1, m_edit2);
    setTabOrder(m_edit2, m_comboChoice);
    setTabOrder(m_comboChoice, m_ok);
    setTabOrder(m_ok, m_cancel);

    // Only the user's changes count: the texts Prepare writes are no edit.
    connect(m_edit1, &QLineEdit::textEdited, this, &CInputDlg::FieldsEdited);
    connect(m_edit2, &QLineEdit::textEdited, this, &CInputDlg::FieldsEdited);
    connect(m_comboChoice, &QComboBox::activated, this, &CInputDlg::FieldsEdited);
    connect(m_comboChoice->lineEdit(), &QLineEdit::textEdited, this, &CInputDlg::FieldsEdited);
    connect(m_ok, &QPushButton::clicked, this, &CInputDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CInputDlg::reject);

    PlaceControls();
}

void CInputDlg::SetLabels(const QString& prompt, const QString& label1, const QString& label2) {
    m_strPrompt = prompt;
    m_strLabel1 = label1;
    m_strLabel2 = label2;
}

void CInputDlg::SetValues(const QString& value1, const QString& value2) {
    m_strValue1 = value1;
    m_strValue2 = value2;
}

int CInputDlg::DoModal() {
    Prepare();
    PlaceBesideWindow();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CInputDlg::Prepare() {
    m_comboChoice->clear();
    m_comboChoice->setVisible(!m_choices.isEmpty());
    if (!m_choices.isEmpty()) {
        m_comboChoice->addItems(m_choices);
        const bool inRange = m_nChoice >= 0 && m_nChoice < m_choices.size();
        m_comboChoice->setCurrentIndex(inRange ? m_nChoice : -1);
    }
    UpdateControls();
    FocusFirstInput();
}

void CInputDlg::UpdateControls() {
    m_prompt->setText(m_strPrompt);
    m_label1->setText(m_strLabel1);
    m_label2->setText(m_strLabel2);
    m_edit1->setText(m_strValue1);
    m_edit2->setText(m_strValue2);

    const bool first = !m_strLabel1.isEmpty();
    m_label1->setVisible(first);
    m_edit1->setVisible(first);
    const bool second = !m_strLabel2.isEmpty();
    m_label2->setVisible(second);
    m_edit2->setVisible(second);

    PlaceControls();
}

void CInputDlg::FocusFirstInput() {
    for (QWidget* input : {static_cast<QWidget*>(m_edit1), static_cast<QWidget*>(m_edit2),
                           static_cast<QWidget*>(m_comboChoice)}) {
        if (input->isHidden())
            continue;
        input->setFocus(Qt::OtherFocusReason);
        // Typing then replaces the whole text, as a direct rename wants.
        if (auto* edit = qobject_cast<QLineEdit*>(input))
            edit->selectAll();
        return;
    }
    m_ok->setFocus(Qt::OtherFocusReason);
}

void CInputDlg::accept() {
    OnOK();
}

InputValues CInputDlg::CurrentValues() const {
    // Hidden edits are read too: they still hold the text they were given.
    InputValues values{m_edit1->text(), m_edit2->text(), -1};
    // QComboBox keeps its current index while the user edits the text, so a text that is
    // no longer the current item's means the user typed instead of choosing.
    const int index = m_comboChoice->currentIndex();
    if (index >= 0 && m_comboChoice->currentText() == m_comboChoice->itemText(index))
        values.choice = index;
    return values;
}

void CInputDlg::OnOK() {
    const InputValues values = CurrentValues();
    m_strValue1 = values.value1;
    m_strValue2 = values.value2;
    m_nChoice = values.choice;
    QDialog::accept();
}

void CInputDlg::PlaceBesideWindow() {
    if (!m_beside || !m_beside->isVisible())
        return;
    const QScreen* screen = m_beside->screen();
    if (!screen)
        return;
    // Right of the window, else left of it, its top level with the window's client area;
    // where neither side has room the dialog opens where the system puts it.
    const QRect room = screen->availableGeometry();
    const QRect window = m_beside->frameGeometry();
    const QSize size = frameGeometry().size().expandedTo(this->size());
    const int gap = 8;
    const int top = std::clamp(m_beside->geometry().top(), room.top(),
                               std::max(room.top(), room.bottom() + 1 - size.height()));
    if (window.right() + gap + size.width() <= room.right() + 1)
        move(window.right() + 1 + gap, top);
    else if (window.left() - gap - size.width() >= room.left())
        move(window.left() - gap - size.width(), top);
}

QRect CInputDlg::MapDialogRect(const QRect& units) const {
    return DialogUnits(font()).MapRect(units);
}

void CInputDlg::PlaceControls() {
    const DialogUnits units(font());
    // The unit boxes are minimums: a control whose text needs more room than its box gives
    // grows right and down from its place, and the frame grows to hold every control.
    const auto place = [this, &units](QWidget* control, const QRect& box) {
        QRect rect = units.MapRect(box);
        const QSize hint = control->sizeHint();
        rect.setHeight(std::max(rect.height(), hint.height()));
        // The prompt may hold a file name of any length: it keeps its width.
        if (control != m_prompt && qobject_cast<QLabel*>(control))
            rect.setWidth(std::max(rect.width(), hint.width()));
        else if (auto* button = qobject_cast<QPushButton*>(control))
            rect.setWidth(
                std::max(rect.width(), button->fontMetrics().horizontalAdvance(button->text()) +
                                           units.Across(8)));
        control->setGeometry(rect);
    };
    place(m_edit1, kEdit1);
    place(m_edit2, kEdit2);
    place(m_ok, kOk);
    place(m_cancel, kCancel);
    place(m_prompt, kPrompt);
    place(m_label1, kLabel1);
    place(m_label2, kLabel2);

    // The combo box keeps a normal box height; what its reach leaves below the box bounds
    // the open list.
    const int boxHeight = m_comboChoice->sizeHint().height();
    if (IsComboOnly()) {
        // The sort dialog's box is given in pixels. Qt's logical pixels already follow the
        // screen's scale, so these stay as they are.
        m_comboChoice->setGeometry(kSortComboX, kSortComboY, kSortComboWidth, boxHeight);
        LimitDropDown(kSortComboReach - boxHeight);
    } else {
        const QRect combo = units.MapRect(kCombo);
        m_comboChoice->setGeometry(combo.x(), combo.y(), combo.width(), boxHeight);
        LimitDropDown(combo.height() - boxHeight);
    }

    // The frame holds every shown control with the margins the template leaves right of
    // Cancel and below the buttons; the labels beside the edits may reach its right edge.
    QSize frame = units.MapRect(kFrame).size();
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             m_edit1, m_edit2, m_comboChoice, m_ok, m_cancel, m_prompt, m_label1, m_label2}) {
        if (control->isHidden())
            continue;
        const QRect rect = control->geometry();
        const bool besideEdit = control == m_label1 || control == m_label2;
        frame =
            frame.expandedTo(QSize(rect.right() + 1 + (besideEdit ? 0 : units.Across(kRightMargin)),
                                   rect.bottom() + 1 + units.Down(kBottomMargin)));
    }
    setFixedSize(frame);
    QRect line = units.MapRect(kLine);
    line.setWidth(frame.width());
    line.setHeight(std::max(line.height(), 2)); // an etched line needs two pixel rows
    m_line->setGeometry(line);
}

void CInputDlg::LimitDropDown(int listPixels) {
    QAbstractItemView* view = m_comboChoice->view();
    int rowHeight = m_comboChoice->count() > 0 ? view->sizeHintForRow(0) : 0;
    if (rowHeight <= 0)
        rowHeight = m_comboChoice->fontMetrics().height();
    m_comboChoice->setMaxVisibleItems(std::max(1, listPixels / rowHeight));
}

void CInputDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        PlaceControls();
}
