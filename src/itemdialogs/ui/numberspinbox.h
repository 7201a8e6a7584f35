#pragma once

#include <QDoubleSpinBox>

// The number box of a Numeric custom field: it keeps the decimals of the
// value it holds but shows the number without them.
class NumberSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit NumberSpinBox(QWidget* parent = nullptr);

    // True while the collector has emptied the box.
    bool isEmpty() const;

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
};
