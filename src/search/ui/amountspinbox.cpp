/*
 * A spin box for amounts whose text follows the amount box format. textFromValue writes that text
 * through Scenarios::amountText. validate and valueFromText strip the symbol and the thousands
 * blanks first, then read the number with AmountText.
 */
#include "search/ui/amountspinbox.h"

#include "itemdialogs/amounttext.h"
#include "search/scenarios.h"

#include <QLineEdit>

namespace {

// The number typed, without the symbol and the blanks between thousands.
QString bareNumber(QString text, const QString& currency)
{
    // The symbol is removed only from the end of the trimmed text. Blanks, no-break spaces and
    // narrow no-break spaces are then dropped wherever they are.
    if (!currency.isEmpty() && text.trimmed().endsWith(currency))
        text = text.trimmed().chopped(currency.size());
    text.remove(u' ');
    text.remove(QChar(0x00A0));
    text.remove(QChar(0x202F));
    return text;
}

} // namespace

AmountSpinBox::AmountSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setDecimals(2);
    setRange(0, 999999999999.99);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // An unfinished text reverts to the last value when editing ends. With keyboard tracking off,
    // the value changes only once editing finishes.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(false);
}

void AmountSpinBox::setCurrency(const QString& symbol)
{
    m_currency = symbol;
    // Redraws the text with the new symbol.
    setValue(value());
    // The line edit's text is set directly from textFromValue, which now writes the new symbol.
    lineEdit()->setText(textFromValue(value()));
}

QString AmountSpinBox::textFromValue(double value) const
{
    return Scenarios::amountText(value, m_currency, locale());
}

double AmountSpinBox::valueFromText(const QString& text) const
{
    // A text that cannot be read gives 0.
    return AmountText::read(bareNumber(text, m_currency)).value_or(0);
}

QValidator::State AmountSpinBox::validate(QString& text, int&) const
{
    const QString bare = bareNumber(text, m_currency);
    // An empty text or a lone separator is let through as unfinished, so the user can keep typing.
    if (bare.isEmpty() || bare == u"," || bare == u".")
        return QValidator::Intermediate;
    const std::optional<double> v = AmountText::read(bare);
    if (!v)
        return QValidator::Invalid;
    // An amount outside the range is refused outright rather than left unfinished, so a value
    // above the maximum cannot be typed.
    return *v >= minimum() && *v <= maximum() ? QValidator::Acceptable : QValidator::Invalid;
}

#include "moc_amountspinbox.cpp"
