#pragma once

#include <QDialog>

#include <memory>

class FolderTree;

namespace Ui {
class TForm3;
}

// The destination chooser of the copy and move commands: the whole folder
// tree, from which the collector picks the folder the items go to.
class TForm3 : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Copy,
        Move
    };

    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // Shows the dialog modally over a copy of tree. The pre-order index of the
    // chosen folder, or -1 when the dialog is cancelled or no folder is chosen.
    int choose(Mode mode, const FolderTree& tree);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // Replaces the tree shown by a copy of tree, fully expanded, nothing chosen.
    void setTree(const FolderTree& tree);
    int chosenFolder() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TForm3> ui;
    Mode m_mode = Mode::Copy;
};
