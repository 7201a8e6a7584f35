#pragma once

#include <QDoubleSpinBox>

// An amount shown with two decimals, a plain blank between thousands, a
// blank and the currency symbol; typed with "." or ",", blanks ignored.
class AmountSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit AmountSpinBox(QWidget* parent = nullptr);

    void setCurrency(const QString& symbol);
    QString currency() const { return m_currency; }

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

private:
    QString m_currency;
};
