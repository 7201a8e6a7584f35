#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TForm4;
}

// "Propriétés" of a folder: its name, its item count and its item file.
// Shown without a modal loop; its parent window is disabled while it shows.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    // Fills the dialog for folder, which holds itemCount items and lies in
    // the collection directory dataPath, and shows it.
    void showFor(const QString& folder, int itemCount, const QString& dataPath);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void releaseParent();

    std::unique_ptr<Ui::TForm4> ui;
    // The window this dialog disabled, and only that one, is enabled again.
    QPointer<QWidget> m_disabledParent;
};
