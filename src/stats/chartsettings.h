#pragma once

#include "store/settings.h"

// The charts window's form storage, named after its controls.
namespace Keys {

inline const QString Stat = QStringLiteral("Software/Pelmora/Stat");
inline const SettingKey StatAnimation{Stat, QStringLiteral("CheckBox1_Checked"), QStringLiteral("True")};
inline const SettingKey StatThreeD{Stat, QStringLiteral("CheckBox2_Checked"), QStringLiteral("False")};
inline const SettingKey StatSpeed{Stat, QStringLiteral("ScrollBar1_Position"), QStringLiteral("300")};
inline const SettingKey StatDepth{Stat, QStringLiteral("ScrollBar2_Position"), QStringLiteral("40")};
inline const SettingKey StatRotation{Stat, QStringLiteral("ScrollBar3_Position"), QStringLiteral("360")};
// A legend flag that changes nothing: the charts never show a legend.
inline const SettingKey StatLegend{Stat, QStringLiteral("leg_Checked"), QStringLiteral("False")};
inline const SettingKey StatFormVersion{Stat, QStringLiteral("FormVersion"), QStringLiteral("0")};

} // namespace Keys
