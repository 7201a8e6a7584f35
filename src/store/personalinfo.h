#pragma once

#include "store/settings.h"

#include <QString>

namespace Keys {

// The personal information dialog's form storage.
inline const SettingKey NomText{Infos, QStringLiteral("nom_Text"), QString()};
inline const SettingKey SorteText{Infos, QStringLiteral("sorte_Text"), QStringLiteral("Professionnel")};
inline const SettingKey EmailText{Infos, QStringLiteral("email_Text"), QString()};

} // namespace Keys

// The collector's name, type of collector and e-mail.
struct PersonalInfo
{
    QString nom;
    QString sorte = QStringLiteral("Professionnel");
    QString email;

    static PersonalInfo read(const Settings& settings);
    void write(Settings& settings) const;

    bool operator==(const PersonalInfo&) const = default;
};
