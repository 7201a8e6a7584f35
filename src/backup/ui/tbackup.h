#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class Tbackup;
}

// The backup wizard: copies the folders of the current collection into a
// .pmba archive, or puts them back from one. Created once; every showing
// starts from the welcome page.
class Tbackup : public QDialog
{
    Q_OBJECT

public:
    enum Page
    {
        Welcome,
        Choice,
        BackupPath,
        BackupRun,
        RestorePath,
        RestoreRun
    };

    static const QString kFilter;
    static const QString kUnfinished;

    // dataPath gives the directory of the current collection when a backup
    // starts; restore puts an archive's files back, false with the French error.
    using Restore = std::function<bool(const QString& archivePath, QString* error)>;
    Tbackup(std::function<QString()> dataPath, Restore restore, QWidget* parent = nullptr);
    ~Tbackup() override;

    // Shows the wizard over the main window, which takes no input meanwhile;
    // a collection without folders can only be restored.
    void start(bool hasFolders);

    Page page() const;

signals:
    // The collection's files were replaced: everything must be read again.
    void restored();

public slots:
    void SuivantClick();
    void PrecedentClick();
    void ParcourirSauvegardeClick();
    void ParcourirRestaurationClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void reject() override;

private:
    void showPage(Page page);
    bool checkBackupPath();
    bool checkRestorePath();
    void runBackup();
    void runRestore();
    // Clears what the last run left, for the next showing.
    void reset();

    std::unique_ptr<Ui::Tbackup> ui;
    std::function<QString()> m_dataPath;
    Restore m_restore;
};
