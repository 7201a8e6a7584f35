#pragma once

#include "viewer/streamvalue.h"

#include <QList>
#include <QString>

// One component as a stream carries it: its class, its name, the stored
// properties in stream order and the components it owns.
struct StreamObject
{
    QString className;
    QString objectName;
    PropertyList properties;
    QList<StreamObject> children;

    const StreamValue* property(QStringView name) const { return findProperty(properties, name); }
    // Replaces the value of an existing property, else appends it.
    void setProperty(const QString& name, const StreamValue& value);

    // Not defaulted: comparing the list of children needs this operator
    // declared before the type is complete.
    bool operator==(const StreamObject& other) const;
};
