#pragma once

#include "viewer/componentschema.h"
#include "viewer/streamobject.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The binary component stream: "TPF0", then one object (class name, object
// name, properties, end tag, child objects, end tag). Texts are Windows-1252.
namespace ComponentStream {

// The error of a stream that does not start with the signature.
QString badFormatText();

// Writes object and its children. With a schema, a property holding its
// declared default is left out; collections and children take the defaults
// the schema declares for them. Fails, writing nothing, on what the format
// cannot carry: a name longer than 255 bytes, an empty property or set member
// name, a Null inside a list, binary data beyond 2 GiB.
bool write(const StreamObject& object, const ComponentSchema* schema, QByteArray& out, QString* error);

// Reads one object from the start of bytes. With a receiver, a property it
// does not declare, or a child of a class it does not declare, is an error;
// without one, everything well formed is accepted. end, when given, receives
// the position just after the stream (something else may follow it).
bool read(QByteArrayView bytes, const ComponentSchema* receiver, StreamObject& object, QString* error,
          qsizetype* end = nullptr);

} // namespace ComponentStream
