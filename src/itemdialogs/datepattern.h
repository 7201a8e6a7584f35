#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// The text of a date box: day, month and four-digit year in the order of the
// user's short date format, two digits for day and month. An empty box shows
// blanks in place of the digits and keeps the separators.
class DatePattern
{
public:
    explicit DatePattern(const QLocale& locale = QLocale());

    // "dd/MM/yyyy" for a French locale.
    QString format() const { return m_format; }
    // The input mask of a line edit holding such a date, blanks for missing digits.
    QString inputMask() const;
    // "  /  /    " for a French locale.
    QString emptyText() const;

    QString text(const QDate& date) const;
    // The date of a complete text; invalid for anything else.
    QDate date(const QString& text) const;
    // True when text has the shape of the pattern: a digit or a blank at each
    // digit place and the separators in their places.
    bool fits(const QString& text) const;

private:
    QString m_format;
};
