/*
 * Gives a component a property setter that matches names without regard to case, as findProperty
 * does, and deep equality over class, name, ordered properties and children.
 */
#include "viewer/streamobject.h"

void StreamObject::setProperty(const QString& name, const StreamValue& value)
{
    for (StreamProperty& p : properties)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            p.value = value;
            return;
        }
    properties.append({name, value});
}

bool StreamObject::operator==(const StreamObject& other) const
{
    return className == other.className && objectName == other.objectName && properties == other.properties &&
           children == other.children;
}
