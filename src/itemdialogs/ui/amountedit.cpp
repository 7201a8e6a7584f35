/*
 * A line edit that shows the amount as typed while it has focus or takes keys, and the formatted
 * amount with the currency otherwise. m_amount is the one source: user edits write it only in
 * editing mode, setAmountText and the calculator write it directly, and showAmount derives the
 * shown text from it. The calculator popup opens from a trailing button or Alt+Down, starts from
 * the current amount, and sends its result back through setAmount and amountChanged.
 */
#include "itemdialogs/ui/amountedit.h"

#include "itemdialogs/amounttext.h"
#include "itemdialogs/ui/calculatorpopup.h"
#include "itemdialogs/ui/editoricons.h"
#include "store/amount.h"

#include <QAction>
#include <QFocusEvent>
#include <QRegularExpressionValidator>
#include <QScreen>

AmountEdit::AmountEdit(QWidget* parent) : QLineEdit(parent)
{
    // Fifteen digits each side at most: the amount is written with fifteen significant digits.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\s*[-+]?[0-9]{0,15}([.,][0-9]{0,15})?\s*)")), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_calculatorAction = addAction(EditorIcons::calculator(), QLineEdit::TrailingPosition);
    m_calculatorAction->setObjectName(QStringLiteral("CalculatorButton"));
    m_calculatorAction->setToolTip(QStringLiteral("Calculatrice (Alt+Bas)"));
    // The box's button for the keyboard too, as a drop-down list opens.
    m_calculatorAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    m_calculatorAction->setShortcutContext(Qt::WidgetShortcut);
    connect(m_calculatorAction, &QAction::triggered, this, &AmountEdit::openCalculator);
    m_popup = new CalculatorPopup(this);
    connect(m_popup, &CalculatorPopup::accepted, this, [this](double value) {
        setAmount(value);
        emit amountChanged();
    });
    // Only user edits in editing mode reach m_amount, so the formatted display is never copied
    // back into it.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_editing) {
            m_amount = text;
            emit amountChanged();
        }
    });
}

void AmountEdit::setCurrency(const QString& symbol)
{
    m_currency = symbol;
    // A new symbol redraws the formatted text at once, unless the collector is typing.
    if (!m_editing)
        showAmount();
}

QString AmountEdit::amountText() const
{
    return m_amount;
}

void AmountEdit::setAmountText(const QString& text)
{
    m_amount = text;
    if (m_editing)
        setText(text);
    else
        showAmount();
}

std::optional<double> AmountEdit::amount() const
{
    // A blank text counts as 0 rather than as unreadable.
    if (m_amount.trimmed().isEmpty())
        return 0.0;
    return AmountText::read(m_amount);
}

void AmountEdit::setAmount(double amount)
{
    // Zero is kept as an empty text, so the box stays empty.
    setAmountText(amount == 0 ? QString() : Amount::storedText(amount));
}

void AmountEdit::startEditing()
{
    // The guard keeps later keys from resetting the text and the cursor.
    if (m_editing)
        return;
    m_editing = true;
    setText(m_amount);
}

void AmountEdit::showAmount()
{
    m_editing = false;
    // A text that is not an amount stays as typed, for the collector to correct.
    const std::optional<double> value = amount();
    // A text that cannot be read is shown as typed; the cursor goes to the start.
    setText(value ? AmountText::display(*value, m_currency) : m_amount);
    setCursorPosition(0);
}

void AmountEdit::focusInEvent(QFocusEvent* event)
{
    startEditing();
    QLineEdit::focusInEvent(event);
}

void AmountEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The formatted text is restored after the base class has handled the focus loss.
    showAmount();
}

void AmountEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys switch back to the typed text even when the focus was already in the box.
    startEditing();
    QLineEdit::keyPressEvent(event);
}

void AmountEdit::openCalculator()
{
    m_popup->start(amount().value_or(0));
    m_popup->adjustSize();
    // The popup's right edge lines up with the box, just below it; it goes above the box when it
    // would pass the bottom of the screen, and is kept within the screen sideways.
    QPoint at = mapToGlobal(QPoint(width() - m_popup->width(), height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        if (at.y() + m_popup->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        at.setX(qBound(area.left(), at.x(), area.right() - m_popup->width()));
    }
    m_popup->move(at);
    m_popup->show();
}

#include "moc_amountedit.cpp"
