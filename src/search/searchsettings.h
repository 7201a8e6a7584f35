#pragma once

#include "store/settings.h"

// The advanced search's form storage: its two tick boxes, as "True" or "False".
namespace Keys {

inline const QString Search = QStringLiteral("Software/Pelmora/Search");
inline const SettingKey ExacChecked{Search, QStringLiteral("exac_Checked"), QStringLiteral("False")};
inline const SettingKey DefChecked{Search, QStringLiteral("def_Checked"), QStringLiteral("False")};
inline const SettingKey SearchFormVersion{Search, QStringLiteral("FormVersion"), QStringLiteral("0")};

} // namespace Keys
