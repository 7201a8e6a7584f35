#include "itemdialogs/ui/filenameedit.h"

#include <QAction>
#include <QStyle>

FileNameEdit::FileNameEdit(QWidget* parent) : QLineEdit(parent)
{
    m_browseAction = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    m_browseAction->setObjectName(QStringLiteral("BrowseButton"));
    m_browseAction->setToolTip(QStringLiteral("Parcourir"));
    connect(m_browseAction, &QAction::triggered, this, &FileNameEdit::browseRequested);
}

#include "moc_filenameedit.cpp"
