/*
 * A popup keypad around m_calculator. Buttons and keyboard both go through press, which hands one
 * key character to the calculator and refreshes the label from its display text. start seeds the
 * calculator with a value. accept presses "=" first and, unless the calculator reports an error,
 * hides the popup and emits the result, while Escape only hides it and emits nothing.
 */
#include "itemdialogs/ui/calculatorpopup.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

struct Key
{
    const char16_t* caption;
    // The key character sent to the calculator; 0 marks the OK button, which accepts instead.
    char16_t key; // 0: OK
};

// Pocket calculator layout, four rows of five keys.
const Key kKeys[4][5] = {
    {{u"7", u'7'}, {u"8", u'8'}, {u"9", u'9'}, {u"÷", u'/'}, {u"C", u'C'}},
    {{u"4", u'4'}, {u"5", u'5'}, {u"6", u'6'}, {u"×", u'*'}, {u"←", u'B'}},
    {{u"1", u'1'}, {u"2", u'2'}, {u"3", u'3'}, {u"−", u'-'}, {u"±", u'N'}},
    {{u"0", u'0'}, {u",", u','}, {u"=", u'='}, {u"+", u'+'}, {u"OK", 0}},
};

} // namespace

CalculatorPopup::CalculatorPopup(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    m_display = new QLabel(this);
    m_display->setObjectName(QStringLiteral("CalculatorDisplay"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameShape(QFrame::Panel);
    m_display->setFrameShadow(QFrame::Sunken);
    m_display->setMinimumHeight(m_display->fontMetrics().height() + 6);
    grid->addWidget(m_display, 0, 0, 1, 5);
    const QLocale locale;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            const Key k = kKeys[row][col];
            auto* button = new QToolButton(this);
            // The decimal key shows the locale's decimal point but still sends ",".
            const QString caption = k.key == u',' ? locale.decimalPoint() : QString::fromUtf16(k.caption);
            button->setText(caption);
            // Object names carry the key character, e.g. "CalculatorKey_/" for division; the OK
            // button is "CalculatorOk".
            button->setObjectName(k.key ? QStringLiteral("CalculatorKey_%1").arg(QChar(k.key))
                                        : QStringLiteral("CalculatorOk"));
            button->setMinimumSize(30, 26);
            // Buttons never take focus, so typed keys keep reaching keyPressEvent.
            button->setFocusPolicy(Qt::NoFocus);
            grid->addWidget(button, row + 1, col);
            const QChar key(k.key);
            connect(button, &QToolButton::clicked, this, [this, key] {
                // A null QChar comes from key 0, the OK button.
                if (key.isNull())
                    accept();
                else
                    press(key);
            });
        }
}

void CalculatorPopup::start(double value)
{
    m_calculator.setValue(value);
    m_display->setText(m_calculator.display());
}

void CalculatorPopup::press(QChar key)
{
    m_calculator.press(key);
    m_display->setText(m_calculator.display());
}

void CalculatorPopup::accept()
{
    m_calculator.press(u'=');
    // On an error the popup stays open, showing the calculator's error text.
    if (m_calculator.hasError()) {
        m_display->setText(m_calculator.display());
        return;
    }
    hide();
    emit accepted(m_calculator.value());
}

void CalculatorPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        hide();
        return;
    case Qt::Key_Backspace:
        // Backspace and Delete send the same characters as the ← and C buttons.
        press(u'B');
        return;
    case Qt::Key_Delete:
        press(u'C');
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Both "." and "," are forwarded; "±" has no key of its own and comes only from its button.
    if (text.size() == 1 && QStringLiteral("0123456789.,+-*/=").contains(text.at(0))) {
        press(text.at(0));
        return;
    }
    // Any other key goes to the frame.
    QFrame::keyPressEvent(event);
}

#include "moc_calculatorpopup.cpp"
