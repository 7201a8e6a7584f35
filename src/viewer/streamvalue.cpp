/*
 * Builds typed stream values through named factories and compares them in two ways. Each factory
 * sets the type tag and the one member that type uses, and every other member keeps its default.
 * Because of that, operator== can compare all members whatever the tag. sameAs loosens that
 * comparison for matching a property against its default. findProperty looks a name up in a
 * property list.
 */
#include "viewer/streamvalue.h"

#include <cstring>

// A default value is the identifier Null, which isNull tests for; m_type already defaults to
// Identifier.
StreamValue::StreamValue() : m_text(QStringLiteral("Null")) {}

StreamValue StreamValue::identifier(const QString& name)
{
    StreamValue v(Type::Identifier);
    v.m_text = name;
    return v;
}

StreamValue StreamValue::boolean(bool value)
{
    // boolean(true) matches identifier("TRUE") under sameAs and isIdentifier, but not under
    // operator==, which compares the text with case.
    return identifier(value ? QStringLiteral("True") : QStringLiteral("False"));
}

StreamValue StreamValue::nil()
{
    return identifier(QStringLiteral("nil"));
}

StreamValue StreamValue::integer(qint64 value)
{
    StreamValue v(Type::Integer);
    v.m_integer = value;
    return v;
}

StreamValue StreamValue::extended(double value)
{
    StreamValue v(Type::Extended);
    v.m_real = value;
    return v;
}

StreamValue StreamValue::single(float value)
{
    StreamValue v(Type::Single);
    // The float widens to double exactly, so toReal gives back the very value the float held.
    v.m_real = value;
    return v;
}

StreamValue StreamValue::currency(qint64 tenThousandths)
{
    StreamValue v(Type::Currency);
    v.m_integer = tenThousandths;
    return v;
}

StreamValue StreamValue::date(double value)
{
    StreamValue v(Type::Date);
    v.m_real = value;
    return v;
}

StreamValue StreamValue::string(const QString& text)
{
    StreamValue v(Type::String);
    v.m_text = text;
    return v;
}

StreamValue StreamValue::wideString(const QString& text)
{
    StreamValue v(Type::WideString);
    v.m_text = text;
    return v;
}

StreamValue StreamValue::binary(const QByteArray& bytes)
{
    StreamValue v(Type::Binary);
    v.m_bytes = bytes;
    return v;
}

StreamValue StreamValue::set(const QStringList& names)
{
    StreamValue v(Type::Set);
    v.m_names = names;
    return v;
}

StreamValue StreamValue::list(const QList<StreamValue>& values)
{
    StreamValue v(Type::List);
    v.m_values = values;
    return v;
}

StreamValue StreamValue::collection(const QList<PropertyList>& elements)
{
    StreamValue v(Type::Collection);
    v.m_elements = elements;
    return v;
}

bool StreamValue::isIdentifier(QStringView name) const
{
    return m_type == Type::Identifier && QStringView(m_text).compare(name, Qt::CaseInsensitive) == 0;
}

const QList<StreamValue>& StreamValue::values() const
{
    return m_values;
}

const QList<PropertyList>& StreamValue::elements() const
{
    return m_elements;
}

bool StreamValue::operator==(const StreamValue& other) const
{
    // memcmp compares the bit patterns, so a NaN equals an identical NaN and 0.0 differs from
    // -0.0, unlike ==.
    return m_type == other.m_type && m_text == other.m_text && m_integer == other.m_integer &&
           std::memcmp(&m_real, &other.m_real, sizeof m_real) == 0 && m_bytes == other.m_bytes &&
           m_names == other.m_names && m_values == other.m_values && m_elements == other.m_elements;
}

bool StreamValue::sameAs(const StreamValue& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::Identifier:
        return isIdentifier(other.m_text);
    // Each side's names must all appear in the other, ignoring case: {"A","b"} matches
    // {"B","a","a"}, duplicates and order notwithstanding.
    case Type::Set: {
        auto contains = [](const QStringList& names, const QString& name) {
            return names.contains(name, Qt::CaseInsensitive);
        };
        for (const QString& n : m_names)
            if (!contains(other.m_names, n))
                return false;
        for (const QString& n : other.m_names)
            if (!contains(m_names, n))
                return false;
        return true;
    }
    case Type::Extended:
    case Type::Single:
    case Type::Date:
        // Plain == on doubles here: -0.0 matches 0.0, and a NaN matches nothing, itself included.
        return m_real == other.m_real;
    default:
        return *this == other;
    }
}

const StreamValue* findProperty(const PropertyList& properties, QStringView name)
{
    for (const StreamProperty& p : properties)
        if (QStringView(p.name).compare(name, Qt::CaseInsensitive) == 0)
            return &p.value;
    return nullptr;
}
