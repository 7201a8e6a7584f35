/*
 * A line edit for dates, typed through an input mask taken from the date pattern or picked in a
 * pop-up calendar opened by a trailing button. The pattern converts both ways: openCalendar reads
 * the typed text into a date to preselect, and a picked date is written back as pattern text.
 * dateChanged comes from typing and from picking, never from setDateText or clearDate.
 */
#include "itemdialogs/ui/datebox.h"

#include "common/clock.h"
#include "itemdialogs/ui/editoricons.h"

#include <QAction>
#include <QCalendarWidget>
#include <QScreen>

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(m_pattern.inputMask());
    m_calendarAction = addAction(EditorIcons::calendar(), QLineEdit::TrailingPosition);
    m_calendarAction->setObjectName(QStringLiteral("CalendarButton"));
    m_calendarAction->setToolTip(QStringLiteral("Calendrier (Alt+Bas)"));
    // The box's button for the keyboard too, as a drop-down list opens.
    m_calendarAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    m_calendarAction->setShortcutContext(Qt::WidgetShortcut);
    connect(m_calendarAction, &QAction::triggered, this, &DateBox::openCalendar);
    m_calendar = new QCalendarWidget(this);
    // As a Qt::Popup window the calendar floats above the form and closes itself on a click
    // outside it.
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setGridVisible(true);
    // setText raises no textEdited, so a picked date announces itself with an explicit
    // dateChanged.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate date) {
        m_calendar->hide();
        setText(m_pattern.text(date));
        emit dateChanged();
    });
    // Enter or a double-click in the calendar takes the same path as a single click.
    connect(m_calendar, &QCalendarWidget::activated, m_calendar, &QCalendarWidget::clicked);
    // Only the collector's typing reaches here; setDateText and clearDate stay silent.
    connect(this, &QLineEdit::textEdited, this, &DateBox::dateChanged);
}

void DateBox::setDateText(const QString& text)
{
    setText(text);
}

void DateBox::clearDate()
{
    clear();
}

void DateBox::openCalendar()
{
    const QDate date = m_pattern.date(dateText());
    // An empty or unreadable box opens the calendar on today's date.
    m_calendar->setSelectedDate(date.isValid() ? date : Clock::instance().now().date());
    m_calendar->adjustSize();
    // Right edges aligned, just below the box.
    QPoint at = mapToGlobal(QPoint(width() - m_calendar->width(), height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // When the calendar would pass the bottom of the screen's free area, it opens above the
        // box instead.
        if (at.y() + m_calendar->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
        // Keeps the whole calendar within the screen's free area horizontally.
        at.setX(qBound(area.left(), at.x(), area.right() - m_calendar->width()));
    }
    m_calendar->move(at);
    m_calendar->show();
    m_calendar->setFocus();
}

#include "moc_datebox.cpp"
