/*
 * Derives a fixed-width pattern from the locale's short date format, keeping its day, month and
 * year order and its first separator. That one m_format then drives the input mask, the empty
 * text, formatting and parsing. These all use the C locale, so only the pattern decides the text's
 * shape.
 */
#include "itemdialogs/datepattern.h"

DatePattern::DatePattern(const QLocale& locale)
{
    // Keep the order and the separator of the short format, with fixed widths.
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    QString order;
    QChar separator;
    for (const QChar c : shortFormat) {
        if (c == u'd' || c == u'M' || c == u'y') {
            if (!order.contains(c))
                order.append(c);
        } else if (separator.isNull() && !order.isEmpty() && order.size() < 3) {
            separator = c;
        }
    }
    // A format missing a field falls back to day, month, year; a letter or digit separator falls
    // back to '/'.
    if (order.size() != 3 || !order.contains(u'd') || !order.contains(u'M') || !order.contains(u'y'))
        order = QStringLiteral("dMy");
    if (separator.isNull() || separator.isLetterOrNumber())
        separator = u'/';
    for (const QChar c : order) {
        if (!m_format.isEmpty())
            m_format += separator;
        m_format += c == u'd'   ? QStringLiteral("dd")
                    : c == u'M' ? QStringLiteral("MM")
                                : QStringLiteral("yyyy");
    }
}

QString DatePattern::inputMask() const
{
    QString mask;
    for (const QChar c : m_format)
        mask += (c == u'd' || c == u'M' || c == u'y') ? QString(u'9') : QString(u'\\') + c;
    return mask + QStringLiteral("; ");
}

QString DatePattern::emptyText() const
{
    QString text;
    for (const QChar c : m_format)
        text += (c == u'd' || c == u'M' || c == u'y') ? u' ' : c;
    return text;
}

QString DatePattern::text(const QDate& date) const
{
    return date.isValid() ? QLocale::c().toString(date, m_format) : emptyText();
}

QDate DatePattern::date(const QString& text) const
{
    // fits rejects a wrong length or wrong separators before parsing; what passes is left to
    // toDate, which gives an invalid date when it cannot read it.
    return fits(text) ? QLocale::c().toDate(text, m_format) : QDate();
}

bool DatePattern::fits(const QString& text) const
{
    if (text.size() != m_format.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar f = m_format.at(i);
        const bool digitPlace = f == u'd' || f == u'M' || f == u'y';
        // A blank is allowed at a digit place, so emptyText and partly filled texts fit.
        if (digitPlace ? !((text.at(i) >= u'0' && text.at(i) <= u'9') || text.at(i) == u' ')
                       : text.at(i) != f)
            return false;
    }
    return true;
}
