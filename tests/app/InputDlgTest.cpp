// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CInputDlg.h"
#include "ops/DialogCodes.h"
#include "ops/OperationTexts.h"
#include "support/Text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Ten items, "order 0" to "order 9", enough to test that the sort combo's open list can show all
// of them at once.
QStringList SortOrders() {
    QStringList items;
    for (int i = 0; i < 10; ++i)
        items.append(QStringLiteral("order %1").arg(i));
    return items;
}

// Each control is found by object name and type; a missing one leaves a null pointer, so tests
// assert AllFound before using any of them.
struct Controls {
    explicit Controls(CInputDlg& dlg)
        : prompt(dlg.findChild<QLabel*>(QStringLiteral("label1001"))),
          label1(dlg.findChild<QLabel*>(QStringLiteral("label1002"))),
          label2(dlg.findChild<QLabel*>(QStringLiteral("label1003"))),
          edit1(dlg.findChild<QLineEdit*>(QStringLiteral("edit1004"))),
          edit2(dlg.findChild<QLineEdit*>(QStringLiteral("edit1005"))),
          combo(dlg.findChild<QComboBox*>(QStringLiteral("combo1006"))),
          ok(dlg.findChild<QPushButton*>(QStringLiteral("button1"))),
          cancel(dlg.findChild<QPushButton*>(QStringLiteral("button2"))),
          line(dlg.findChild<QFrame*>(QStringLiteral("line"))) {}

    bool AllFound() const {
        return prompt && label1 && label2 && edit1 && edit2 && combo && ok && cancel && line;
    }

    QLabel* prompt;
    QLabel* label1;
    QLabel* label2;
    QLineEdit* edit1;
    QLineEdit* edit2;
    QComboBox* combo;
    QPushButton* ok;
    QPushButton* cancel;
    QFrame* line;
};

// Runs the dialog modally while `script` acts as the user once the loop has started. A
// dialog the script fails to close is closed after a while so that the test reports it
// instead of hanging.
int RunModal(CInputDlg& dlg, const std::function<void(CInputDlg&)>& script, bool* stuck) {
    *stuck = false;
    // A zero-delay single shot runs only once DoModal's event loop is running, so the script acts
    // on the dialog as it is shown; the script is captured by copy so the lambda owns it.
    QTimer::singleShot(0, &dlg, [&dlg, script] { script(dlg); });
    // Both timers take the dialog as context, so neither runs if the dialog is gone; if the dialog
    // is still open after 20 seconds, this one rejects it and sets *stuck.
    QTimer::singleShot(20000, &dlg, [&dlg, stuck] {
        if (dlg.isVisible()) {
            *stuck = true;
            dlg.done(QDialog::Rejected);
        }
    });
    // DoModal's return value is what the modal tests compare with IDOK and IDCANCEL.
    return dlg.DoModal();
}

// One parameter row: the texts and choices given to the dialog, and which of the two edits and the
// combo should then be visible.
struct Shape {
    const char* name;
    InputTexts texts;
    QStringList choices;
    bool edit1, edit2, combo;
};

class InputDlgShapeTest : public ::testing::TestWithParam<Shape> {};

// Prepare must run after SetLabels and m_choices are set, because the visibility checked below
// follows from those inputs.
TEST_P(InputDlgShapeTest, ShowsOnlyWhatIsAsked) {
    const Shape& shape = GetParam();
    CInputDlg dlg;
    dlg.SetLabels(shape.texts.prompt, shape.texts.label1, shape.texts.label2);
    dlg.m_choices = shape.choices;
    dlg.Prepare();
    Controls c(dlg);
    ASSERT_TRUE(c.AllFound());

    // Each label is shown exactly when its edit is; in the rows spelled out below, an empty label
    // text goes with a hidden edit and an empty choice list with a hidden combo.
    EXPECT_EQ(c.edit1->isVisibleTo(&dlg), shape.edit1);
    EXPECT_EQ(c.label1->isVisibleTo(&dlg), shape.edit1);
    EXPECT_EQ(c.edit2->isVisibleTo(&dlg), shape.edit2);
    EXPECT_EQ(c.label2->isVisibleTo(&dlg), shape.edit2);
    EXPECT_EQ(c.combo->isVisibleTo(&dlg), shape.combo);
    for (QWidget* always : {static_cast<QWidget*>(c.prompt), static_cast<QWidget*>(c.ok),
                            static_cast<QWidget*>(c.cancel), static_cast<QWidget*>(c.line)})
        EXPECT_TRUE(always->isVisibleTo(&dlg)) << always->objectName().toStdString();

    // Every control lies wholly inside the dialog, at its own font and at twice its size.
    for (const double scale : {1.0, 2.0}) {
        QFont font = dlg.font();
        // The size is taken from the application font, not the dialog's current one, so the 2.0
        // pass is twice the default rather than twice the previous pass.
        font.setPointSizeF(QApplication::font().pointSizeF() * scale);
        dlg.setFont(font);
        // Only direct children are checked, since their geometry is relative to the dialog itself.
        for (QWidget* child : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(&dlg)) {
                EXPECT_TRUE(dlg.rect().contains(child->geometry()))
                    << child->objectName().toStdString() << " at scale " << scale;
            }
        }
    }

    EXPECT_EQ(c.prompt->text(), shape.texts.prompt);
    EXPECT_EQ(c.label1->text(), shape.texts.label1);
    EXPECT_EQ(c.label2->text(), shape.texts.label2);

    // The first visible input has the focus.
    QWidget* expected = shape.edit1   ? static_cast<QWidget*>(c.edit1)
                        : shape.edit2 ? static_cast<QWidget*>(c.edit2)
                                      : static_cast<QWidget*>(c.combo);
    // Preference runs edit1, then edit2, then the combo, so the Sort row, with both edits hidden,
    // expects the combo.
    EXPECT_EQ(dlg.focusWidget(), expected);

    // Items keep their order and the first one is selected.
    ASSERT_EQ(c.combo->count(), shape.choices.size());
    for (int i = 0; i < shape.choices.size(); ++i)
        EXPECT_EQ(c.combo->itemText(i), shape.choices[i]);
    // With no choices the combo stays empty and reports -1, Qt's index for no current item.
    EXPECT_EQ(c.combo->currentIndex(), shape.choices.isEmpty() ? -1 : 0);
}

// The last argument names each instance after Shape::name, so a failing case reads as, for
// example, ShowsOnlyWhatIsAsked/Sort.
INSTANTIATE_TEST_SUITE_P(
    Operations, InputDlgShapeTest,
    ::testing::Values(
        Shape{
            "DirectRename", DirectRenameInput(QStringLiteral("photo.jpg")), {}, true, false, false},
        Shape{"ReplaceText", ReplaceTextInput(), {}, true, true, false},
        Shape{"AddSuffix", AddSuffixInput(), {}, true, false, false},
        Shape{"DeleteByPosition",
              {S(u"지정위치를 삭제합니다.(첫글자는 1번째)"), S(u"번째부터"), S(u"번째까지")},
              {S(u"앞에서부터 삭제"), S(u"제일 뒤부터 삭제")},
              true,
              true,
              true},
        Shape{"PadDigits",
              {S(u"숫자부분의 자리수를 맞춰 0을 붙입니다."), S(u"자리수"), QString()},
              {S(u"제일 뒷번호 맞춤"), S(u"제일 앞번호 맞춤")},
              true,
              false,
              true},
        Shape{"SecondOnly",
              {QStringLiteral("p"), QString(), QStringLiteral("b")},
              {},
              false,
              true,
              false},
        Shape{"Sort",
              {S(u"정렬 기준 설정"), QString(), QString()},
              SortOrders(),
              false,
              false,
              true}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST(InputDlgTest, FrameIsAToolWindowSizedInDialogUnits) {
    CInputDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), S(u"입력창"));
    EXPECT_EQ(dlg.windowType(), Qt::Tool);
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowCloseButtonHint);

    dlg.SetLabels(QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("b"));
    dlg.m_choices = QStringList{QStringLiteral("x")};
    dlg.Prepare();
    Controls c(dlg);
    ASSERT_TRUE(c.AllFound());
    // Controls stand at their places in units; the unit sizes are minimums.
    const auto atLeast = [](const QRect& actual, const QRect& units) {
        return actual.topLeft() == units.topLeft() && actual.width() >= units.width() &&
               actual.height() >= units.height();
    };
    // MapDialogRect turns dialog units into pixels for the dialog's current font; 181 by 86 units
    // is the smallest frame accepted, and the control boxes below use the same units.
    const QSize frame = dlg.MapDialogRect(QRect(0, 0, 181, 86)).size();
    EXPECT_GE(dlg.width(), frame.width());
    EXPECT_GE(dlg.height(), frame.height());
    // atLeast pins the top-left exactly but lets a control grow, so a wider text cannot move it
    // off its unit position.
    EXPECT_TRUE(atLeast(c.edit1->geometry(), dlg.MapDialogRect(QRect(5, 25, 136, 14))));
    EXPECT_TRUE(atLeast(c.ok->geometry(), dlg.MapDialogRect(QRect(94, 65, 40, 17))));
    EXPECT_FALSE(c.ok->geometry().intersects(c.cancel->geometry()));
    EXPECT_FALSE(c.edit1->geometry().intersects(c.edit2->geometry()));
    // Only the combo's top-left is compared; the 151-unit height of its box is not checked against
    // the closed combo.
    EXPECT_EQ(c.combo->pos(), dlg.MapDialogRect(QRect(5, 67, 85, 151)).topLeft());
    EXPECT_TRUE(c.ok->isDefault());
    EXPECT_EQ(c.ok->text(), S(u"확인"));
    EXPECT_EQ(c.cancel->text(), S(u"취소"));
    // Edges of touching controls touch: the label starts where its edit's unit box ends.
    EXPECT_EQ(c.label1->geometry().left(), dlg.MapDialogRect(QRect(143, 25, 38, 14)).left());
    EXPECT_EQ(c.label1->geometry().right(), dlg.width() - 1);

    // A larger font scales the whole dialog with it.
    const QSize before = dlg.size();
    QFont big = dlg.font();
    big.setPointSizeF(big.pointSizeF() * 2);
    dlg.setFont(big);
    // Doubling the font must grow each side by more than half, not by exactly two, so rounding in
    // the unit mapping cannot fail the check.
    EXPECT_GT(dlg.width(), before.width() * 3 / 2);
    EXPECT_GT(dlg.height(), before.height() * 3 / 2);
    // The unit box is remapped at the new font, so the OK button still sits at its unit place
    // after the change.
    EXPECT_TRUE(atLeast(c.ok->geometry(), dlg.MapDialogRect(QRect(94, 65, 40, 17))));
}

// Unlike the other controls, the sort dialog's combo is placed in pixels, at (20, 40) and 300
// wide.
TEST(InputDlgTest, ComboOfTheSortDialogIsEnlargedInPixels) {
    CInputDlg dlg;
    dlg.SetLabels(S(u"정렬 기준 설정"), QString(), QString());
    dlg.m_choices = SortOrders();
    dlg.Prepare();
    QComboBox* combo = dlg.findChild<QComboBox*>(QStringLiteral("combo1006"));
    ASSERT_NE(combo, nullptr);

    EXPECT_EQ(combo->pos(), QPoint(20, 40));
    EXPECT_EQ(combo->width(), 300);
    EXPECT_EQ(combo->height(), combo->sizeHint().height()) << "a normal box, not 500 high";
    // The box and its open list stay within 500 pixels, and that is room for all ten.
    const int rowHeight = combo->view()->sizeHintForRow(0);
    ASSERT_GT(rowHeight, 0);
    // The closed box plus maxVisibleItems rows must fit in 500 pixels; for example, a 30-pixel box
    // with 20-pixel rows and ten visible items needs 230.
    EXPECT_LE(combo->height() + combo->maxVisibleItems() * rowHeight, 500);
    EXPECT_GE(combo->maxVisibleItems(), 10);

    EXPECT_FALSE(combo->isEditable()) << "the box takes only its orders";
}

TEST(InputDlgTest, PromptShowsMarkupAsPlainText) {
    CInputDlg dlg;
    const InputTexts texts = DirectRenameInput(QStringLiteral("<b>x</b>.txt"));
    dlg.SetLabels(texts.prompt, texts.label1, texts.label2);
    dlg.Prepare();
    QLabel* prompt = dlg.findChild<QLabel*>(QStringLiteral("label1001"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->textFormat(), Qt::PlainText);
    // Plain text shows the tags literally in the prompt, which puts the name before " 를".
    EXPECT_EQ(prompt->text(), S(u"<b>x</b>.txt 를"));
}

class InputDlgReadBackTest : public ::testing::Test {
protected:
    CInputDlg m_dlg;

    // The number-operation shape: one edit, a hidden second edit, two choices.
    void SetUp() override {
        m_dlg.SetLabels(QStringLiteral("p"), QStringLiteral("a"), QString());
        // Both edits get a value even though the empty second label hides the second edit.
        m_dlg.SetValues(QStringLiteral("first"), QStringLiteral("hidden text"));
        m_dlg.m_choices =
            QStringList{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};
        m_dlg.Prepare();
    }
    QComboBox* Combo() { return m_dlg.findChild<QComboBox*>(QStringLiteral("combo1006")); }
    QLineEdit* Edit1() { return m_dlg.findChild<QLineEdit*>(QStringLiteral("edit1004")); }
};

TEST_F(InputDlgReadBackTest, OpensWithTheTextSelectedAndTheFirstItem) {
    // The first item is already the choice after Prepare, before any accept.
    EXPECT_EQ(m_dlg.m_nChoice, 0);
    // The first edit opens with all its text selected, so typing replaces it.
    EXPECT_EQ(Edit1()->selectedText(), QStringLiteral("first"));
    m_dlg.accept();
    EXPECT_EQ(m_dlg.m_strValue1, QStringLiteral("first"));
    // accept reads every edit back, hidden or not, so the second value is the SetValues text
    // unchanged.
    EXPECT_EQ(m_dlg.m_strValue2, QStringLiteral("hidden text")) << "hidden edits are read too";
    EXPECT_EQ(m_dlg.m_nChoice, 0);
}

TEST_F(InputDlgReadBackTest, ChosenItemReadsBackItsPosition) {
    // Each Down moves the closed combo one item: alpha, then beta, then gamma at index 2.
    QTest::keyClick(Combo(), Qt::Key_Down);
    QTest::keyClick(Combo(), Qt::Key_Down);
    ASSERT_EQ(Combo()->currentText(), QStringLiteral("gamma"));
    m_dlg.accept();
    EXPECT_EQ(m_dlg.m_nChoice, 2);
}

TEST_F(InputDlgReadBackTest, TheBoxTakesOnlyItsItemsAndLettersChooseTheItemTheyBegin) {
    EXPECT_EQ(Combo()->lineEdit(), nullptr) << "nothing can be typed into the box";
    // A typed letter selects the first item that begins with it, here gamma.
    QTest::keyClicks(Combo(), QStringLiteral("g"));
    EXPECT_EQ(Combo()->currentText(), QStringLiteral("gamma"));
    // A letter no item begins with leaves the choice as it was.
    QTest::keyClicks(Combo(), QStringLiteral("z"));
    EXPECT_EQ(Combo()->currentText(), QStringLiteral("gamma"));
    m_dlg.accept();
    EXPECT_EQ(m_dlg.m_nChoice, 2);
}

TEST_F(InputDlgReadBackTest, RecentValuesAreOfferedAndTakingOneIsAnEdit) {
    // Two recent values are given for the first edit, whose completer should offer both.
    m_dlg.SetHistory({QStringLiteral("latest"), QStringLiteral("older")}, {});
    int edits = 0;
    QObject::connect(&m_dlg, &CInputDlg::FieldsEdited, [&edits] { ++edits; });
    QCompleter* completer = Edit1()->completer();
    ASSERT_NE(completer, nullptr);
    // The dialog is shown so that the completer's popup can become visible.
    m_dlg.show();
    Edit1()->setFocus();
    QTest::keyClick(Edit1(), Qt::Key_Down);
    EXPECT_TRUE(completer->popup()->isVisible()) << "Down opens the recent values";
    EXPECT_EQ(completer->completionCount(), 2);
    // Emitting activated directly acts as picking "older" from the popup; the edit takes the text
    // and FieldsEdited must fire.
    emit completer->activated(QStringLiteral("older"));
    EXPECT_EQ(Edit1()->text(), QStringLiteral("older"));
    EXPECT_GE(edits, 1);
    m_dlg.hide();
}

TEST(InputDlgCheckTest, ABadValueIsSaidUnderTheFieldAndHoldsOk) {
    CInputDlg dlg;
    dlg.SetLabels(QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("b"));
    // The check returns an empty string for a good value and a message otherwise; for "ab(c" the
    // '(' is at index 2, giving "bad at 2".
    dlg.SetCheck([](const InputValues& values) {
        return values.value1.contains(u'(')
                   ? QStringLiteral("bad at %1").arg(values.value1.indexOf(u'('))
                   : QString();
    });
    dlg.Prepare();
    auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("edit1004"));
    auto* problem = dlg.findChild<QLabel*>(QStringLiteral("problem"));
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("button1"));
    ASSERT_TRUE(edit && problem && ok);
    EXPECT_TRUE(problem->isHidden());
    const int heightBefore = dlg.height();

    // keyClicks types one character at a time, and the message is expected once the '(' has been
    // typed.
    QTest::keyClicks(edit, QStringLiteral("ab(c"));
    EXPECT_TRUE(problem->isVisibleTo(&dlg));
    EXPECT_EQ(problem->text(), QStringLiteral("bad at 2"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_GT(dlg.height(), heightBefore) << "the dialog grows to show it";
    EXPECT_GT(problem->y(), edit->geometry().bottom()) << "under the field";
    // accept while the check reports a problem leaves result() at 0, the rejected code, and keeps
    // the text.
    dlg.accept();
    EXPECT_EQ(dlg.result(), 0) << "OK is refused while the value is bad";
    EXPECT_EQ(edit->text(), QStringLiteral("ab(c")) << "and what was typed stays";

    // Two Backspaces remove 'c' and '(' and leave "ab", which passes: the message hides, OK is
    // enabled again and the height returns to its earlier value.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_TRUE(problem->isHidden());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dlg.height(), heightBefore);
    dlg.accept();
    EXPECT_EQ(dlg.m_strValue1, QStringLiteral("ab"));
}

TEST(InputDlgModalTest, EnterIsOk) {
    CInputDlg dlg;
    const InputTexts texts = DirectRenameInput(QStringLiteral("photo.jpg"));
    dlg.SetLabels(texts.prompt, texts.label1, texts.label2);
    dlg.SetValues(QStringLiteral("photo.jpg"), QString());
    bool stuck = false;
    const int result = RunModal(
        dlg,
        [](CInputDlg& d) {
            // The whole name is selected, so typing replaces it.
            QTest::keyClicks(d.focusWidget(), QStringLiteral("new.png"));
            // Return in the edit acts through the default OK button and ends the modal loop with
            // IDOK.
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        },
        &stuck);
    EXPECT_FALSE(stuck);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strValue1, QStringLiteral("new.png"));
}

TEST(InputDlgModalTest, EnterInTheSortComboIsOk) {
    CInputDlg dlg;
    dlg.SetLabels(S(u"정렬 기준 설정"), QString(), QString());
    dlg.m_choices = SortOrders();
    bool stuck = false;
    const int result = RunModal(
        dlg,
        [](CInputDlg& d) {
            // Down on the focused sort combo moves from order 0 to order 1; the keypad Enter key
            // accepts as Return does.
            QTest::keyClick(d.focusWidget(), Qt::Key_Down);
            QTest::keyClick(d.focusWidget(), Qt::Key_Enter);
        },
        &stuck);
    EXPECT_FALSE(stuck);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nChoice, 1);
}

TEST(InputDlgModalTest, EscAndCloseBoxCancelAndKeepTheMembers) {
    // Three ways out: Escape, closing the window, and clicking Cancel (button2).
    const std::function<void(CInputDlg&)> endings[] = {
        [](CInputDlg& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); },
        [](CInputDlg& d) { d.close(); },
        [](CInputDlg& d) { d.findChild<QPushButton*>(QStringLiteral("button2"))->click(); },
    };
    for (const auto& ending : endings) {
        CInputDlg dlg;
        dlg.SetLabels(QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("b"));
        dlg.SetValues(QStringLiteral("one"), QStringLiteral("two"));
        dlg.m_choices = QStringList{QStringLiteral("x"), QStringLiteral("y")};
        bool stuck = false;
        const int result = RunModal(
            dlg,
            [&ending](CInputDlg& d) {
                // Text is typed before each ending, so the checks below show that cancelling drops
                // the edits and leaves the members as SetValues set them.
                QTest::keyClicks(d.focusWidget(), QStringLiteral("typed"));
                ending(d);
            },
            &stuck);
        EXPECT_FALSE(stuck);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.m_strValue1, QStringLiteral("one"));
        EXPECT_EQ(dlg.m_strValue2, QStringLiteral("two"));
        EXPECT_EQ(dlg.m_nChoice, 0);
    }
}

} // namespace
