/*
 * Builds a schema by appending properties and child classes through chainable add calls, and
 * answers lookups by name without regard to case. Nested schemas are copied when they are added,
 * into shared immutable objects, so later changes to the argument do not reach them.
 */
#include "viewer/componentschema.h"

ComponentSchema& ComponentSchema::add(const QString& name)
{
    m_properties.append({name, std::nullopt, nullptr});
    return *this;
}

ComponentSchema& ComponentSchema::add(const QString& name, const StreamValue& defaultValue)
{
    m_properties.append({name, defaultValue, nullptr});
    return *this;
}

ComponentSchema& ComponentSchema::addCollection(const QString& name, const ComponentSchema& elements)
{
    m_properties.append({name, std::nullopt, std::make_shared<const ComponentSchema>(elements)});
    return *this;
}

ComponentSchema& ComponentSchema::addChild(const QString& className, const ComponentSchema& schema)
{
    m_children.append({className, std::make_shared<const ComponentSchema>(schema)});
    return *this;
}

const ComponentSchema::Property* ComponentSchema::find(QStringView name) const
{
    // Linear search; if two properties share a name, the first one added wins.
    for (const Property& p : m_properties)
        if (QStringView(p.name).compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const StreamValue* ComponentSchema::defaultValue(QStringView name) const
{
    const Property* p = find(name);
    // Null both for an undeclared property and for one declared without a default.
    return p && p->defaultValue ? &*p->defaultValue : nullptr;
}

const ComponentSchema* ComponentSchema::elements(QStringView name) const
{
    const Property* p = find(name);
    return p ? p->elements.get() : nullptr;
}

const ComponentSchema* ComponentSchema::child(QStringView className) const
{
    for (const Child& c : m_children)
        if (QStringView(c.className).compare(className, Qt::CaseInsensitive) == 0)
            return c.schema.get();
    return nullptr;
}
