#pragma once

#include <QDialog>

#include <memory>
#include <optional>

class Collections;
class TGest;

namespace Ui {
class Tcolchange;
}

// "Changer de collection": the collector picks the collection to open, or
// goes on to the management dialog.
class Tcolchange : public QDialog
{
    Q_OBJECT

public:
    // collections and manager must outlive the dialog.
    Tcolchange(Collections& collections, TGest& manager, QWidget* parent = nullptr);
    ~Tcolchange() override;

    // Modal; the number of the collection to open on OK, nothing on Annuler.
    std::optional<int> run();

public slots:
    void OKClick();
    void GererClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void fillList();
    void showCurrent();

    std::unique_ptr<Ui::Tcolchange> ui;
    Collections& m_collections;
    TGest& m_manager;
    std::optional<int> m_chosen;
};
