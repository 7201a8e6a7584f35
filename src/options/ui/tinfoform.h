#pragma once

#include "options/optionsvalues.h"

#include <QDialog>

#include <memory>

class Settings;

namespace Ui {
class TInfoform;
}

// "Informations personnelles": the collector's name, type of collector and
// e-mail, which the web page export and the standalone package put into their
// output. Shown modal; its boxes hold the texts in force.
class TInfoform : public QDialog
{
    Q_OBJECT

public:
    // Shows the stored texts; settings must outlive the dialog.
    explicit TInfoform(Settings& settings, QWidget* parent = nullptr);
    ~TInfoform() override;

    // At start-up: the stored texts, or their defaults, are read and written
    // straight back, so the key holds them after a first start.
    bool loadAndStore();

    QString nom() const;
    QString sorte() const;
    QString email() const;
    PersonalInfo info() const { return {nom(), sorte(), email()}; }

public slots:
    // OK stores the texts; every other way out puts the stored ones back.
    void accept() override;
    void reject() override;

private:
    void load();
    bool store();

    std::unique_ptr<Ui::TInfoform> ui;
    Settings& m_settings;
};
