/*
 * Lets the collector choose a collection from the names Collections holds, or go on to the TGest
 * manager and come back to a refreshed list. run() clears m_chosen, runs the dialog modally and
 * returns what OKClick stored; Annuler leaves it empty. Each show that the program starts reloads
 * the collections, then refills the list and the line naming the current collection.
 */
#include "mainwindow/ui/tcolchange.h"

#include "common/ui/prompter.h"
#include "mainwindow/ui/tgest.h"
#include "store/collections.h"
#include "ui_tcolchange.h"

#include <QShowEvent>
#include <QStyle>

#include <algorithm>

Tcolchange::Tcolchange(Collections& collections, TGest& manager, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Tcolchange>()), m_collections(collections), m_manager(manager)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // uic drops the carriage returns of the .ui text.
    ui->Texte->setText(ui->Texte->text().replace(u'\n', QStringLiteral("\r\n")));
    ui->Image->setPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(48, 48));

    connect(ui->OK, &QPushButton::clicked, this, &Tcolchange::OKClick);
    connect(ui->Annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->Gerer, &QPushButton::clicked, this, &Tcolchange::GererClick);
}

Tcolchange::~Tcolchange()
{
    // Every child's connections to this dialog are cut before its members are destroyed, so a
    // signal a child sends while the base class deletes it reaches none of this dialog's slots.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

std::optional<int> Tcolchange::run()
{
    // Cleared first so that an OK from an earlier run does not come back after an Annuler.
    m_chosen.reset();
    exec();
    return m_chosen;
}

void Tcolchange::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, for example when the window is restored; only
    // a show the program asks for reloads the list.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void Tcolchange::FormShow()
{
    QString error;
    // On failure the error is shown and the list is still filled from whatever Collections holds.
    if (!m_collections.load(&error))
        Prompter::instance().error(this, error);
    fillList();
    showCurrent();
    ui->Liste->setFocus();
}

void Tcolchange::fillList()
{
    ui->Liste->clear();
    ui->Liste->addItems(m_collections.names());
    // The first collection is preselected, so OK works without a click.
    ui->Liste->setCurrentRow(0);
}

void Tcolchange::showCurrent()
{
    ui->EnCours->setText(u'"' + m_collections.currentName() +
                         QStringLiteral("\" est la collection en cours."));
}

void Tcolchange::OKClick()
{
    // With nothing selected the first row is taken. std::max keeps the stored number at 0 or above
    // even if no item could be selected.
    if (ui->Liste->selectedItems().isEmpty())
        ui->Liste->setCurrentRow(0);
    m_chosen = std::max(0, ui->Liste->row(ui->Liste->selectedItems().value(0)));
    accept();
}

void Tcolchange::GererClick()
{
    ui->Liste->setFocus();
    m_manager.run();
    fillList();
    // A rename or a removal may have changed the name or number on screen.
    showCurrent();
}

#include "moc_tcolchange.cpp"
