/*
 * Adds amount×quantity exactly as 64-bit ten-thousandths. It falls back to a double only when the
 * amount carries a large value or when the multiplication or the addition would overflow.
 */
#include "stats/amountsum.h"

#include <QtNumeric>

void AmountSum::add(const Amount::Exact& amount, qint64 quantity)
{
    qint64 product = 0;
    qint64 sum = 0;
    if (!amount.large && !qMulOverflow(amount.tenThousandths, quantity, &product) &&
        !qAddOverflow(m_tenThousandths, product, &sum)) {
        m_tenThousandths = sum;
        return;
    }
    m_beyond += amount.large.value_or(double(amount.tenThousandths) / 10000) * double(quantity);
}

double AmountSum::value() const
{
    return double(m_tenThousandths) / 10000 + m_beyond;
}

QString AmountSum::text(const QLocale& locale) const
{
    // Exact text only while nothing has spilled into the double.
    if (m_beyond == 0)
        return Amount::statisticsTextOfTenThousandths(m_tenThousandths, locale);
    return Amount::statisticsText(value(), locale);
}
