#include "store/wholenumber.h"

namespace WholeNumber {

std::optional<int> read(QStringView text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

QString error(QStringView text)
{
    return QStringLiteral("\"%1\" n'est pas un nombre entier valable.").arg(text);
}

} // namespace WholeNumber
