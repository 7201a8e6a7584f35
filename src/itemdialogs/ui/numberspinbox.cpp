/*
 * A double spin box that shows its number in the widget's locale with no decimals and no group
 * separator, while value() keeps up to six decimals.
 */
#include "itemdialogs/ui/numberspinbox.h"

#include <QLineEdit>

NumberSpinBox::NumberSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    // Fifteen significant digits are what the value is written with.
    setDecimals(6);
    setRange(-1e15, 1e15);
    setGroupSeparatorShown(false);
}

bool NumberSpinBox::isEmpty() const
{
    // cleanText drops prefix and suffix, so a box holding only blanks counts as empty.
    return cleanText().trimmed().isEmpty();
}

QString NumberSpinBox::textFromValue(double value) const
{
    QLocale plain = locale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Zero decimals: a value of 1234.75 is shown as "1235", while the value itself is unchanged.
    return plain.toString(value, 'f', 0);
}

double NumberSpinBox::valueFromText(const QString& text) const
{
    // Parsed in the same locale; text QLocale cannot read gives 0.
    return locale().toDouble(text.trimmed());
}

#include "moc_numberspinbox.cpp"
