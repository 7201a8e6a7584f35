#pragma once

#include <QDialog>
#include <QPointer>

// A dialog shown without a modal loop that disables the window it belongs to
// while it is visible, and enables only that window again when it hides.
// Nothing inside it takes the focus: the dialog itself does, so that Enter
// and Escape still answer.
class ParentBlockingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ParentBlockingDialog(QWidget* parent = nullptr);
    ~ParentBlockingDialog() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void releaseParent();

    QPointer<QWidget> m_disabledParent;
};
