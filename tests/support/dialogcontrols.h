/*
 * Helpers that find a dialog's controls by object name and close a dialog in each way a collector
 * can. control stops the test with qFatal when no child has the name, so a renamed control fails
 * loudly instead of being skipped.
 */
#pragma once

#include <QPushButton>
#include <QtTest>

// Finding and working the controls of a dialog by their object names.
namespace dialogcontrols {

template <typename T = QWidget> T* control(QWidget* dialog, const char* name)
{
    T* found = dialog->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline void click(QWidget* dialog, const char* button)
{
    QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
}

// The ways a collector closes a dialog.
enum class Leave
{
    OkButton,
    AnnulerButton,
    FermerButton,
    Escape,
    Enter,
    CloseBox
};

inline void leave(QWidget* dialog, Leave how)
{
    switch (how) {
    case Leave::OkButton:
        click(dialog, "OK");
        break;
    case Leave::AnnulerButton:
        click(dialog, "Annuler");
        break;
    case Leave::FermerButton:
        click(dialog, "Fermer");
        break;
    case Leave::Escape:
        // The key goes to the focused widget when there is one, as a real keystroke would.
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        break;
    case Leave::Enter:
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
        break;
    case Leave::CloseBox:
        dialog->close();
        break;
    }
}

} // namespace dialogcontrols

using namespace dialogcontrols;
