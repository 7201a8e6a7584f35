/*
 * Turns a tree of StreamObject values into a little-endian tagged byte stream and back. write puts
 * the four signature bytes first, then Writer emits each object as class name, object name,
 * properties ended by a zero byte, children, and another zero byte; each value is one tag byte
 * followed by its payload. read checks the signature, and Reader walks the same layout with one
 * cursor, bounding nesting at kMaxDepth and checking each announced length before using it. With a
 * schema, the writer leaves out properties equal to their declared default, and the reader refuses
 * undeclared properties and child classes; without a schema, neither checks.
 */
#include "viewer/componentstream.h"

#include "store/codec.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// These four bytes begin every stream: write puts them before the root object, and read refuses
// input that does not start with them.
constexpr char kSignature[] = {'T', 'P', 'F', '0'};

// Lists, collections and child objects, together. Real components nest a few
// levels; the bound keeps a hostile stream from exhausting the stack.
constexpr int kMaxDepth = 64;

// One byte before each value says how its payload follows, so these numbers are part of the stream
// layout. Null, 0, is the same byte that ends lists, collections, property lists and children,
// which is why no name or set member may be empty.
enum Tag : quint8
{
    Null = 0,
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6,
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LString = 12,
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16,
    Date = 17,
    WString = 18,
    Int64 = 19,
};

// This is added to the binary exponent before it is stored, so 1.0 is stored with exponent 16383.
constexpr int kExtendedBias = 16383;

// The 80-bit form: a 64-bit mantissa with its leading bit explicit, then
// sign and a 15-bit exponent. Every double has an exact extended form.
void putExtended(char* at, double value)
{
    quint64 mantissa = 0;
    quint16 exponent = 0;
    if (std::isnan(value)) {
        // Sets the top two mantissa bits: the explicit leading bit and the top fraction bit. The
        // double's own NaN payload is not kept.
        mantissa = quint64(3) << 62;
        exponent = 0x7FFF;
    } else if (std::isinf(value)) {
        // Infinity is the leading bit alone under the all-ones exponent; getExtended tells it from
        // NaN by the fraction bits below it.
        mantissa = quint64(1) << 63;
        exponent = 0x7FFF;
    } else if (value != 0) {
        int e = 0;
        const double m = std::frexp(std::fabs(value), &e); // 0.5 <= m < 1
        // frexp gives value = m × 2^e, and scaling m by 2^64 puts its leading bit at bit 63. For
        // 1.0, m = 0.5 and e = 1, so the mantissa is 2^63 and the exponent is 1 - 1 + 16383 =
        // 16383. A subnormal double is normalized here too.
        mantissa = quint64(std::ldexp(m, 64));
        exponent = quint16(e - 1 + kExtendedBias);
    }
    // This is applied after every branch, so -0.0, negative infinity and a NaN with its sign bit
    // set keep their sign.
    if (std::signbit(value))
        exponent |= 0x8000;
    qToLittleEndian(mantissa, at);
    qToLittleEndian(exponent, at + 8);
}

double getExtended(const char* at)
{
    // Reads the layout putExtended writes: the value is the mantissa as an integer times
    // 2^(exponent - bias - 63). A mantissa of 2^63 with exponent 16383 gives 2^63 × 2^-63 = 1.0.
    // Mantissa bits beyond the 53 a double holds are lost to rounding.
    const quint64 mantissa = qFromLittleEndian<quint64>(at);
    const quint16 signAndExponent = qFromLittleEndian<quint16>(at + 8);
    const int exponent = signAndExponent & 0x7FFF;
    double magnitude;
    if (exponent == 0x7FFF)
        magnitude = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::quiet_NaN();
    else // denormals (exponent 0) share the scale of exponent 1
        magnitude = std::ldexp(double(mantissa), qMax(exponent, 1) - kExtendedBias - 63);
    return (signAndExponent & 0x8000) ? -magnitude : magnitude;
}

// Numbers are written little-endian whatever the host byte order, matching Reader::number.
template <typename T> void append(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Wraps a reason into the message Writer leaves in error.
QString writeError(const QString& why)
{
    return QStringLiteral("Impossible d'écrire le flux : %1.").arg(why);
}

// Appends one object tree to out. The first failing step sets error, and every caller then returns
// false at once, leaving out partly written; ComponentStream::write discards it in that case.
class Writer
{
public:
    QByteArray out;
    QString error;

    bool object(const StreamObject& o, const ComponentSchema* schema)
    {
        // An object is laid out as class name, object name, its properties ended by a zero byte,
        // then each child object, then a zero byte that ends the children.
        if (!shortString(o.className) || !shortString(o.objectName) || !properties(o.properties, schema))
            return false;
        // A child whose class the schema does not declare is written with no schema, so none of
        // its properties is left out as a default.
        for (const StreamObject& child : o.children)
            if (!object(child, schema ? schema->child(child.className) : nullptr))
                return false;
        out.append(char(Null));
        return true;
    }

private:
    bool fail(const QString& why)
    {
        error = writeError(why);
        return false;
    }

    bool shortString(const QString& text)
    {
        // A name is one length byte followed by Windows-1252 bytes, so the encoded size, not the
        // character count, must fit in 255.
        const QByteArray bytes = Cp1252::encode(text);
        if (bytes.size() > 255)
            return fail(QStringLiteral("le nom \"%1\" dépasse 255 octets").arg(text));
        out.append(char(bytes.size()));
        out.append(bytes);
        return true;
    }

    bool properties(const PropertyList& list, const ComponentSchema* schema)
    {
        for (const StreamProperty& p : list) {
            // A property equal to its declared default is skipped. Reader adds nothing back for
            // it, so after a round trip the property is simply absent.
            const StreamValue* byDefault = schema ? schema->defaultValue(p.name) : nullptr;
            if (byDefault && p.value.sameAs(*byDefault))
                continue;
            // An empty name would read as the end of the list.
            if (p.name.isEmpty())
                return fail(QStringLiteral("une propriété n'a pas de nom"));
            // The elements of a collection property use the schema that property declares; other
            // values ignore it.
            if (!shortString(p.name) || !value(p.value, schema ? schema->elements(p.name) : nullptr, false))
                return false;
        }
        // This zero reads back as an empty name, which Reader::properties takes as the end of the
        // list.
        out.append(char(Null));
        return true;
    }

    bool value(const StreamValue& v, const ComponentSchema* elements, bool inList)
    {
        using Type = StreamValue::Type;
        switch (v.type()) {
        case Type::Identifier:
            // Four identifiers get their own one-byte tags with no payload, and any other is
            // written as Ident with a short name. Reader gives False and True back as booleans.
            if (v.isIdentifier(u"False"))
                out.append(char(False));
            else if (v.isIdentifier(u"True"))
                out.append(char(True));
            else if (v.isIdentifier(u"nil"))
                out.append(char(Nil));
            else if (v.isIdentifier(u"Null")) {
                // Tag 0 inside a list is its end.
                if (inList)
                    return fail(QStringLiteral("une liste ne peut pas contenir Null"));
                out.append(char(Null));
            } else {
                out.append(char(Ident));
                return shortString(v.text());
            }
            return true;
        case Type::Integer: {
            const qint64 n = v.toInteger();
            // Picks the smallest signed width that holds the value: 100 takes Int8, 200 Int16,
            // 40000 Int32 and 3000000000 Int64. With the tag included, that is 2, 3, 5 and 9
            // bytes.
            if (n >= -128 && n <= 127) {
                out.append(char(Int8));
                append(out, qint8(n));
            } else if (n >= -32768 && n <= 32767) {
                out.append(char(Int16));
                append(out, qint16(n));
            } else if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()) {
                out.append(char(Int32));
                append(out, qint32(n));
            } else {
                out.append(char(Int64));
                append(out, qint64(n));
            }
            return true;
        }
        case Type::Extended: {
            char bytes[10];
            putExtended(bytes, v.toReal());
            out.append(char(Extended));
            out.append(bytes, 10);
            return true;
        }
        case Type::Single: {
            // The value is narrowed to a 4-byte float and stored as its bit pattern.
            const float f = float(v.toReal());
            quint32 bits;
            std::memcpy(&bits, &f, 4);
            out.append(char(Single));
            append(out, bits);
            return true;
        }
        // The 64-bit integer from toInteger is written as it is, with no scaling.
        case Type::Currency:
            out.append(char(Currency));
            append(out, qint64(v.toInteger()));
            return true;
        case Type::Date: {
            // The double's 8-byte bit pattern, stored little-endian.
            const double d = v.toReal();
            quint64 bits;
            std::memcpy(&bits, &d, 8);
            out.append(char(Date));
            append(out, bits);
            return true;
        }
        case Type::String: {
            const QByteArray bytes = Cp1252::encode(v.text());
            // Up to 255 encoded bytes take String with a one-byte length; longer text takes
            // LString with a four-byte length. A 300-byte text therefore costs 1 + 4 + 300 bytes.
            if (bytes.size() <= 255) {
                out.append(char(String));
                out.append(char(bytes.size()));
            } else {
                if (bytes.size() > std::numeric_limits<qint32>::max())
                    return fail(QStringLiteral("un texte dépasse 2 Go"));
                out.append(char(LString));
                append(out, qint32(bytes.size()));
            }
            out.append(bytes);
            return true;
        }
        case Type::WideString: {
            const QString text = v.text();
            // The length counts UTF-16 units of two bytes each, so the byte count must also fit in
            // qint32.
            if (text.size() > std::numeric_limits<qint32>::max() / 2)
                return fail(QStringLiteral("un texte dépasse 2 Go"));
            out.append(char(WString));
            append(out, qint32(text.size()));
            for (QChar c : text)
                append(out, quint16(c.unicode()));
            return true;
        }
        case Type::Binary: {
            const QByteArray bytes = v.bytes();
            if (bytes.size() > std::numeric_limits<qint32>::max())
                return fail(QStringLiteral("des données binaires dépassent 2 Go"));
            out.append(char(Binary));
            append(out, qint32(bytes.size()));
            out.append(bytes);
            return true;
        }
        case Type::Set:
            out.append(char(Set));
            // Members are short strings ended by a zero length byte, read back the same way as
            // property names.
            for (const QString& name : v.names()) {
                // An empty member would read as the end of the set.
                if (name.isEmpty())
                    return fail(QStringLiteral("un ensemble contient un nom vide"));
                if (!shortString(name))
                    return false;
            }
            out.append(char(0));
            return true;
        case Type::List:
            out.append(char(List));
            // List items get no schema and are written with inList set, so a Null among them is
            // refused instead of ending the list early.
            for (const StreamValue& item : v.values())
                if (!value(item, nullptr, true))
                    return false;
            out.append(char(Null));
            return true;
        case Type::Collection:
            out.append(char(Collection));
            // Each element is a List tag followed by a property list ended by zero; one more zero
            // after the last element ends the collection.
            for (const PropertyList& element : v.elements()) {
                out.append(char(List));
                if (!properties(element, elements))
                    return false;
            }
            out.append(char(Null));
            return true;
        }
        // Reached only for a type value outside the cases above.
        return fail(QStringLiteral("type de valeur inconnu"));
    }
};

// Wraps a reason into the message Reader leaves in error.
QString readError(const QString& why)
{
    return QStringLiteral("Erreur de lecture du flux : %1.").arg(why);
}

// Walks a byte view with one cursor, m_at, which only moves forward except when object rewinds
// after looking at a child's class name. Every read first checks through need that enough bytes
// remain. On failure, error is set and the caller gives up, so m_at and m_depth are not restored.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes) : m_in(bytes) {}

    QString error;
    // After a successful object, this is the offset just past the root's closing byte;
    // ComponentStream::read returns it so a caller can find any data that follows.
    qsizetype position() const { return m_at; }

    bool signature()
    {
        if (m_in.size() < qsizetype(sizeof kSignature) ||
            std::memcmp(m_in.data(), kSignature, sizeof kSignature) != 0) {
            error = ComponentStream::badFormatText();
            return false;
        }
        // Reading continues right after the signature.
        m_at = sizeof kSignature;
        return true;
    }

    bool object(StreamObject& o, const ComponentSchema* schema)
    {
        if (!enter())
            return false;
        if (!shortString(o.className) || !shortString(o.objectName))
            return false;
        // Names the place of an error: the properties of an object named Form1 are reported as
        // Form1.Name.
        const QString owner = o.objectName.isEmpty() ? o.className : o.objectName;
        if (!properties(o.properties, schema, owner))
            return false;
        // Children follow until a zero byte. peek leaves that byte in place so that a nonzero one
        // can be read again as the child's class-name length.
        for (;;) {
            quint8 length;
            if (!peek(length))
                return false;
            if (length == 0)
                break;
            StreamObject child;
            const ComponentSchema* childSchema = nullptr;
            if (schema) {
                QString className;
                // With a schema, the class name is read ahead to find the child's schema and to
                // refuse an undeclared class. m_at then goes back so the recursive call reads the
                // name as part of the child.
                const qsizetype start = m_at;
                if (!shortString(className))
                    return false;
                childSchema = schema->child(className);
                if (!childSchema)
                    return fail(QStringLiteral("la classe %1 est introuvable").arg(className));
                m_at = start;
            }
            if (!object(child, childSchema))
                return false;
            o.children.append(std::move(child));
        }
        // Consumes the zero that ends the children and leaves this level, matching enter above.
        ++m_at;
        --m_depth;
        return true;
    }

private:
    bool fail(const QString& why)
    {
        error = readError(why);
        return false;
    }

    // Every short read ends with this one message, whatever was being read.
    bool truncated() { return fail(QStringLiteral("les données s'arrêtent avant la fin de l'objet")); }

    bool enter()
    {
        // Counted on the way in only: each nested object, list or collection takes one level, and
        // a successful one gives it back.
        if (++m_depth > kMaxDepth)
            return fail(QStringLiteral("trop de niveaux imbriqués"));
        return true;
    }

    // Compares the remaining bytes, m_in.size() - m_at, with n, so no read goes past the end.
    bool need(qsizetype n) { return m_in.size() - m_at >= n ? true : truncated(); }

    bool peek(quint8& b)
    {
        if (!need(1))
            return false;
        b = quint8(m_in[m_at]);
        return true;
    }

    bool byte(quint8& b)
    {
        if (!peek(b))
            return false;
        ++m_at;
        return true;
    }

    template <typename T> bool number(T& v)
    {
        if (!need(sizeof(T)))
            return false;
        v = qFromLittleEndian<T>(m_in.data() + m_at);
        m_at += sizeof(T);
        return true;
    }

    // Checks length against what remains before slicing, then decodes the bytes as Windows-1252.
    bool text(qsizetype length, QString& out)
    {
        if (!need(length))
            return false;
        out = Cp1252::decode(m_in.sliced(m_at, length));
        m_at += length;
        return true;
    }

    bool shortString(QString& out)
    {
        quint8 length;
        // A length byte followed by that many bytes. A zero length gives an empty string, which
        // callers take as a terminator.
        return byte(length) && text(length, out);
    }

    // A 4-byte length, checked against what is left before anything is allocated.
    bool longLength(qint32& length, qsizetype unit)
    {
        if (!number(length))
            return false;
        if (length < 0)
            return fail(QStringLiteral("longueur négative (%1)").arg(length));
        // The product is taken in 64 bits, so a WString length near the qint32 limit times 2
        // cannot overflow. For example, 5 bytes left with length 3 and unit 2 gives 6 > 5, so it
        // is refused before any QString is made.
        if (qint64(length) * unit > m_in.size() - m_at)
            return fail(QStringLiteral("la longueur annoncée (%1) dépasse la fin des données").arg(length));
        return true;
    }

    bool properties(PropertyList& list, const ComponentSchema* schema, const QString& owner)
    {
        for (;;) {
            QString name;
            if (!shortString(name))
                return false;
            // An empty name is the zero byte that ends the list, already consumed.
            if (name.isEmpty())
                return true;
            // Without a schema any name is accepted; with one, an undeclared property stops
            // reading.
            if (schema && !schema->accepts(name))
                return fail(QStringLiteral("%1 n'a pas de propriété %2").arg(owner, name));
            StreamValue v;
            if (!value(v, schema ? schema->elements(name) : nullptr, owner + u'.' + name))
                return false;
            list.append({name, std::move(v)});
        }
    }

    bool value(StreamValue& v, const ComponentSchema* elements, const QString& owner)
    {
        quint8 tag;
        if (!byte(tag))
            return false;
        switch (tag) {
        case Null:
            // A Null reaching here is a property value; inside a List, the loop below stops at it
            // before calling value.
            v = StreamValue::null();
            return true;
        case List: {
            if (!enter())
                return false;
            QList<StreamValue> items;
            for (;;) {
                quint8 next;
                // peek leaves the zero that ends the list for the ++m_at after the loop. Items are
                // read with no schema.
                if (!peek(next))
                    return false;
                if (next == Null)
                    break;
                StreamValue item;
                if (!value(item, nullptr, owner))
                    return false;
                items.append(std::move(item));
            }
            ++m_at;
            --m_depth;
            v = StreamValue::list(items);
            return true;
        }
        case Int8: {
            qint8 n;
            if (!number(n))
                return false;
            v = StreamValue::integer(n);
            return true;
        }
        case Int16: {
            qint16 n;
            if (!number(n))
                return false;
            v = StreamValue::integer(n);
            return true;
        }
        case Int32: {
            qint32 n;
            if (!number(n))
                return false;
            v = StreamValue::integer(n);
            return true;
        }
        case Int64: {
            qint64 n;
            if (!number(n))
                return false;
            v = StreamValue::integer(n);
            return true;
        }
        case Extended:
            if (!need(10))
                return false;
            // need has been checked, so all 10 bytes of the 80-bit form are present.
            v = StreamValue::extended(getExtended(m_in.data() + m_at));
            m_at += 10;
            return true;
        case Single: {
            quint32 bits;
            if (!number(bits))
                return false;
            float f;
            std::memcpy(&f, &bits, 4);
            v = StreamValue::single(f);
            return true;
        }
        case Currency: {
            qint64 n;
            if (!number(n))
                return false;
            v = StreamValue::currency(n);
            return true;
        }
        case Date: {
            quint64 bits;
            if (!number(bits))
                return false;
            double d;
            std::memcpy(&d, &bits, 8);
            v = StreamValue::date(d);
            return true;
        }
        case String: {
            QString s;
            if (!shortString(s))
                return false;
            v = StreamValue::string(s);
            return true;
        }
        case LString: {
            qint32 length;
            QString s;
            // longLength has already checked the length against the remaining bytes, and text
            // checks it again.
            if (!longLength(length, 1) || !text(length, s))
                return false;
            v = StreamValue::string(s);
            return true;
        }
        case WString: {
            qint32 length;
            if (!longLength(length, 2))
                return false;
            // longLength(length, 2) ensured that 2 × length bytes remain, so the loop reads each
            // little-endian UTF-16 unit without further checks.
            QString s(length, Qt::Uninitialized);
            for (qint32 i = 0; i < length; ++i)
                s[i] = QChar(qFromLittleEndian<quint16>(m_in.data() + m_at + 2 * qsizetype(i)));
            m_at += 2 * qsizetype(length);
            v = StreamValue::wideString(s);
            return true;
        }
        case Ident: {
            QString name;
            if (!shortString(name))
                return false;
            v = StreamValue::identifier(name);
            return true;
        }
        case False:
        case True:
            v = StreamValue::boolean(tag == True);
            return true;
        case Nil:
            v = StreamValue::nil();
            return true;
        case Binary: {
            qint32 length;
            if (!longLength(length, 1))
                return false;
            // longLength has checked the length against the remaining bytes; the bytes are copied
            // out of the view.
            v = StreamValue::binary(m_in.sliced(m_at, length).toByteArray());
            m_at += length;
            return true;
        }
        case Set: {
            QStringList names;
            // Members are short strings up to an empty one, the zero byte Writer appends.
            for (;;) {
                QString name;
                if (!shortString(name))
                    return false;
                if (name.isEmpty())
                    break;
                names.append(name);
            }
            v = StreamValue::set(names);
            return true;
        }
        case Collection: {
            if (!enter())
                return false;
            QList<PropertyList> items;
            for (;;) {
                quint8 next;
                // byte, not peek, so the List tag before each element and the final zero are both
                // consumed here. That is why no ++m_at follows this loop as it does for List.
                if (!byte(next))
                    return false;
                if (next == Null)
                    break;
                if (next != List)
                    return fail(QStringLiteral("élément de collection incorrect dans %1").arg(owner));
                PropertyList element;
                // Each element's properties are checked against the collection's element schema,
                // if there is one, and errors name the owning property.
                if (!properties(element, elements, owner))
                    return false;
                items.append(std::move(element));
            }
            --m_depth;
            v = StreamValue::collection(items);
            return true;
        }
        default:
            // Any tag beyond the known ones stops reading, and the tag number goes into the
            // message.
            return fail(QStringLiteral("valeur de type %1 inconnue").arg(tag));
        }
    }

    QByteArrayView m_in;
    qsizetype m_at = 0;
    int m_depth = 0;
};

} // namespace

namespace ComponentStream {

// Reader::signature also gives this message when the signature is missing.
QString badFormatText()
{
    return QStringLiteral("Format de flux incorrect");
}

bool write(const StreamObject& object, const ComponentSchema* schema, QByteArray& out, QString* error)
{
    Writer w;
    // The signature goes first, before the root object.
    w.out.append(kSignature, sizeof kSignature);
    // On failure out is left untouched, and only error is set, if given.
    if (!w.object(object, schema)) {
        if (error)
            *error = w.error;
        return false;
    }
    out = std::move(w.out);
    return true;
}

bool read(QByteArrayView bytes, const ComponentSchema* receiver, StreamObject& object, QString* error,
          qsizetype* end)
{
    Reader r(bytes);
    StreamObject o;
    // object and end change only on success; on failure only error is set, if given. Bytes after
    // the root object are not read, and end tells where they start.
    if (!r.signature() || !r.object(o, receiver)) {
        if (error)
            *error = r.error;
        return false;
    }
    object = std::move(o);
    if (end)
        *end = r.position();
    return true;
}

} // namespace ComponentStream
