#pragma once

#include <QDialog>

#include <memory>

class Collections;

namespace Ui {
class TGest;
}

// "Gestion de plusieurs collections": create, rename and delete collections
// and choose the one opened at start-up. Edits the shared collection list;
// the list file and the start-up number are written whenever it closes.
class TGest : public QDialog
{
    Q_OBJECT

public:
    static const QString kAddTitle;
    static const QString kAddPrompt;
    static const QString kRenameTitle;
    static const QString kRenamePrompt;

    // collections must outlive the dialog.
    explicit TGest(Collections& collections, QWidget* parent = nullptr);
    ~TGest() override;

    // Modal.
    void run();

public slots:
    void NouvelleClick();
    void RenommerClick();
    void SupprimerClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ListeClick();
    void DemarrerChange(int index);
    int selectedRow() const;
    void selectFirstIfNone();
    void showStartup();

    std::unique_ptr<Ui::TGest> ui;
    Collections& m_collections;
};
