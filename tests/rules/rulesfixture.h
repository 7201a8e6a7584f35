#pragma once

#include "rules/displayrules.h"
#include "store/codec.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

namespace rules {

// Value indexes the rules look at.
enum Field
{
    Type = 0,
    Annee = 1,
    Etat = 2,
    Pays = 3,
    Cote = 4,
    Quantite = 5,
    Photo = 6
};

// An item of 19 values, the given ones set; texts are written as the file would hold them.
inline ItemRecord item(std::initializer_list<std::pair<int, QString>> fields)
{
    ItemRecord r("001", QList<QByteArray>(19));
    for (const auto& [index, text] : fields)
        r.setValue(index, Cp1252::encode(text));
    return r;
}

inline DisplayRule rule(int condition, int action, const QString& value = QString(),
                        const QString& colour = QStringLiteral("clRed"),
                        const QString& name = QStringLiteral("R"))
{
    DisplayRule r;
    r.name = name;
    r.condition = QString::number(condition);
    r.action = QString::number(action);
    r.value = value;
    r.colour = colour;
    return r;
}

inline DisplayRules ruleList(const QList<DisplayRule>& list)
{
    DisplayRules rules;
    for (const DisplayRule& r : list)
        rules.append(r);
    return rules;
}

} // namespace rules
