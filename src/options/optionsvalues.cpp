/*
 * Gives the symbol and name of each currency and the one a first start proposes, and moves the
 * options dialog's values between Settings and OptionsValues. read falls back key by key: a yes/no
 * value on the state in current, the currency on the system's. chosenFont merges the font chosen
 * in the dialog into the current one and keeps its size within the dialog's limits.
 */
#include "options/optionsvalues.h"

namespace {

// The stored value when it reads as a whole number, else the state it has now.
bool flagOr(const Settings& settings, const SettingKey& key, bool current)
{
    // The key is rebuilt with the current state, spelled "1" or "0", as its default, so the
    // fallback follows current rather than the key's fixed default.
    return settings.flag({key.group, key.name, current ? QStringLiteral("1") : QStringLiteral("0")});
}

} // namespace

QString currencySymbol(Currency currency)
{
    return currency == Currency::CanadianDollar ? CurrencySymbols::CanadianDollar : CurrencySymbols::Euro;
}

QString currencyName(Currency currency)
{
    return currency == Currency::CanadianDollar ? QStringLiteral("dollars canadiens")
                                                : QStringLiteral("euros");
}

Currency systemCurrency(const QString& systemCurrencyCode)
{
    // The comparison ignores case, so "CAD" and "cad" both give the dollar; "USD" gives the euro.
    return systemCurrencyCode.compare(QLatin1String("cad"), Qt::CaseInsensitive) == 0
               ? Currency::CanadianDollar
               : Currency::Euro;
}

OptionsValues OptionsValues::read(const Settings& settings, const OptionsValues& current,
                                  const QString& systemCurrencyCode)
{
    OptionsValues v;
    v.standard = flagOr(settings, Keys::Standard, current.standard);
    v.avancee = flagOr(settings, Keys::Avancee, current.avancee);
    v.etat = flagOr(settings, Keys::Etat, current.etat);
    v.dpManuel = flagOr(settings, Keys::DPManuel, current.dpManuel);
    v.glisserDeplacer = flagOr(settings, Keys::GlisserDeplacer, current.glisserDeplacer);
    v.doubleClic = flagOr(settings, Keys::DoubleClic, current.doubleClic);
    // The fallback is the system currency's list index as text, for example "1" when the system
    // currency is "CAD".
    const QString fallback = QString::number(int(systemCurrency(systemCurrencyCode)));
    const int stored = settings.number({Keys::Currency.group, Keys::Currency.name, fallback});
    // Only 1 maps to the dollar, so a stored 2 or -1 still yields one of the two currencies.
    v.currency = stored == int(Currency::CanadianDollar) ? Currency::CanadianDollar : Currency::Euro;
    return v;
}

void OptionsValues::write(Settings& settings) const
{
    settings.setFlag(Keys::Standard, standard);
    settings.setFlag(Keys::Avancee, avancee);
    settings.setFlag(Keys::Etat, etat);
    settings.setFlag(Keys::DPManuel, dpManuel);
    settings.setFlag(Keys::GlisserDeplacer, glisserDeplacer);
    settings.setFlag(Keys::DoubleClic, doubleClic);
    settings.setNumber(Keys::Currency, int(currency));
}

DisplayFont chosenFont(const DisplayFont& current, const DisplayFont& chosen)
{
    // Starting from current keeps its limits and options; only the five font properties come from
    // chosen.
    DisplayFont font = current;
    font.charset = chosen.charset;
    font.color = chosen.color;
    font.height = chosen.height;
    font.name = chosen.name;
    font.style = chosen.style;
    // Worked case: limits 8 and 12, chosen height -21 gives (21*3+2)/4 = 16 pt, above 12, so
    // height becomes heightForPoints(12) = -(49/3) = -16.
    if (font.options.testFlag(DisplayFont::LimitSize) && font.minFontSize > 0 &&
        font.maxFontSize >= font.minFontSize) {
        const int points = font.pointSize();
        if (points < font.minFontSize)
            font.height = DisplayFont::heightForPoints(font.minFontSize);
        else if (points > font.maxFontSize)
            font.height = DisplayFont::heightForPoints(font.maxFontSize);
    }
    return font;
}
