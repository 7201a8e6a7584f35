#pragma once

#include <QLineEdit>

#include <optional>

class CalculatorPopup;

// An amount box: while the collector edits it, it holds the amount as typed,
// "." or "," as decimal separator; otherwise it shows the amount with
// thousands separator, two decimals and the currency symbol, and nothing for
// zero. A button opens a pocket calculator.
class AmountEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit AmountEdit(QWidget* parent = nullptr);

    void setCurrency(const QString& symbol);
    QString currency() const { return m_currency; }

    // The amount as typed.
    QString amountText() const;
    void setAmountText(const QString& text);
    // Zero for an empty box, nothing for a text that is not a number.
    std::optional<double> amount() const;
    void setAmount(double amount);

    QAction* calculatorAction() const { return m_calculatorAction; }
    CalculatorPopup* calculator() const { return m_popup; }

signals:
    // The amount changed, by typing or by the calculator.
    void amountChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startEditing();
    void showAmount();
    void openCalculator();

    QString m_amount;
    QString m_currency;
    bool m_editing = false;
    QAction* m_calculatorAction = nullptr;
    CalculatorPopup* m_popup = nullptr;
};
