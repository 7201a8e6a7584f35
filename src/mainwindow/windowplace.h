#pragma once

#include "store/settings.h"

#include <QList>
#include <QRect>

#include <optional>

namespace Keys {

// Where the main window was left: its normal geometry and whether it was maximised.
inline const QString Fenetre = QStringLiteral("Software/Pelmora/Fenetre");
inline const SettingKey FenetreGauche{Fenetre, QStringLiteral("Gauche"), QString()};
inline const SettingKey FenetreHaut{Fenetre, QStringLiteral("Haut"), QString()};
inline const SettingKey FenetreLargeur{Fenetre, QStringLiteral("Largeur"), QString()};
inline const SettingKey FenetreHauteur{Fenetre, QStringLiteral("Hauteur"), QString()};
inline const SettingKey FenetreMaximisee{Fenetre, QStringLiteral("Maximisee"), QStringLiteral("0")};

} // namespace Keys

// The main window opens where the collector left it, while that place can
// still be seen on a screen.
namespace WindowPlace {

struct Place
{
    QRect geometry;
    bool maximized = false;
};

// Enough of geometry lies on one of screens to take it by its title bar.
inline bool reachable(const QRect& geometry, const QList<QRect>& screens)
{
    for (const QRect& screen : screens) {
        const QRect seen = screen.intersected(geometry);
        if (seen.width() >= 100 && seen.height() >= 50)
            return true;
    }
    return false;
}

// The place stored, when there is a whole one.
inline std::optional<Place> read(const Settings& settings)
{
    bool ok[4] = {};
    const int values[4] = {settings.text(Keys::FenetreGauche).toInt(&ok[0]),
                           settings.text(Keys::FenetreHaut).toInt(&ok[1]),
                           settings.text(Keys::FenetreLargeur).toInt(&ok[2]),
                           settings.text(Keys::FenetreHauteur).toInt(&ok[3])};
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return Place{QRect(values[0], values[1], values[2], values[3]), settings.flag(Keys::FenetreMaximisee)};
}

inline void write(Settings& settings, const Place& place)
{
    settings.setNumber(Keys::FenetreGauche, place.geometry.x());
    settings.setNumber(Keys::FenetreHaut, place.geometry.y());
    settings.setNumber(Keys::FenetreLargeur, place.geometry.width());
    settings.setNumber(Keys::FenetreHauteur, place.geometry.height());
    settings.setFlag(Keys::FenetreMaximisee, place.maximized);
}

} // namespace WindowPlace
