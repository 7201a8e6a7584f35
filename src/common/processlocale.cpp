#include "common/processlocale.h"

namespace ProcessLocale {

QLocale forSystem(const QLocale& system)
{
    // Qt names both C and POSIX, with or without a codeset, the C locale.
    if (system.language() == QLocale::C)
        return QLocale(QLocale::French, QLocale::France);
    return system;
}

void apply()
{
    const QLocale system = QLocale::system();
    const QLocale chosen = forSystem(system);
    if (chosen != system)
        QLocale::setDefault(chosen);
}

} // namespace ProcessLocale
