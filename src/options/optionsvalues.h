#pragma once

#include "options/displayfont.h"
#include "store/personalinfo.h"
#include "store/settings.h"

#include <QString>

namespace Keys {

inline const SettingKey Currency{Options, QStringLiteral("Currency"), QStringLiteral("0")};

} // namespace Keys

// The currency amounts are written in, by its place in the "Monnaie à utiliser" list.
enum class Currency
{
    Euro = 0,
    CanadianDollar = 1,
};

namespace CurrencySymbols {

inline const QString Euro = QStringLiteral("€");
inline const QString CanadianDollar = QStringLiteral("CAD");

} // namespace CurrencySymbols

// "CAD" or the euro sign, written after a blank behind every stored amount.
QString currencySymbol(Currency currency);
// The currency as a sentence names it: "euros", "dollars canadiens".
QString currencyName(Currency currency);

// What a first start proposes: the Canadian dollar on a system whose currency
// is "cad" in any case, the euro elsewhere. Pass QLocale().currencySymbol(QLocale::CurrencyIsoCode).
Currency systemCurrency(const QString& systemCurrencyCode);

// The values the options dialog keeps under Software/Pelmora/Options.
struct OptionsValues
{
    bool standard = true;        // Standard: the standard toolbar
    bool avancee = true;         // Avancée: the advanced toolbar
    bool etat = true;            // Etat: the status bar
    bool dpManuel = true;        // DPManuel: folders open only by their plus sign
    bool glisserDeplacer = true; // Glisser-déplacer: folders can be dragged
    bool doubleClic = true;      // Double-clic: a double click opens an item
    Currency currency = Currency::Euro;

    // A missing or unreadable yes/no value keeps its state in current; a
    // missing or unreadable Currency gives the system's currency, and any
    // number other than 1 the euro.
    static OptionsValues read(const Settings& settings, const OptionsValues& current,
                              const QString& systemCurrencyCode);
    // Writes every value but does not sync.
    void write(Settings& settings) const;

    bool operator==(const OptionsValues&) const = default;
};

// What the font dialog keeps of the collector's choice: the font, its style
// and colour, its size brought within the dialog's limits when it has them.
// The dialog's own settings (limits, options) stay those of current.
DisplayFont chosenFont(const DisplayFont& current, const DisplayFont& chosen);
