#pragma once

#include "itemdialogs/calculator.h"

#include <QFrame>

class QLabel;

// The pop-up calculator of an amount box. It closes on "OK" or Enter with
// accepted(value), on Escape or a click outside without it.
class CalculatorPopup : public QFrame
{
    Q_OBJECT

public:
    explicit CalculatorPopup(QWidget* parent = nullptr);

    void start(double value);
    QLabel* display() const { return m_display; }

signals:
    void accepted(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press(QChar key);
    void accept();

    Calculator m_calculator;
    QLabel* m_display = nullptr;
};
