/*
 * A line edit with a trailing folder button, clicked or reached with Alt+Down, that only raises
 * browseRequested; the owner opens the chooser and fills in the path.
 */
#include "itemdialogs/ui/filenameedit.h"

#include <QAction>
#include <QStyle>

FileNameEdit::FileNameEdit(QWidget* parent) : QLineEdit(parent)
{
    m_browseAction = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    m_browseAction->setObjectName(QStringLiteral("BrowseButton"));
    m_browseAction->setToolTip(QStringLiteral("Parcourir (Alt+Bas)"));
    // The box's button for the keyboard too, as a drop-down list opens.
    m_browseAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    // Bound to the focused box only, so several such boxes on one form never share the shortcut.
    m_browseAction->setShortcutContext(Qt::WidgetShortcut);
    connect(m_browseAction, &QAction::triggered, this, &FileNameEdit::browseRequested);
}

#include "moc_filenameedit.cpp"
