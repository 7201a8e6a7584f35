#pragma once

#include "mainwindow/slideshowsettings.h"

#include <QDialog>

#include <memory>

class Settings;

namespace Ui {
class TConfig;
}

// "Configuration du diaporama": the time a slide stays, the order and whether
// OK starts the slideshow. OK remembers what is shown; Annuler puts the
// remembered values back.
class TConfig : public QDialog
{
    Q_OBJECT

public:
    explicit TConfig(Settings& settings, QWidget* parent = nullptr);
    ~TConfig() override;

    // The values the controls show.
    SlideshowSettings shown() const;

public slots:
    void OKClick();
    void AnnulerClick();
    void reject() override;

signals:
    // OK with "Lancer le diaporama..." ticked.
    void launchRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DelayChange();
    void loadStored();

    std::unique_ptr<Ui::TConfig> ui;
    Settings& m_settings;
};
