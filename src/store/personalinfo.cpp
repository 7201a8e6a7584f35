/*
 * Reads and writes the three personal fields under the Infos group. A missing value gives its
 * key's default, so sorte reads "Professionnel".
 */
#include "store/personalinfo.h"

PersonalInfo PersonalInfo::read(const Settings& settings)
{
    return {settings.text(Keys::NomText), settings.text(Keys::SorteText), settings.text(Keys::EmailText)};
}

void PersonalInfo::write(Settings& settings) const
{
    settings.setText(Keys::NomText, nom);
    settings.setText(Keys::SorteText, sorte);
    settings.setText(Keys::EmailText, email);
}
