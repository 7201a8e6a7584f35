/*
 * A six-page wizard dialog that either writes the collection into a .pmba archive or restores one
 * through the callback it was given. SuivantClick and PrecedentClick move between pages according
 * to the current page index. The path pages run their checks before runBackup or runRestore, which
 * switch to a run page and report through prompts. Closing asks for confirmation while Fermer is
 * enabled on a page past Choice. A hide that the program itself causes calls reset, so each start
 * begins from the welcome page with the end texts hidden.
 */
#include "backup/ui/tbackup.h"

#include "backup/backuparchive.h"
#include "backup/backupchecks.h"
#include "common/ui/prompter.h"
#include "ui_tbackup.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QStyle>

const QString Tbackup::kFilter = QStringLiteral("Fichier de sauvegarde (*.pmba)");
const QString Tbackup::kUnfinished = QStringLiteral(
    "L'opération n'est pas encore términée.\r\rÊtes-vous sûr de vouloir quitter l'assistant ?");

namespace {

const QString kNext = QStringLiteral("&Suivant >");
const QString kFinish = QStringLiteral("&Terminer");
const QString kBrowseTitle = QStringLiteral("Parcourir");
const QString kRestoring = QStringLiteral("Restauration...");

// The file dialog's default extension, for a name typed without one.
QString withDefaultExtension(const QString& path)
{
    // Example: "sauve" with no suffix that names no existing file becomes "sauve.pmba".
    // "sauve.zip", or an existing "sauve", is kept as typed. An empty path from a cancelled dialog
    // stays empty, so the caller leaves the field's text as it was.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty() || QFileInfo::exists(path))
        return path;
    return path + QStringLiteral(".pmba");
}

} // namespace

Tbackup::Tbackup(std::function<QString()> dataPath, Restore restore, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Tbackup>()), m_dataPath(std::move(dataPath)),
      m_restore(std::move(restore))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Application-modal, so the main window takes no input while the wizard is shown.
    setWindowModality(Qt::ApplicationModal);
    // uic drops the carriage returns of the .ui texts.
    for (QLabel* label : {ui->CreationTexte, ui->Attention})
        label->setText(label->text().replace(u'\n', QStringLiteral("\r\n")));
    // The style's icons come small: the panel's colours carry the picture.
    ui->Image1->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e8c, stop:1 #8fb3e0);"));
    ui->Image1->setPixmap(style()
                              ->standardIcon(QStyle::SP_DialogSaveButton)
                              .pixmap(32, 32)
                              .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    connect(ui->Suivant, &QPushButton::clicked, this, &Tbackup::SuivantClick);
    connect(ui->Precedent, &QPushButton::clicked, this, &Tbackup::PrecedentClick);
    connect(ui->Fermer, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->ParcourirSauvegarde, &QToolButton::clicked, this, &Tbackup::ParcourirSauvegardeClick);
    connect(ui->ParcourirRestauration, &QToolButton::clicked, this, &Tbackup::ParcourirRestaurationClick);
    // Sets the welcome page, the Suivant text and the hidden end labels before the first start.
    reset();
}

Tbackup::~Tbackup()
{
    // Cuts every connection from a child to this dialog, so that no signal a child emits while it
    // is being destroyed calls a slot of this partly destroyed dialog.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void Tbackup::start(bool hasFolders)
{
    ui->Creation->setEnabled(hasFolders);
    (hasFolders ? ui->Creation : ui->Restauration)->setChecked(true);
    // start clears both path fields, while reset clears only the backup path. A restore path typed
    // before a spontaneous hide is therefore also cleared at the next start.
    ui->FichierSauvegarde->clear();
    ui->FichierRestauration->clear();
    ui->Fermer->setEnabled(true);
    ui->Precedent->setEnabled(false);
    ui->Suivant->setEnabled(true);
    showPage(Welcome);
    show();
    raise();
    activateWindow();
    ui->Suivant->setFocus();
}

Tbackup::Page Tbackup::page() const
{
    // The cast relies on the stacked widget's pages being in the enum's order, Welcome through
    // RestoreRun.
    return Page(ui->Pages->currentIndex());
}

void Tbackup::showPage(Page page)
{
    ui->Pages->setCurrentIndex(page);
}

void Tbackup::SuivantClick()
{
    switch (page()) {
    case Welcome:
        showPage(Choice);
        // Precedent is enabled from the Choice page on, and focus goes to whichever option is
        // checked.
        ui->Precedent->setEnabled(true);
        (ui->Creation->isChecked() ? ui->Creation : ui->Restauration)->setFocus();
        break;
    case Choice:
        if (ui->Creation->isChecked()) {
            showPage(BackupPath);
            ui->FichierSauvegarde->setFocus();
        } else {
            showPage(RestorePath);
            ui->FichierRestauration->setFocus();
        }
        break;
    case BackupPath:
        // The checks may show a prompt. On a problem or a refusal the wizard stays on the path
        // page, so the path can be edited.
        if (checkBackupPath())
            runBackup();
        break;
    case RestorePath:
        if (checkRestorePath())
            runRestore();
        break;
    case BackupRun:
    case RestoreRun:
        // Both run pages end here once Suivant reads Terminer. hide() is not spontaneous, so
        // hideEvent resets the wizard for its next showing.
        hide();
        break;
    }
}

void Tbackup::PrecedentClick()
{
    // The run pages have no way back: both runs disable Precedent, and the default branch ignores
    // them anyway.
    switch (page()) {
    case Choice:
        showPage(Welcome);
        ui->Precedent->setEnabled(false);
        ui->Suivant->setFocus();
        break;
    case BackupPath:
    case RestorePath:
        // Both path pages go back to Choice and keep their typed path; Precedent stays enabled
        // there.
        showPage(Choice);
        break;
    default:
        break;
    }
}

void Tbackup::ParcourirSauvegardeClick()
{
    // The save dialog starts from the path already typed. A name entered without an extension gets
    // .pmba.
    const QString path = withDefaultExtension(
        Prompter::instance().saveFile(this, kBrowseTitle, ui->FichierSauvegarde->text(), kFilter));
    if (!path.isEmpty())
        ui->FichierSauvegarde->setText(path);
    ui->FichierSauvegarde->setFocus();
}

void Tbackup::ParcourirRestaurationClick()
{
    // The open dialog gets the same default extension, so an archive name typed without .pmba
    // still points to the file with that suffix.
    const QString path = withDefaultExtension(
        Prompter::instance().openFile(this, kBrowseTitle, ui->FichierRestauration->text(), kFilter, {}));
    if (!path.isEmpty())
        ui->FichierRestauration->setText(path);
    ui->FichierRestauration->setFocus();
}

bool Tbackup::checkBackupPath()
{
    const QString path = ui->FichierSauvegarde->text();
    // A non-empty problem text means the path cannot be used. It is shown as a warning and the
    // page does not change.
    if (const QString problem = BackupChecks::backupPathProblem(path); !problem.isEmpty()) {
        Prompter::instance().warning(this, problem);
        return false;
    }
    // The old archive is not removed here: the new one replaces it only once
    // it is written whole.
    return !QFileInfo::exists(path) ||
           Prompter::instance().message(this, Prompter::Kind::Warning, BackupChecks::replaceQuestion(path),
                                        Prompter::Buttons::OkCancel) == Prompter::Answer::Ok;
}

bool Tbackup::checkRestorePath()
{
    const QString path = ui->FichierRestauration->text();
    // A restore path problem is shown as information rather than a warning. Once the path passes,
    // the restore warning must still be confirmed with OK.
    if (const QString problem = BackupChecks::restorePathProblem(path); !problem.isEmpty()) {
        Prompter::instance().information(this, problem);
        return false;
    }
    return Prompter::instance().confirm(this, BackupChecks::kRestoreWarning, Prompter::Kind::Warning);
}

void Tbackup::runBackup()
{
    // The page and buttons change and repaint() paints at once, before BackupArchive::write holds
    // the event loop. This lets the running text show during the write.
    showPage(BackupRun);
    ui->Suivant->setText(kFinish);
    ui->Suivant->setEnabled(false);
    ui->Precedent->setEnabled(false);
    ui->EtatSauvegarde->setText(QStringLiteral("Sauvegarde en cours..."));
    repaint();

    QString error;
    // On failure the page stays on BackupRun with Suivant disabled and Fermer enabled, so the only
    // way out is closing. closeEvent then asks the unfinished question, because Fermer is enabled
    // and the page is past Choice.
    if (!BackupArchive::write(ui->FichierSauvegarde->text(), m_dataPath(), &error)) {
        Prompter::instance().error(this, error);
        ui->Fermer->setFocus();
        return;
    }
    ui->EtatSauvegarde->setText(BackupChecks::kBackupDone);
    ui->FinSauvegarde1->show();
    ui->FinSauvegarde2->show();
    ui->Suivant->setEnabled(true);
    // With Fermer disabled after success, closing no longer asks; Suivant, now reading Terminer,
    // hides the wizard.
    ui->Fermer->setEnabled(false);
    ui->Suivant->setFocus();
}

void Tbackup::runRestore()
{
    showPage(RestoreRun);
    ui->Precedent->setEnabled(false);
    ui->Suivant->setText(kFinish);
    ui->Suivant->setEnabled(false);
    ui->EtatRestauration->setText(kRestoring);
    repaint();

    QString error;
    // m_restore is the owner's callback, which fills error with the French reason when it returns
    // false.
    if (!m_restore(ui->FichierRestauration->text(), &error)) {
        Prompter::instance().error(this, error);
        ui->Fermer->setFocus();
        return;
    }
    // Emitted only after a successful restore, so listeners read the collection again only when
    // its files were replaced.
    emit restored();
    ui->EtatRestauration->setText(BackupChecks::kRestoreDone);
    ui->FinRestauration->show();
    ui->Suivant->setEnabled(true);
    ui->Fermer->setEnabled(false);
    ui->Suivant->setFocus();
}

void Tbackup::reject()
{
    // Escape closes as the window's own button does, with the same question.
    close();
}

void Tbackup::closeEvent(QCloseEvent* event)
{
    // Example: on BackupPath with Fermer enabled the question is asked, and Cancel ignores the
    // close. On Welcome or Choice, or after a successful run has disabled Fermer, the close goes
    // ahead without asking.
    if (ui->Fermer->isEnabled() && page() > Choice &&
        !Prompter::instance().confirm(this, kUnfinished, Prompter::Kind::Warning)) {
        event->ignore();
        return;
    }
    // Not QDialog's: it would go through reject(), which closes.
    event->accept();
}

void Tbackup::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Only a hide the program asks for, through hide() or close(), resets the wizard. A
    // spontaneous hide coming from the window system keeps the current page.
    if (!event->spontaneous())
        reset();
}

void Tbackup::reset()
{
    showPage(Welcome);
    ui->Suivant->setText(kNext);
    ui->FinSauvegarde1->hide();
    ui->FinSauvegarde2->hide();
    ui->FinRestauration->hide();
    ui->FichierSauvegarde->clear();
    // The restore status is cleared because runRestore sets kRestoring on each run. The backup
    // status gets its running text back here because runBackup replaces it with the done text.
    ui->EtatRestauration->clear();
    ui->EtatSauvegarde->setText(QStringLiteral("Sauvegarde en cours..."));
}

#include "moc_tbackup.cpp"
