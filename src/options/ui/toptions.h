#pragma once

#include "common/ui/parentblockingdialog.h"
#include "options/currencyupdate.h"
#include "options/displayfont.h"
#include "options/optionsvalues.h"

#include <QLocale>
#include <QPointer>

#include <functional>
#include <memory>

class Settings;
class TForm9;

namespace Ui {
class Toptions;
}

// "Options": toolbars, folder behaviour, the display font and the currency.
// Created once; its controls hold the options in force, which the rest of the
// program reads from here. Shown without a modal loop; its parent window is
// disabled while it shows.
class Toptions : public ParentBlockingDialog
{
    Q_OBJECT

public:
    enum Tab
    {
        General,
        Preferences,
        Advanced
    };

    // Runs the currency update of the collection in force with symbol, and
    // reloads whatever it shows of the folders, whether the update went through or not.
    using CurrencyUpdater = std::function<CurrencyUpdate::Result(const QString& symbol)>;

    // settings must outlive the dialog. confirmations, the "Paramètres..."
    // dialog, becomes a child of this one so that it disables it while shown.
    // fontFile is the path of Police.pm; systemCurrencyCode chooses the
    // currency of a first start.
    Toptions(Settings& settings, TForm9* confirmations, const QString& fontFile, QWidget* parent = nullptr,
             const QString& systemCurrencyCode = QLocale().currencySymbol(QLocale::CurrencyIsoCode));
    ~Toptions() override;

    // The options as the controls hold them.
    OptionsValues options() const;
    // The font of the folder tree and the item list, with its colour.
    DisplayFont displayFont() const { return m_font; }
    // "CAD" or the euro sign, from the list's current choice.
    QString currencySymbol() const;

    void setCurrencyUpdater(CurrencyUpdater updater) { m_currencyUpdater = std::move(updater); }

    // The controls and the confirmation switches from the stored values, the
    // font from Police.pm when it exists; an unreadable Police.pm is reported
    // and the font stays as it was.
    void readOptions();
    // Writes Police.pm from the font; false (error shown) when it could not.
    bool saveFontFile();

    static QString helpTopic(Tab tab);

signals:
    // The options were stored by OK: the main window shows them.
    void applyOptions();

public slots:
    void OKClick();
    void AnnulerClick();
    void reject() override;
    void AideClick();
    void RetablirBarresClick();
    void ParametresClick();
    void RetablirDossiersClick();
    void PersonnaliserClick();
    void RetablirPoliceClick();
    void MettreAJourClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setOptions(const OptionsValues& values);
    bool loadFontFile();
    QWidget* boxParent();

    std::unique_ptr<Ui::Toptions> ui;
    Settings& m_settings;
    QPointer<TForm9> m_confirmations;
    QString m_fontFile;
    QString m_systemCurrency;
    OptionsValues m_inForce; // as stored by the last OK or read by the last Read options
    DisplayFont m_font;
    CurrencyUpdater m_currencyUpdater;
};
