/*
 * Keypad state machine. m_entry holds the shown number as C-notation text, m_accumulator the left
 * operand and m_operation the pending operator. An operator key stores or applies the pending
 * operation, and '=' applies it and clears it. A non-finite result sets m_error until 'C' or a
 * digit resets everything.
 */
#include "itemdialogs/calculator.h"

#include <cmath>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString plain(double value)
{
    // Fifteen significant digits: 0.1 + 0.2 shows 0.3 rather than 0.30000000000000004.
    return QLocale::c().toString(value, 'g', 15);
}

} // namespace

void Calculator::setValue(double value)
{
    *this = Calculator();
    m_entry = plain(value);
}

double Calculator::value() const
{
    return m_error ? 0 : QLocale::c().toDouble(m_entry);
}

QString Calculator::display(const QLocale& locale) const
{
    if (m_error)
        return QStringLiteral("Erreur");
    QString shown = m_entry;
    return shown.replace(u'.', locale.decimalPoint());
}

void Calculator::apply()
{
    const double operand = value();
    double result = operand;
    switch (m_operation.unicode()) {
    case u'+':
        result = m_accumulator + operand;
        break;
    case u'-':
        result = m_accumulator - operand;
        break;
    case u'*':
        result = m_accumulator * operand;
        break;
    case u'/':
        // NaN for a zero divisor, so the finiteness check below sets the error.
        result = operand == 0 ? NAN : m_accumulator / operand;
        break;
    default:
        break;
    }
    if (!std::isfinite(result)) {
        m_error = true;
        m_entry = QStringLiteral("0");
        return;
    }
    m_accumulator = result;
    m_entry = plain(result);
}

void Calculator::press(QChar key)
{
    // During an error only 'C' and digits act; a digit starts over as on a cleared calculator.
    if (m_error && key != u'C' && !isDigit(key))
        return;
    if (m_error && isDigit(key))
        *this = Calculator();
    switch (key.unicode()) {
    case u'C':
        *this = Calculator();
        return;
    case u'B':
        if (!m_fresh) {
            m_entry.chop(1);
            if (m_entry.isEmpty() || m_entry == u"-")
                m_entry = QStringLiteral("0");
        }
        return;
    case u'N':
        // Zero gets no sign.
        m_entry = m_entry.startsWith(u'-') ? m_entry.mid(1) : (m_entry == u"0" ? m_entry : u'-' + m_entry);
        return;
    case u'.':
    case u',':
        if (m_fresh) {
            m_entry = QStringLiteral("0");
            m_fresh = false;
            m_typed = true;
        }
        if (!m_entry.contains(u'.'))
            m_entry += u'.';
        return;
    case u'+':
    case u'-':
    case u'*':
    case u'/':
        // The first operator takes the entry as left operand. Later ones apply the pending
        // operation only if a number was keyed since, so '+' then '*' just swaps the operator.
        // Keying 2 + 3 * gives 5, then 4 = gives 20.
        if (m_operation.isNull())
            m_accumulator = value();
        else if (m_typed)
            apply();
        m_operation = key;
        m_fresh = true;
        m_typed = false;
        return;
    case u'=':
        if (!m_operation.isNull())
            apply();
        m_operation = QChar();
        m_fresh = true;
        m_typed = false;
        return;
    default:
        break;
    }
    if (!isDigit(key))
        return;
    if (m_fresh || m_entry == u"0") {
        m_entry.clear();
        m_fresh = false;
    } else if (m_entry == u"-0") {
        m_entry = QStringLiteral("-");
    }
    m_entry += key;
    m_typed = true;
}
