/*
 * A bold title label in bright text on the palette's dark background. showFolder and showList set
 * its text, both behind the same six-space indent.
 */
#include "mainwindow/ui/panetitle.h"

const QString PaneTitle::kFolderPrefix = QStringLiteral("      Mes dossiers :  ");

PaneTitle::PaneTitle(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("PaneTitle"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
    setForegroundRole(QPalette::BrightText);
    setMinimumHeight(22);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void PaneTitle::showFolder(const QString& name)
{
    // An empty name shows the caption without the colon and name.
    setText(name.isEmpty() ? QStringLiteral("      Mes dossiers") : kFolderPrefix + name);
}

void PaneTitle::showList(const QString& pane)
{
    setText(QStringLiteral("      ") + pane);
}

#include "moc_panetitle.cpp"
