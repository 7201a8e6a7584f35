/*
 * Disables the parent when the dialog is shown by the program, and enables that same parent again
 * when the dialog is hidden by the program or destroyed. The guarded pointer remembers which
 * window to release and becomes null if that window is deleted first.
 */
#include "common/ui/parentblockingdialog.h"

#include <QShowEvent>

ParentBlockingDialog::ParentBlockingDialog(QWidget* parent) : QDialog(parent) {}

ParentBlockingDialog::~ParentBlockingDialog()
{
    releaseParent();
}

void ParentBlockingDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        QWidget* owner = parentWidget();
        // A parent that is already disabled is not remembered, so this dialog never enables it
        // later.
        if (owner && owner->isEnabled() && !m_disabledParent) {
            m_disabledParent = owner;
            owner->setEnabled(false);
            // A child window is disabled along with its parent.
            setEnabled(true);
        }
        setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}

void ParentBlockingDialog::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        releaseParent();
    QDialog::hideEvent(event);
}

void ParentBlockingDialog::releaseParent()
{
    if (m_disabledParent)
        m_disabledParent->setEnabled(true);
    m_disabledParent = nullptr;
}

#include "moc_parentblockingdialog.cpp"
