// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CInputDlg.h"

#include "app/DialogUnits.h"
#include "app/WrappingLabel.h"
#include "ops/DialogCodes.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QStyle>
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
const QRect kEdit3(5, 57, 136, 14);
const QRect kLabel3(143, 57, 38, 14);
constexpr int kThirdRow = 16;    // what a shown third edit pushes the controls below it down
constexpr int kRightMargin = 5;  // right of Cancel
constexpr int kBottomMargin = 4; // below the buttons
constexpr int kProblemGap = 2;   // above and below the text of a check under the edits
constexpr int kButtonGap = 4;    // between a widened combo box and OK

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
    // The recent values, offered unfiltered when asked for and by their beginning while typing.
    auto* completer = new QCompleter(new QStringListModel(edit), edit);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    edit->setCompleter(completer);
    return edit;
}

} // namespace

CInputDlg::CInputDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QCoreApplication::translate("Window", "입력창"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // Created in tab order: the two edits, the combo box, OK, Cancel.
    m_edit1 = MakeEdit(this, "edit1004");
    m_edit2 = MakeEdit(this, "edit1005");
    m_edit3 = MakeEdit(this, "edit1007");

    m_comboChoice = new QComboBox(this);
    m_comboChoice->setObjectName(QStringLiteral("combo1006"));
    // Only its items can be chosen: letters typed on it jump to the item they begin, and
    // Enter reaches the dialog's OK instead of being taken by an edit field of the box.
    m_comboChoice->setEditable(false);
    m_comboChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    m_ok = new QPushButton(QCoreApplication::translate("Window", "확인"), this);
    m_ok->setObjectName(QStringLiteral("button1"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QCoreApplication::translate("Window", "취소"), this);
    m_cancel->setObjectName(QStringLiteral("button2"));
    m_cancel->setAutoDefault(false);

    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);

    m_prompt = new WrappingLabel(this);
    m_prompt->setObjectName(QStringLiteral("label1001"));
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_problem = new WrappingLabel(this);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_problem->setForegroundRole(QPalette::BrightText);
    QPalette problemPalette = m_problem->palette();
    problemPalette.setColor(QPalette::BrightText, QColor(0xc0, 0x1c, 0x28));
    m_problem->setPalette(problemPalette);
    m_problem->hide();
    m_label1 = MakeStatic(this, "label1002");
    m_label2 = MakeStatic(this, "label1003");
    m_label3 = MakeStatic(this, "label1008");

    setTabOrder(m_edit1, m_edit2);
    setTabOrder(m_edit2, m_edit3);
    setTabOrder(m_edit3, m_comboChoice);
    setTabOrder(m_comboChoice, m_ok);
    setTabOrder(m_ok, m_cancel);

    // Only the user's changes count: the texts Prepare writes are no edit.
    connect(m_edit1, &QLineEdit::textEdited, this, &CInputDlg::FieldsEdited);
    connect(m_edit2, &QLineEdit::textEdited, this, &CInputDlg::FieldsEdited);
    connect(m_edit3, &QLineEdit::textEdited, this, &CInputDlg::FieldsEdited);
    connect(m_comboChoice, &QComboBox::activated, this, &CInputDlg::FieldsEdited);
    for (QLineEdit* edit : {m_edit1, m_edit2, m_edit3}) {
        // A recent value taken from the list is an edit like typing.
        connect(edit->completer(), qOverload<const QString&>(&QCompleter::activated), this,
                [this] { emit FieldsEdited(); });
        QAction* recent = edit->addAction(style()->standardIcon(QStyle::SP_ArrowDown),
                                          QLineEdit::TrailingPosition);
        recent->setObjectName(QStringLiteral("recent"));
        recent->setToolTip(QCoreApplication::translate("Window", "최근 값"));
        recent->setVisible(false);
        connect(recent, &QAction::triggered, this, [this, edit] { ShowHistory(edit); });
        edit->installEventFilter(this);
    }
    connect(this, &CInputDlg::FieldsEdited, this, &CInputDlg::RunCheck);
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

void CInputDlg::SetHistory(const QStringList& history1, const QStringList& history2,
                           const QStringList& history3) {
    const auto fill = [](QLineEdit* edit, const QStringList& history) {
        static_cast<QStringListModel*>(edit->completer()->model())->setStringList(history);
        if (QAction* recent = edit->findChild<QAction*>(QStringLiteral("recent")))
            recent->setVisible(!history.isEmpty());
    };
    fill(m_edit1, history1);
    fill(m_edit2, history2);
    fill(m_edit3, history3);
}

void CInputDlg::ShowHistory(QLineEdit* edit) {
    QCompleter* completer = edit->completer();
    if (completer->model()->rowCount() == 0)
        return;
    edit->setFocus(Qt::OtherFocusReason);
    completer->setCompletionPrefix(QString());
    completer->complete();
}

bool CInputDlg::eventFilter(QObject* watched, QEvent* event) {
    // Down on an edit whose list is closed opens its recent values, as a drop-down does.
    if (event->type() == QEvent::KeyPress &&
        (watched == m_edit1 || watched == m_edit2 || watched == m_edit3)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && !edit->completer()->popup()->isVisible() &&
            edit->completer()->model()->rowCount() > 0) {
            ShowHistory(edit);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CInputDlg::SetCheck(FieldCheck check) {
    m_check = std::move(check);
}

QString CInputDlg::Problem() const {
    return m_check ? m_check(CurrentValues()) : QString();
}

void CInputDlg::RunCheck() {
    const QString problem = Problem();
    m_ok->setEnabled(problem.isEmpty());
    if (problem == m_problem->text() && m_problem->isHidden() == problem.isEmpty())
        return;
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    PlaceControls();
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
    RunCheck();
    FocusFirstInput();
}

void CInputDlg::UpdateControls() {
    m_prompt->setText(m_strPrompt);
    m_label1->setText(m_strLabel1);
    m_label2->setText(m_strLabel2);
    m_edit1->setText(m_strValue1);
    m_edit2->setText(m_strValue2);
    m_label3->setText(m_strLabel3);
    m_edit3->setText(m_strValue3);

    const bool first = !m_strLabel1.isEmpty();
    m_label1->setVisible(first);
    m_edit1->setVisible(first);
    const bool second = !m_strLabel2.isEmpty();
    m_label2->setVisible(second);
    m_edit2->setVisible(second);
    const bool third = !m_strLabel3.isEmpty();
    m_label3->setVisible(third);
    m_edit3->setVisible(third);

    PlaceControls();
}

void CInputDlg::FocusFirstInput() {
    for (QWidget* input : {static_cast<QWidget*>(m_edit1), static_cast<QWidget*>(m_edit2),
                           static_cast<QWidget*>(m_edit3), static_cast<QWidget*>(m_comboChoice)}) {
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
    return InputValues{m_edit1->text(), m_edit2->text(), m_comboChoice->currentIndex(),
                       m_edit3->text()};
}

void CInputDlg::OnOK() {
    // Enter reaches here with OK disabled too: what was typed stays, with what is wrong
    // under it.
    if (!Problem().isEmpty()) {
        RunCheck();
        return;
    }
    const InputValues values = CurrentValues();
    m_strValue1 = values.value1;
    m_strValue2 = values.value2;
    m_strValue3 = values.value3;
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
    const auto place = [&units](QWidget* control, const QRect& box) {
        QRect rect = units.MapRect(box);
        const QSize hint = control->sizeHint();
        rect.setHeight(std::max(rect.height(), hint.height()));
        if (qobject_cast<QLabel*>(control))
            rect.setWidth(std::max(rect.width(), hint.width()));
        else if (auto* button = qobject_cast<QPushButton*>(control))
            rect.setWidth(
                std::max(rect.width(), button->fontMetrics().horizontalAdvance(button->text()) +
                                           units.Across(8)));
        control->setGeometry(rect);
    };
    place(m_edit1, kEdit1);
    place(m_edit2, kEdit2);
    place(m_label1, kLabel1);
    place(m_label2, kLabel2);
    place(m_edit3, kEdit3);
    place(m_label3, kLabel3);

    // The combo box keeps a normal box height and is as wide as its longest item; what its
    // reach leaves below the box bounds the open list.
    const int boxHeight = m_comboChoice->sizeHint().height();
    const int boxWidth = m_comboChoice->sizeHint().width();
    QRect combo;
    int comboReach = 0;
    if (IsComboOnly()) {
        // The sort dialog's box is given in pixels. Qt's logical pixels already follow the
        // screen's scale, so these stay as they are.
        combo = QRect(kSortComboX, kSortComboY, std::max(kSortComboWidth, boxWidth), boxHeight);
        comboReach = kSortComboReach;
    } else {
        const QRect box = units.MapRect(kCombo);
        combo = QRect(box.x(), box.y(), std::max(box.width(), boxWidth), boxHeight);
        comboReach = box.height();
    }
    // OK and Cancel stand right of a widened combo box.
    QRect ok = units.MapRect(kOk);
    QRect cancel = units.MapRect(kCancel);
    m_ok->setGeometry(ok);
    m_cancel->setGeometry(cancel);
    place(m_ok, kOk);
    place(m_cancel, kCancel);
    ok = m_ok->geometry();
    cancel = m_cancel->geometry();
    if (!m_comboChoice->isHidden() && !IsComboOnly()) {
        const int push = combo.right() + 1 + units.Across(kButtonGap) - ok.left();
        if (push > 0) {
            ok.translate(push, 0);
            cancel.translate(push, 0);
        }
    }
    cancel.moveLeft(std::max(cancel.left(), ok.right() + 1 + units.Across(2)));

    // The frame's width holds every shown control with the margin the template leaves right
    // of Cancel; the labels beside the edits may reach its right edge.
    int width = units.MapRect(kFrame).width();
    const auto reach = [&width](const QRect& rect, int margin) {
        width = std::max(width, rect.right() + 1 + margin);
    };
    const int margin = units.Across(kRightMargin);
    if (!m_edit1->isHidden()) {
        reach(m_edit1->geometry(), margin);
        reach(m_label1->geometry(), 0);
    }
    if (!m_edit2->isHidden()) {
        reach(m_edit2->geometry(), margin);
        reach(m_label2->geometry(), 0);
    }
    if (!m_edit3->isHidden()) {
        reach(m_edit3->geometry(), margin);
        reach(m_label3->geometry(), 0);
    }
    if (!m_comboChoice->isHidden())
        reach(combo, margin);
    reach(ok, margin);
    reach(cancel, margin);

    // The prompt wraps within that width and pushes everything below it down by what it
    // needs beyond its one line.
    QRect prompt = units.MapRect(kPrompt);
    prompt.setWidth(std::max(1, width - prompt.x() - margin));
    const int promptHeight = std::max(prompt.height(), m_prompt->heightForWidth(prompt.width()));
    const int below = promptHeight - prompt.height();
    prompt.setHeight(promptHeight);
    m_prompt->setGeometry(prompt);
    for (QWidget* control : {static_cast<QWidget*>(m_edit1), static_cast<QWidget*>(m_edit2),
                             static_cast<QWidget*>(m_edit3), static_cast<QWidget*>(m_label1),
                             static_cast<QWidget*>(m_label2), static_cast<QWidget*>(m_label3)})
        control->move(control->x(), control->y() + below);

    // A third edit takes the room of one more row above the line.
    const int belowEdits = below + (m_edit3->isHidden() ? 0 : units.Down(kThirdRow));

    // What the check finds stands under the last shown edit, and pushes the rest down again.
    int further = belowEdits;
    if (!m_problem->isHidden()) {
        const QLineEdit* last = !m_edit3->isHidden()   ? m_edit3
                                : !m_edit2->isHidden() ? m_edit2
                                                       : m_edit1;
        const int top = (last->isHidden() ? prompt.bottom() : last->geometry().bottom()) + 1 +
                        units.Down(kProblemGap);
        const int left = units.MapRect(kEdit1).x();
        const int problemWidth = std::max(1, width - left - margin);
        const int problemHeight = m_problem->heightForWidth(problemWidth);
        m_problem->setGeometry(left, top, problemWidth, problemHeight);
        further = top + problemHeight + units.Down(kProblemGap) - units.MapRect(kLine).y();
        further = std::max(further, belowEdits);
    }
    combo.translate(0, further);
    ok.translate(0, further);
    cancel.translate(0, further);
    m_comboChoice->setGeometry(combo);
    m_ok->setGeometry(ok);
    m_cancel->setGeometry(cancel);
    LimitDropDown(comboReach - boxHeight);

    int height = units.MapRect(kFrame).height() + further;
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             m_edit1, m_edit2, m_edit3, m_comboChoice, m_ok, m_cancel, m_prompt, m_label1, m_label2,
             m_label3, m_problem}) {
        if (!control->isHidden())
            height = std::max(height, control->geometry().bottom() + 1 + units.Down(kBottomMargin));
    }
    setFixedSize(width, height);
    QRect line = units.MapRect(kLine);
    line.translate(0, further);
    line.setWidth(width);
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
