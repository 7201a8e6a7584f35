#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct StreamProperty;
using PropertyList = QList<StreamProperty>;

// One typed value of a component stream. The names False, True, nil and Null are
// identifiers like any other: the writer gives them their one-byte tags and the
// reader turns those tags back into the names, as the component library does.
class StreamValue
{
public:
    enum class Type
    {
        Identifier,
        Integer,
        Extended, // written with 80 bits, held as a double
        Single,
        Currency, // ten-thousandths
        Date,
        String, // Windows-1252 in the stream: a character it lacks is written as '?'
        WideString,
        Binary,
        Set,
        List,
        Collection,
    };

    // Null.
    StreamValue();

    static StreamValue identifier(const QString& name);
    static StreamValue boolean(bool value);
    static StreamValue null() { return {}; }
    static StreamValue nil();
    static StreamValue integer(qint64 value);
    static StreamValue extended(double value);
    static StreamValue single(float value);
    static StreamValue currency(qint64 tenThousandths);
    static StreamValue date(double value);
    static StreamValue string(const QString& text);
    static StreamValue wideString(const QString& text);
    static StreamValue binary(const QByteArray& bytes);
    static StreamValue set(const QStringList& names);
    static StreamValue list(const QList<StreamValue>& values);
    static StreamValue collection(const QList<PropertyList>& elements);

    Type type() const { return m_type; }
    // Identifiers compare without regard to case, as the component library's names do.
    bool isIdentifier(QStringView name) const;
    bool isNull() const { return isIdentifier(u"Null"); }
    bool isInteger() const { return m_type == Type::Integer; }
    bool isText() const { return m_type == Type::String || m_type == Type::WideString; }

    // The name of an identifier, the text of a string.
    QString text() const { return m_text; }
    // An integer, or the raw ten-thousandths of a currency.
    qint64 toInteger() const { return m_integer; }
    // An extended, single or date.
    double toReal() const { return m_real; }
    QByteArray bytes() const { return m_bytes; }
    QStringList names() const { return m_names; }
    const QList<StreamValue>& values() const;
    const QList<PropertyList>& elements() const;

    // Exact equality, floating-point values bit for bit.
    bool operator==(const StreamValue& other) const;
    bool operator!=(const StreamValue& other) const { return !(*this == other); }

    // The comparison with a property's default: identifiers and set members
    // without regard to case, set members in any order.
    bool sameAs(const StreamValue& other) const;

private:
    explicit StreamValue(Type type) : m_type(type) {}

    Type m_type = Type::Identifier;
    QString m_text;
    qint64 m_integer = 0;
    double m_real = 0;
    QByteArray m_bytes;
    QStringList m_names;
    QList<StreamValue> m_values;
    QList<PropertyList> m_elements;
};

struct StreamProperty
{
    QString name; // dotted for nested properties: Font.Name
    StreamValue value;

    bool operator==(const StreamProperty& other) const = default;
};

// Property names compare without regard to case; the first match wins.
const StreamValue* findProperty(const PropertyList& properties, QStringView name);
