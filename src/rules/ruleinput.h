#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the rule editor accepts, kept apart from its widgets.
namespace RuleInput {

// Photo conditions take no value.
bool needsValue(int condition);
bool needsNumber(int condition);

// "R" and the number the next rule would have.
QString proposedName(int ruleCount);

enum class Field
{
    Value,
    Name
};

struct Problem
{
    QString message;
    Field field;
};

// The first thing wrong with a rule as typed, value and name already trimmed.
// ownName is the name the rule bore when the editor opened, in modify mode.
std::optional<Problem> check(int condition, const QString& value, const QString& name,
                             const QStringList& names, const std::optional<QString>& ownName);

} // namespace RuleInput
