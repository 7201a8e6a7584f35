#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class AmountSpinBox;
class CollectionSession;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// "Scénarios": seven ready-made questions over the ticked folders. The
// scenario, Y, the amount and the years stay from one opening to the next.
class TScenaform : public QDialog
{
    Q_OBJECT

public:
    static const QString kNoResult;
    static const QString kNoParameters;

    explicit TScenaform(QWidget* parent = nullptr);

    // Shows the window, modal, over the folders of session. fieldNames are
    // the captions of the list columns after the reference, by value position.
    void open(const CollectionSession& session, const QStringList& fieldNames, const QString& currency);

    // "&Calculer".
    void calculate();

    QListWidget* folderList() const { return m_folders; }
    QPushButton* selectAllButton() const { return m_selectAll; }
    QPushButton* selectNoneButton() const { return m_selectNone; }
    QComboBox* scenarioList() const { return m_scenarios; }
    QComboBox* fieldList() const { return m_fields; }
    QLineEdit* valueBox() const { return m_value; }
    AmountSpinBox* amountBox() const { return m_amount; }
    QSpinBox* fromBox() const { return m_from; }
    QSpinBox* toBox() const { return m_to; }
    QStackedWidget* parameterPages() const { return m_pages; }
    QLabel* resultLabel() const { return m_result; }
    QPushButton* calculateButton() const { return m_calculate; }
    QPushButton* closeButton() const { return m_close; }
    // The result as built, before its carriage returns became line breaks.
    const QString& resultText() const { return m_resultText; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void showParameters();
    void changed();
    void resetResult();
    QList<int> tickedFolders() const;

    const CollectionSession* m_session = nullptr;
    QStringList m_fieldNames;
    QString m_currency;
    QString m_resultText;
    QListWidget* m_folders = nullptr;
    QPushButton* m_selectAll = nullptr;
    QPushButton* m_selectNone = nullptr;
    QComboBox* m_scenarios = nullptr;
    QStackedWidget* m_pages = nullptr;
    QComboBox* m_fields = nullptr;
    QLineEdit* m_value = nullptr;
    AmountSpinBox* m_amount = nullptr;
    QSpinBox* m_from = nullptr;
    QSpinBox* m_to = nullptr;
    QLabel* m_result = nullptr;
    QPushButton* m_calculate = nullptr;
    QPushButton* m_close = nullptr;
};
