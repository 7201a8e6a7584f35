#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

// The pocket calculator of an amount box: operations are done from left to
// right as they are keyed, as on a pocket calculator.
class Calculator
{
public:
    // Keys: '0' to '9', '.' or ',' (decimal separator), '+', '-', '*', '/',
    // '=', 'C' (clear), 'B' (rub out the last digit) and 'N' (change sign).
    void press(QChar key);
    void setValue(double value);

    // The number shown; 0 after an error.
    double value() const;
    bool hasError() const { return m_error; }
    // The number in the locale's notation, or "Erreur".
    QString display(const QLocale& locale = QLocale()) const;

private:
    void apply();

    QString m_entry = QStringLiteral("0"); // C notation
    double m_accumulator = 0;
    QChar m_operation;
    bool m_fresh = true;  // the next digit starts a new number
    bool m_typed = false; // a number was keyed since the last operation
    bool m_error = false;
};
