#pragma once

#include "store/fielddefinitions.h"

#include <QDialog>

namespace Ui {
class Tnewcol;
}

// "Ajouter un champ": the title, kind and width of a new custom field. It
// ends with OK only once the collector has confirmed that fields stay.
class Tnewcol : public QDialog
{
    Q_OBJECT

public:
    explicit Tnewcol(QWidget* parent = nullptr);
    ~Tnewcol() override;

    // Empty title, Texte, width 50.
    void reset();
    FieldDefinition field() const;

public slots:
    void OkClick();
    void AnnulerClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui::Tnewcol* ui;
};
