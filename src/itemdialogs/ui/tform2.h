#pragma once

#include "itemdialogs/itemform.h"
#include "itemdialogs/typehistory.h"

#include <QDialog>

#include <array>

class AmountEdit;
class DateBox;
class FileNameEdit;
class ItemEditorHost;
class NumberSpinBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
struct SettingKey;

namespace Ui {
class TForm2;
}

// The item editor, "Ajouter un élément" and "Modifier un élément": one item
// of the selected folder, its standard fields on "Général" and the
// collection's own fields on "Avancé". Created once and reused; it is shown
// without a modal loop but blocks every other window while it is visible.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Create,
        Modify
    };

    explicit TForm2(ItemEditorHost* host, QWidget* parent = nullptr);
    ~TForm2() override;

    // The create command: a new item, proposed with the next reference.
    void openForCreate();
    // The modify command on the item at row. When the item cannot be read
    // (reference, Cote, fewer than eight values) the conversion error is
    // shown instead, the editor stays hidden and the result is false.
    bool openForModify(int row);

    Mode mode() const { return m_mode; }
    bool isModified() const { return m_modified; }
    const TypeHistory& typeHistory() const { return m_history; }

    // Append a new item, or replace the one being modified, built from values.

public slots:
    void OKbuttonClick();
    void BitBtn2Click();
    void reject() override;

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot
    {
        QLabel* label = nullptr;
        QLineEdit* text = nullptr;
        NumberSpinBox* number = nullptr;
        DateBox* date = nullptr;
        AmountEdit* amount = nullptr;
    };

    void FormShow();
    void showAndFocus();
    void fill(const ItemForm::Loaded& loaded);
    QString readSlot(const Slot& slot) const;
    void reset();
    ItemFormValues formValues() const;
    void writeBack(const ItemFormValues& values);
    QWidget* control(const ItemForm::Failure& failure) const;
    void arTypeKeyUp(QKeyEvent* event);
    void PaysKeyUp(QKeyEvent* event);
    void browse(FileNameEdit* box);
    void markModified() { m_modified = true; }
    QWidget* messageParent();

    Ui::TForm2* ui;
    ItemEditorHost* m_host;
    Mode m_mode = Mode::Create;
    int m_row = -1;
    bool m_modified = false;
    QString m_textBeforeKey;
    TypeHistory m_history;
    std::array<Slot, ItemForm::kSlots> m_slots;
};
