#pragma once

#include "common/ui/parentblockingdialog.h"

#include <memory>

class Settings;

namespace Ui {
class TForm9;
}

// "Confirmations et messages": whether deleting items, deleting folders and
// quitting ask first. While Pelmora runs, the ticks are the switches every
// command reads. Shown without a modal loop; its parent window is disabled
// while it shows.
class TForm9 : public ParentBlockingDialog
{
    Q_OBJECT

public:
    enum Entry
    {
        ItemDeletion,
        FolderDeletion,
        Quit
    };

    static const QString kFolderWarning;

    // Loads the switches from settings, which must outlive the dialog.
    explicit TForm9(Settings& settings, QWidget* parent = nullptr);
    ~TForm9() override;

    bool confirmItemDeletion() const { return isTicked(ItemDeletion); }
    bool confirmFolderDeletion() const { return isTicked(FolderDeletion); }
    bool confirmQuit() const { return isTicked(Quit); }
    bool isTicked(Entry entry) const;

    // Puts the stored switches, or their defaults, back into the ticks.
    void loadSwitches();

public slots:
    void OKClick();
    void AnnulerClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setTicked(Entry entry, bool ticked);
    std::unique_ptr<Ui::TForm9> ui;
    Settings& m_settings;
};
