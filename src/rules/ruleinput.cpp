/*
 * Judges a rule as typed in the editor and returns the first thing wrong with it, with the box to
 * send the collector back to. needsValue and needsNumber pick which value checks apply to a
 * condition. check tries the value before the name, so a rule wrong in both reports its value
 * first.
 */
#include "rules/ruleinput.h"

#include "rules/displayrules.h"
#include "store/codec.h"
#include "store/textfold.h"
#include "store/wholenumber.h"

namespace RuleInput {

bool needsValue(int condition)
{
    // Anything outside the condition list, such as the -1 of an editor with no condition chosen,
    // takes no value either, so an empty box passes.
    return condition >= 0 && condition < RuleCondition::Count && condition != RuleCondition::HasPhoto &&
           condition != RuleCondition::NoPhoto;
}

bool needsNumber(int condition)
{
    switch (condition) {
    case RuleCondition::CoteAbove:
    case RuleCondition::CoteBelow:
    case RuleCondition::YearIs:
    case RuleCondition::BuyPriceAbove:
    case RuleCondition::YearBefore:
    case RuleCondition::YearAfter:
    case RuleCondition::QuantityBelow:
    case RuleCondition::QuantityAbove:
        return true;
    default:
        return false;
    }
}

QString proposedName(int ruleCount)
{
    // Counts from one: with three rules the proposal is R4.
    return QStringLiteral("R%1").arg(ruleCount + 1);
}

std::optional<Problem> check(int condition, const QString& value, const QString& name,
                             const QStringList& names, const std::optional<QString>& ownName)
{
    if (needsValue(condition) && value.isEmpty())
        return Problem{QStringLiteral("Veuillez spécifier une valeur dans les paramètres."), Field::Value};
    if (needsNumber(condition) && !WholeNumber::read(value))
        return Problem{QStringLiteral("Valeur numérique requise."), Field::Value};
    // A photo condition keeps no value, whatever the box holds.
    const bool photo = condition == RuleCondition::HasPhoto || condition == RuleCondition::NoPhoto;
    if (QString refusal = Cp1252::refusal(value); !photo && !refusal.isEmpty())
        return Problem{std::move(refusal), Field::Value};
    if (name.isEmpty())
        return Problem{QStringLiteral("Veuillez spécifier un nom pour la nouvelle règle."), Field::Name};
    if (QString refusal = Cp1252::refusal(name); !refusal.isEmpty())
        return Problem{std::move(refusal), Field::Name};
    // Keeping the name the rule opened with skips the search below, which would otherwise find the
    // rule itself in names.
    if (ownName && name == *ownName)
        return std::nullopt;
    for (const QString& other : names)
        if (TextFold::equalsFolded(other, name))
            return Problem{QStringLiteral("Veuillez spécifier un autre nom. Une autre règle porte ce nom."),
                           Field::Name};
    return std::nullopt;
}

} // namespace RuleInput
