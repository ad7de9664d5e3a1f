#include "ops/CInputDlg.h"

#include "ops/DialogCodes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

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

void CInputDlg::OnOK() {
    // Hidden edits are read too: they still hold the text they were given.
    m_strValue1 = m_edit1->text();
    m_strValue2 = m_edit2->text();
    // QComboBox keeps its current index while the user edits the text, so a text that is
    // no longer the current item's means the user typed instead of choosing.
    const int index = m_comboChoice->currentIndex();
    const bool chosen =
        index >= 0 && m_comboChoice->currentText() == m_comboChoice->itemText(index);
    m_nChoice = chosen ? index : -1;
    QDialog::accept();
}

QRect CInputDlg::MapDialogRect(const QRect& units) const {
    const QFontMetricsF metrics(font());
    // The average width of the Latin letters, as dialog units have always been measured.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    double averageWidth = metrics.horizontalAdvance(letters) / letters.size();
    if (averageWidth <= 0)
        averageWidth = metrics.averageCharWidth();
    const double height = metrics.height();
    // Edges are mapped one by one so that controls which touch in units touch in pixels.
    const auto across = [&](int x) { return static_cast<int>(std::lround(x * averageWidth / 4)); };
    const auto down = [&](int y) { return static_cast<int>(std::lround(y * height / 8)); };
    const int left = across(units.x());
    const int top = down(units.y());
    return QRect(left, top, across(units.x() + units.width()) - left,
                 down(units.y() + units.height()) - top);
}

void CInputDlg::PlaceControls() {
    setFixedSize(MapDialogRect(kFrame).size());
    m_edit1->setGeometry(MapDialogRect(kEdit1));
    m_edit2->setGeometry(MapDialogRect(kEdit2));
    m_ok->setGeometry(MapDialogRect(kOk));
    m_cancel->setGeometry(MapDialogRect(kCancel));
    QRect line = MapDialogRect(kLine);
    line.setHeight(std::max(line.height(), 2)); // an etched line needs two pixel rows
    m_line->setGeometry(line);
    m_prompt->setGeometry(MapDialogRect(kPrompt));
    m_label1->setGeometry(MapDialogRect(kLabel1));
    m_label2->setGeometry(MapDialogRect(kLabel2));

    // The combo box keeps a normal box height; what its reach leaves below the box bounds
    // the open list.
    const int boxHeight = m_comboChoice->sizeHint().height();
    if (IsComboOnly()) {
        // The sort dialog's box is given in pixels. Qt's logical pixels already follow the
        // screen's scale, so these stay as they are.
        m_comboChoice->setGeometry(kSortComboX, kSortComboY, kSortComboWidth, boxHeight);
        LimitDropDown(kSortComboReach - boxHeight);
    } else {
        const QRect combo = MapDialogRect(kCombo);
        m_comboChoice->setGeometry(combo.x(), combo.y(), combo.width(), boxHeight);
        LimitDropDown(combo.height() - boxHeight);
    }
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
