#pragma once

#include <QAbstractSpinBox>

#include <optional>

// A spin box over whole numbers up to 64 bits whose text is what counts: it
// keeps whatever it is given, so that a stored value that is not a number
// reaches the editor's checks instead of being silently replaced.
class WholeSpinBox : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit WholeSpinBox(QWidget* parent = nullptr);

    void setRange(qint64 minimum, qint64 maximum);
    qint64 minimum() const { return m_minimum; }
    qint64 maximum() const { return m_maximum; }
    // When false, an emptied box gets the minimum back as the collector leaves it.
    void setEmptyAllowed(bool allowed) { m_emptyAllowed = allowed; }
    // Every click in the box selects its whole text.
    void setSelectAllOnClick(bool on) { m_selectAllOnClick = on; }

    QString text() const;
    void setText(const QString& text);
    void setValue(qint64 value);
    // Nothing when the text is not a whole number.
    std::optional<qint64> value() const;
    // Applies the correction of leaving the box (empty or below the minimum) now.
    void fixupNow();

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    void textChanged(const QString& text);

protected:
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 m_minimum = 0;
    qint64 m_maximum = 99;
    bool m_emptyAllowed = false;
    bool m_selectAllOnClick = false;
};
