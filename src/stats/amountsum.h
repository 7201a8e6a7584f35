#pragma once

#include "store/amount.h"

#include <QLocale>
#include <QString>

// A total of amounts in whole ten-thousandths, which a double would shift
// ("1510388,35999999"); what no 64 bits can hold is added up as a double beside.
class AmountSum
{
public:
    void add(const Amount::Exact& amount, qint64 quantity);

    double value() const;
    // As Amount::statisticsText shows it.
    QString text(const QLocale& locale = QLocale()) const;

private:
    qint64 m_tenThousandths = 0;
    double m_beyond = 0;
};
