#pragma once

#include "itemdialogs/datepattern.h"

#include <QLineEdit>

class QCalendarWidget;

// The date box of a Date custom field: day, month and four-digit year typed
// in a fixed pattern, or picked from a calendar. An empty box keeps the
// separators and shows blanks for the digits.
class DateBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateBox(QWidget* parent = nullptr);

    // The box's text as written: "25/12/2003", or the empty pattern.
    QString dateText() const { return displayText(); }
    void setDateText(const QString& text);
    void clearDate();

    QAction* calendarAction() const { return m_calendarAction; }
    QCalendarWidget* calendar() const { return m_calendar; }

signals:
    // The collector typed in the box or picked a date.
    void dateChanged();

private:
    void openCalendar();

    DatePattern m_pattern;
    QAction* m_calendarAction = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};
