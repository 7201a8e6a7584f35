#pragma once

#include "store/settings.h"

// Where the rule editor's form storage keeps its place on the screen.
namespace Keys {

inline const QString Form2 = QStringLiteral("Software/Pelmora/Form2");

// No default: a first opening centres the editor on the main window.
inline const SettingKey Form2Left{Form2, QStringLiteral("Left"), QString()};
inline const SettingKey Form2Top{Form2, QStringLiteral("Top"), QString()};
inline const SettingKey Form2FormVersion{Form2, QStringLiteral("FormVersion"), QStringLiteral("0")};

} // namespace Keys
