#pragma once

#include "viewer/streamvalue.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// What a receiving component stores: the properties it has, the default of
// each one that has a default, and the classes it may own. The writer leaves
// out a property holding its default; the reader refuses a property or a
// class that is not declared.
class ComponentSchema
{
public:
    // A property without default: always written.
    ComponentSchema& add(const QString& name);
    ComponentSchema& add(const QString& name, const StreamValue& defaultValue);
    // A collection whose elements hold the properties that elements declares.
    ComponentSchema& addCollection(const QString& name, const ComponentSchema& elements);
    ComponentSchema& addChild(const QString& className, const ComponentSchema& schema);

    // Names compare without regard to case.
    bool accepts(QStringView name) const { return find(name) != nullptr; }
    const StreamValue* defaultValue(QStringView name) const;
    const ComponentSchema* elements(QStringView name) const;
    const ComponentSchema* child(QStringView className) const;

private:
    struct Property
    {
        QString name;
        std::optional<StreamValue> defaultValue;
        std::shared_ptr<const ComponentSchema> elements;
    };
    struct Child
    {
        QString className;
        std::shared_ptr<const ComponentSchema> schema;
    };

    const Property* find(QStringView name) const;

    QList<Property> m_properties;
    QList<Child> m_children;
};
