#pragma once

#include <QDialog>

#include <memory>

class ListPresentation;

namespace Ui {
class Tlvparams;
}

// "Paramètres de la vue liste": grid, border, row height and selection colour
// of the item list, and the two options the cell drawing follows. Nothing
// reaches the list before OK; Annuler, Escape and the close box undo.
class Tlvparams : public QDialog
{
    Q_OBJECT

public:
    // Created once at start-up, after presentation has been restored.
    explicit Tlvparams(ListPresentation& presentation, QWidget* parent = nullptr);
    ~Tlvparams() override;

public slots:
    void OKClick();
    void AnnulerClick();
    void ParDefautClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void loadStored();

    std::unique_ptr<Ui::Tlvparams> ui;
    ListPresentation& m_presentation;
    // The colour value behind Cl, so that an untouched system colour stays one.
    quint32 m_clValue = 0;
};
