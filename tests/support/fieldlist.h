#pragma once

#include "store/fielddefinitions.h"

#include <initializer_list>

// Custom fields of these kinds, titled "Champ 1", "Champ 2"... and 50 pixels wide.
inline FieldDefinitionList fields(std::initializer_list<int> kinds)
{
    FieldDefinitionList list;
    int n = 0;
    for (int kind : kinds)
        list.append({QStringLiteral("Champ %1").arg(++n), kind, 50});
    return list;
}
