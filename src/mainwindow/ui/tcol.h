#pragma once

#include <QDialog>

class ColumnManager;
class Settings;
class TReorder;
class Tnewcol;

namespace Ui {
class TCol;
}

// "Personnaliser les champs": captions and widths of the list columns, kinds
// of the custom fields, and the way to add a field. Changes show on the list
// at once; closing the dialog, by any means, stores them.
//
// Open it with open() or show(), not exec(): it hides itself while the
// column order dialog is open.
class TCol : public QDialog
{
    Q_OBJECT

public:
    // Entries 0 to 7 are list columns 0 to 7; "Remarques" is not listed.
    static constexpr int kStandardEntries = 8;
    static constexpr int kMaxEntries = 19;

    TCol(ColumnManager* columns, Settings* settings, TReorder* reorder, QWidget* parent = nullptr);
    ~TCol() override;

    Tnewcol* newFieldDialog() const { return m_newcol; }

    // The list column an entry stands for.
    static int columnOf(int entry) { return entry < kStandardEntries ? entry : entry + 1; }

public slots:
    void AjouterClick();
    void ReorganiserClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillList();
    void entrySelected(int entry);
    void titleChanged(const QString& text);
    void widthChanged(int width);
    void widthTextChanged(const QString& text);
    void kindChanged(int kind);
    void fieldAccepted();
    // Says why the title being typed cannot be stored and puts the collector
    // back in its box; false when it can.
    bool titleRefused();

    Ui::TCol* ui;
    ColumnManager* m_columns;
    Settings* m_settings;
    TReorder* m_reorder;
    Tnewcol* m_newcol;
    bool m_reordering = false;
    // The entry whose title the title box holds.
    int m_entry = -1;
};
