/*
 * Shows one tip from a fixed list, starting at a random one; Next steps forward and wraps past the
 * last. The check box is only read and set through showAtStartup and setShowAtStartup, so storing
 * the setting is left to the caller.
 */
#include "mainwindow/ui/tipwindow.h"

#include "common/randomsource.h"
#include "ui_tipwindow.h"

#include <QStyle>

TipWindow::TipWindow(QWidget* parent) : QDialog(parent), ui(new Ui::TipWindow)
{
    ui->setupUi(this);
    ui->Bulb->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
    QFont heading = ui->Heading->font();
    heading.setBold(true);
    // The heading is drawn bold at 1.3 times the point size set in the form.
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    ui->Heading->setFont(heading);
    connect(ui->NextTip, &QPushButton::clicked, this, [this] { showTip(m_current + 1); });
    connect(ui->CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    // Any random number works here because showTip wraps it into range.
    showTip(int(RandomSource::instance().bounded(quint32(tips().size()))));
}

TipWindow::~TipWindow()
{
    delete ui;
}

bool TipWindow::showAtStartup() const
{
    return ui->ShowTips->isChecked();
}

void TipWindow::setShowAtStartup(bool show)
{
    ui->ShowTips->setChecked(show);
}

void TipWindow::showTip(int index)
{
    const QStringList all = tips();
    // Wraps any index, negatives included, into 0..size-1. With eight tips, 8 gives 0 and -1 gives
    // ((-1 % 8) + 8) % 8 = 7.
    m_current = ((index % all.size()) + all.size()) % all.size();
    ui->TipText->setText(all[m_current]);
}

QStringList TipWindow::tips()
{
    // The list is built anew on each call; its order sets the numbering used by showTip and
    // currentTip.
    return {
        QStringLiteral("Appuyez sur F2 pour créer un nouvel élément dans le dossier sélectionné."),
        QStringLiteral("Rangez vos pièces, billets ou timbres dans des dossiers et des sous-dossiers : "
                       "Fichier/Nouveau/Dossier, puis Sous-dossier."),
        QStringLiteral("Vous pouvez déplacer un dossier en le faisant glisser dans l'arborescence, "
                       "juste avant le dossier où vous le déposez."),
        QStringLiteral("Les règles d'affichage (F7) colorent les éléments qui vous intéressent : "
                       "les pièces d'un pays, celles dont la cote dépasse un montant..."),
        QStringLiteral("Ajoutez jusqu'à onze champs personnalisés à vos éléments avec "
                       "Affichage/Personnaliser les champs (F3)."),
        QStringLiteral("Sauvegardez régulièrement votre collection dans une archive avec l'assistant "
                       "de Sauvegarde/Restauration du menu Outils."),
        QStringLiteral("La recherche avancée (F6) parcourt tous vos dossiers à la fois."),
        QStringLiteral("Chaque élément peut avoir deux photos : le recto et le verso."),
    };
}

#include "moc_tipwindow.cpp"
