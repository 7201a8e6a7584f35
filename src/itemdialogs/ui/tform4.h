#pragma once

#include "common/ui/parentblockingdialog.h"

#include <memory>

namespace Ui {
class TForm4;
}

// "Propriétés" of a folder: its name, its item count and its item file.
// Shown without a modal loop; its parent window is disabled while it shows.
class TForm4 : public ParentBlockingDialog
{
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    // Fills the dialog for folder, which holds itemCount items and lies in
    // the collection directory dataPath, and shows it.
    void showFor(const QString& folder, int itemCount, const QString& dataPath);

private:
    std::unique_ptr<Ui::TForm4> ui;
};
