/*
 * Puts two sunken count panels and a hidden warning label on the main window's status bar, then
 * rewrites their text as the shown pane changes. showCount and showFolders share the same two
 * panels: showCount empties the second panel and removes its frame, and showFolders frames it
 * again, so whichever ran last decides how it looks. showDamage only touches the warning label,
 * which stays hidden while there is nothing to warn about.
 */
#include "mainwindow/ui/statuspanels.h"

#include <QLabel>
#include <QStatusBar>

StatusPanels::StatusPanels(QStatusBar* bar) : QObject(bar)
{
    bar->setObjectName(QStringLiteral("StatusBar"));
    // Minimum widths in pixels. addWidget's second argument is the stretch factor, so panel 0 gets
    // 0 and keeps its width while panel 1 gets 1 and takes the spare room.
    const int widths[2] = {178, 160};
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(m_panels[i], i);
    }
    m_damage = new QLabel(bar);
    m_damage->setObjectName(QStringLiteral("DamageWarning"));
    m_damage->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    m_damage->hide();
    // A permanent widget sits at the right end and is not covered by temporary status messages, so
    // the warning stays in view while hints come and go.
    bar->addPermanentWidget(m_damage);
}

void StatusPanels::showCount(const QString& text)
{
    m_panels[0]->setText(text);
    // A to-buy or web count needs only one panel, so the second is emptied and its frame dropped;
    // showFolders draws the frame again.
    m_panels[1]->setText(QString());
    m_panels[1]->setFrameShape(QFrame::NoFrame);
}

void StatusPanels::showFolders(int folders, int items, qsizetype selected)
{
    m_panels[0]->setText(QStringLiteral("%1 Dossier(s)").arg(folders));
    m_panels[1]->setFrameShape(QFrame::Panel);
    m_panels[1]->setFrameShadow(QFrame::Sunken);
    // With no folder at all there is nothing to count, so the second panel says how to create one
    // instead.
    if (folders == 0) {
        m_panels[1]->setText(QStringLiteral(
            "Allez dans le menu Fichier/Nouveau puis cliquez sur Dossier pour créer un nouveau dossier"));
        return;
    }
    m_panels[1]->setText(
        QStringLiteral("%1 Elément(s) dans ce dossier, %2 sélectionné(s)").arg(items).arg(selected));
}

void StatusPanels::showDamage(bool folderDamaged, bool treeDamaged, const QString& treeWarning)
{
    // Short words beside the counts; the whole explanation in the tooltip.
    QStringList warnings;
    QStringList explanations;
    if (folderDamaged)
        warnings << QStringLiteral("Dossier endommagé : lecture seule");
    if (treeDamaged) {
        warnings << QStringLiteral("Arborescence incomplète");
        explanations << treeWarning;
    }
    m_damage->setText(warnings.join(QStringLiteral(" — ")));
    m_damage->setToolTip(explanations.join(u'\n'));
    // With neither flag set, the joined text is empty and the label hides. With both set, the
    // label reads the two words joined by a dash, and the tooltip holds only the tree warning.
    m_damage->setVisible(!warnings.isEmpty());
}

#include "moc_statuspanels.cpp"
