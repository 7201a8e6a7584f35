/*
 * Implements a spin box over 64-bit whole numbers that keeps its raw text in the line edit and
 * parses it only when value() is asked for. validate() and fixup() keep what is typed to digits,
 * with a leading minus sign only when the minimum is negative, within the range. fixupNow()
 * applies the same correction that leaving the box would. Stepping works from the parsed value and
 * treats unreadable text as if it sat at the minimum. A filter on the line edit can turn each
 * click into a select-all.
 */
#include "itemdialogs/ui/wholespinbox.h"

#include <QEvent>
#include <QLineEdit>

WholeSpinBox::WholeSpinBox(QWidget* parent) : QAbstractSpinBox(parent)
{
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textChanged, this, &WholeSpinBox::textChanged);
    setText(QStringLiteral("0"));
}

void WholeSpinBox::setRange(qint64 minimum, qint64 maximum)
{
    m_minimum = minimum;
    // The maximum is never below the minimum, so qBound in setValue always has a valid range.
    m_maximum = qMax(minimum, maximum);
}

QString WholeSpinBox::text() const
{
    return lineEdit()->text();
}

void WholeSpinBox::setText(const QString& text)
{
    lineEdit()->setText(text);
}

void WholeSpinBox::setValue(qint64 value)
{
    setText(QString::number(qBound(m_minimum, value, m_maximum)));
}

std::optional<qint64> WholeSpinBox::value() const
{
    bool ok = false;
    const qint64 v = text().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

void WholeSpinBox::fixupNow()
{
    QString input = text();
    int pos = 0;
    // Only text that is not Acceptable is corrected. Empty text stays as it is when empties are
    // allowed.
    if (validate(input, pos) != QValidator::Acceptable) {
        fixup(input);
        setText(input);
    }
}

void WholeSpinBox::stepBy(int steps)
{
    // Unreadable text steps up from minimum−1, so one step lands on the minimum, and steps down
    // from the minimum itself. For example, with minimum 0 and text "abc", a step of +1 starts at
    // −1 and gives 0.
    const qint64 current = value().value_or(m_minimum - (steps > 0 ? 1 : 0));
    qint64 next = current;
    if (steps > 0)
        next = current > m_maximum - steps ? m_maximum : current + steps;
    else
        next = current < m_minimum - steps ? m_minimum : current + steps;
    setValue(next);
    selectAll();
}

QAbstractSpinBox::StepEnabled WholeSpinBox::stepEnabled() const
{
    const std::optional<qint64> v = value();
    if (!v)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (*v < m_maximum)
        enabled |= StepUpEnabled;
    if (*v > m_minimum)
        enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State WholeSpinBox::validate(QString& input, int&) const
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return m_emptyAllowed ? QValidator::Acceptable : QValidator::Intermediate;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A minus sign is accepted only as the first character and only when the range allows
        // negatives.
        const bool sign = i == 0 && c == u'-' && m_minimum < 0;
        if (!sign && (c < u'0' || c > u'9'))
            return QValidator::Invalid;
    }
    // A lone minus is Intermediate so typing can go on.
    if (text == u"-")
        return QValidator::Intermediate;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    // Text beyond 64 bits fails to parse, and values above the maximum are refused outright.
    // Either way the keystroke that caused it is rejected.
    if (!ok || v > m_maximum)
        return QValidator::Invalid;
    // Values below the minimum are only Intermediate because more digits may bring them into
    // range. For example, with minimum 10, "1" may become "15".
    return v < m_minimum ? QValidator::Intermediate : QValidator::Acceptable;
}

void WholeSpinBox::fixup(QString& input) const
{
    const std::optional<qint64> v = [&]() -> std::optional<qint64> {
        bool ok = false;
        const qint64 n = input.trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }();
    // Empty, unreadable, or too-small text becomes the minimum. Text that already parses and is
    // not below the minimum is left as it is.
    if (!v || *v < m_minimum)
        input = QString::number(m_minimum);
}

bool WholeSpinBox::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting after the line edit has handled the release, which would move the caret.
    if (m_selectAllOnClick && watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        // The line edit handles the release first, which places the caret. Selecting afterwards
        // and returning true keeps the event from being delivered a second time.
        lineEdit()->event(event);
        lineEdit()->selectAll();
        return true;
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}

#include "moc_wholespinbox.cpp"
