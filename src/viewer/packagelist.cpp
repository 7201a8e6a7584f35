/*
 * Converts between the list a folder shows and the list component stream carried by a standalone
 * package. fromShown builds one column per list index and copies the rows, emptying what the
 * viewer will not show. write turns the columns into a collection of Caption, Width and Alignment
 * elements and the items into a binary Items.Data block, then hands the object to
 * ComponentStream::write. read takes the opposite path: it checks the class name, then the type of
 * each known property. Both directions pass schema(). On writing, values equal to its defaults are
 * left out; on reading, properties it does not declare are rejected.
 */
#include "viewer/packagelist.h"

#include "store/itemvalues.h"
#include "store/listfile.h"
#include "store/shownlist.h"
#include "viewer/componentstream.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

const QString kClassName = QStringLiteral("TPowerListView");
const QString kObjectName = QStringLiteral("ListView");
const QString kColumns = QStringLiteral("Columns");
const QString kItemsData = QStringLiteral("Items.Data");
const QString kCaption = QStringLiteral("Caption");
const QString kWidth = QStringLiteral("Width");
const QString kAlignment = QStringLiteral("Alignment");

// Wide enough for any column a screen can show; a damaged width beyond it
// would only make the view unusable.
constexpr qint64 kMaxWidth = 100000;

struct AlignmentName
{
    PackageList::Alignment alignment;
    const char* name;
};

// Used in both directions: alignmentName looks up the identifier to write, and readColumn searches
// the table by identifier when reading. An alignment missing from the table can therefore neither
// be written nor read back.
constexpr AlignmentName kAlignments[] = {
    {PackageList::Alignment::Left, "taLeftJustify"},
    {PackageList::Alignment::Right, "taRightJustify"},
    {PackageList::Alignment::Center, "taCenter"},
};

QString alignmentName(PackageList::Alignment alignment)
{
    for (const AlignmentName& a : kAlignments)
        if (a.alignment == alignment)
            return QLatin1String(a.name);
    // An alignment value missing from the table yields an empty string.
    return {};
}

// Stores the reason only when the caller passed a place for it, and always returns false so
// callers can write `return fail(...)`.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool badValue(QString* error, const QString& property)
{
    return fail(error, QStringLiteral("la propriété %1 de la liste a une valeur incorrecte.").arg(property));
}

// Only the identifiers True and False are accepted. Any other value, an integer included, returns
// false and leaves out unchanged.
bool readBoolean(const StreamValue& v, bool& out)
{
    if (v.isIdentifier(u"True") || v.isIdentifier(u"False")) {
        out = v.isIdentifier(u"True");
        return true;
    }
    return false;
}

// Names are matched case-insensitively and unknown names are skipped. A property that is absent
// keeps the Column default: an empty caption, width 50 and Left. These match the schema's element
// defaults, so a value the writer left out reads back the same. If a name appears twice, the last
// one wins.
bool readColumn(const PropertyList& element, PackageList::Column& column, QString* error)
{
    for (const StreamProperty& p : element) {
        if (p.name.compare(kCaption, Qt::CaseInsensitive) == 0) {
            if (!p.value.isText())
                return badValue(error, kColumns + u'.' + kCaption);
            column.caption = p.value.text();
        } else if (p.name.compare(kWidth, Qt::CaseInsensitive) == 0) {
            // The range is checked on the integer before the int cast, so the cast cannot
            // overflow. A width of 0 is valid and marks a column that shows() treats as hidden.
            if (!p.value.isInteger() || p.value.toInteger() < 0 || p.value.toInteger() > kMaxWidth)
                return badValue(error, kColumns + u'.' + kWidth);
            column.width = int(p.value.toInteger());
        } else if (p.name.compare(kAlignment, Qt::CaseInsensitive) == 0) {
            const auto* a =
                std::find_if(std::begin(kAlignments), std::end(kAlignments), [&](const AlignmentName& n) {
                    return p.value.isIdentifier(QString::fromLatin1(n.name));
                });
            // Both conditions must hold: the value must be an identifier, and it must be one of
            // the table's names. For example, taCenter gives Center, while any other identifier or
            // a string is an error.
            if (p.value.type() != StreamValue::Type::Identifier || a == std::end(kAlignments))
                return badValue(error, kColumns + u'.' + kAlignment);
            column.alignment = a->alignment;
        }
    }
    return true;
}

// The block is the folder item file layout, its value images in the space
// that file leaves zero: 2 bytes per value after the last item.
QByteArray itemsData(const ItemList& items)
{
    QByteArray block = ListFile::serialize(items);
    // Counts every value of every item to size the region at the end of the block. For example, 3
    // items with 4 values each make the last 24 bytes 0xFF.
    qsizetype values = 0;
    for (const ItemRecord& r : items)
        values += r.valueCount();
    // No value has an image of its own.
    std::fill(block.end() - 2 * values, block.end(), char(0xFF));
    return block;
}

bool readItems(const QByteArray& block, ItemList& items, QString* error)
{
    QString reason;
    if (!ListFile::parse(block, items, &reason))
        return fail(error, QStringLiteral("les éléments de la liste sont illisibles : ") + reason);
    // The block's leading little-endian 32-bit size must equal its real length, even after a
    // successful parse. A 1200-byte block that announces 1000 fails, and the message gives both
    // numbers.
    if (qFromLittleEndian<qint32>(block.constData()) != block.size())
        return fail(error,
                    QStringLiteral("les éléments de la liste sont illisibles : leur taille annoncée (%1 "
                                   "octets) diffère de celle du bloc (%2 octets).")
                        .arg(qFromLittleEndian<qint32>(block.constData()))
                        .arg(block.size()));
    return true;
}

} // namespace

const ComponentSchema& PackageList::schema()
{
    // A function-local static, so it is built once, on the first call from either write or read.
    // The Columns element defaults (Width 50, taLeftJustify) match Column's member defaults.
    // Caption and Items.Data are declared with no value given.
    static const ComponentSchema s =
        ComponentSchema()
            .add(QStringLiteral("Left"), StreamValue::integer(0))
            .add(QStringLiteral("Top"), StreamValue::integer(0))
            .add(kWidth, StreamValue::integer(250))
            .add(QStringLiteral("Height"), StreamValue::integer(150))
            .add(QStringLiteral("ViewStyle"), StreamValue::identifier(QStringLiteral("vsIcon")))
            .add(QStringLiteral("GridLines"), StreamValue::boolean(false))
            .add(QStringLiteral("RowSelect"), StreamValue::boolean(false))
            .add(QStringLiteral("ReadOnly"), StreamValue::boolean(false))
            .addCollection(kColumns,
                           ComponentSchema()
                               .add(kCaption)
                               .add(kWidth, StreamValue::integer(50))
                               .add(kAlignment, StreamValue::identifier(QStringLiteral("taLeftJustify"))))
            .add(kItemsData);
    return s;
}

PackageList PackageList::fromShown(const ShownList& list)
{
    PackageList out;
    // The column count is the highest index plus one, so an index missing from list.columns()
    // still gets a column, taking its caption and width from list.
    int count = 0;
    for (const ShownList::Column& c : list.columns())
        count = std::max(count, c.index + 1);
    for (int c = 0; c < count; ++c) {
        Column column;
        column.caption = list.caption(c);
        // A hidden column keeps its place with width 0, which makes shows() false for it further
        // down.
        column.width = list.isHidden(c) ? 0 : list.width(c);
        if (c == ItemValue::column(ItemValue::Cote) || c == ItemValue::column(ItemValue::Quantite))
            column.alignment = Alignment::Right;
        out.columns.append(column);
    }
    out.items = list.rows();
    // The package is given to others: what its viewer never shows (private
    // remarks, where the photos are kept, values of deleted fields) stays here.
    const bool showsReference = out.shows(ItemValue::kReferenceColumn);
    for (ItemRecord& item : out.items) {
        if (!showsReference)
            item.setCaption({});
        // Each value is checked against its own column through ItemValue::column. Already-empty
        // values are skipped, so only values that the viewer would not show but that hold text are
        // cleared.
        for (int v = 0; v < item.valueCount(); ++v)
            if (!out.shows(ItemValue::column(v)) && !item.value(v).isEmpty())
                item.setValue(v, {});
    }
    return out;
}

bool PackageList::shows(int column) const
{
    // Negative and out-of-range columns give false. The photo column gives false whatever its
    // width.
    return column >= 0 && column < columns.size() && column != ItemValue::kPhotoColumn &&
           columns.at(column).width > 0;
}

bool PackageList::write(QByteArray& out, QString* error) const
{
    QList<PropertyList> elements;
    // Every element carries all three properties. ComponentStream::write then drops Width 50 and
    // taLeftJustify, because the schema declares them as defaults.
    for (const Column& c : columns)
        elements.append({{kCaption, StreamValue::string(c.caption)},
                         {kWidth, StreamValue::integer(c.width)},
                         {kAlignment, StreamValue::identifier(alignmentName(c.alignment))}});
    const QByteArray block = itemsData(items);
    // Checked here so that an oversized list gets a message of its own before anything is
    // streamed.
    if (block.size() > std::numeric_limits<qint32>::max())
        return fail(error, QStringLiteral("la liste est trop grande pour être exportée."));
    // ViewStyle is always vsReport, which differs from the schema's vsIcon default, and ReadOnly
    // is always true. Left, Top, Width and Height are not set, and the object has no children.
    const StreamObject object{
        kClassName,
        kObjectName,
        {{QStringLiteral("ViewStyle"), StreamValue::identifier(QStringLiteral("vsReport"))},
         {QStringLiteral("GridLines"), StreamValue::boolean(gridLines)},
         {QStringLiteral("RowSelect"), StreamValue::boolean(rowSelect)},
         {QStringLiteral("ReadOnly"), StreamValue::boolean(true)},
         {kColumns, StreamValue::collection(elements)},
         {kItemsData, StreamValue::binary(block)}},
        {}};
    return ComponentStream::write(object, &schema(), out, error);
}

bool PackageList::read(QByteArrayView bytes, PackageList& list, QString* error, qsizetype* end)
{
    StreamObject object;
    // Passing the schema makes any undeclared property an error. The class name is then compared
    // exactly, case included.
    if (!ComponentStream::read(bytes, &schema(), object, error, end))
        return false;
    if (object.className != kClassName)
        return fail(
            error,
            QStringLiteral("le flux décrit un composant %1 au lieu d'une liste.").arg(object.className));
    // Everything is read into a local copy and moved into list only at the end, so list is left
    // unchanged on every failure.
    PackageList read;
    // These start false rather than at the struct's true defaults. The writer leaves out a
    // property equal to the schema default false, so an absent property means false.
    read.gridLines = false;
    read.rowSelect = false;
    for (const StreamProperty& p : object.properties) {
        auto is = [&](QStringView name) { return p.name.compare(name, Qt::CaseInsensitive) == 0; };
        if (is(u"GridLines")) {
            if (!readBoolean(p.value, read.gridLines))
                return badValue(error, p.name);
        } else if (is(u"RowSelect")) {
            if (!readBoolean(p.value, read.rowSelect))
                return badValue(error, p.name);
        } else if (is(kColumns)) {
            if (p.value.type() != StreamValue::Type::Collection)
                return badValue(error, p.name);
            // A repeated Columns property replaces the columns read before it instead of adding to
            // them. ViewStyle, ReadOnly and the geometry properties are accepted but ignored.
            read.columns.clear();
            for (const PropertyList& element : p.value.elements()) {
                Column column;
                if (!readColumn(element, column, error))
                    return false;
                read.columns.append(column);
            }
        } else if (is(kItemsData)) {
            if (p.value.type() != StreamValue::Type::Binary)
                return badValue(error, p.name);
            if (!readItems(p.value.bytes(), read.items, error))
                return false;
        }
    }
    list = std::move(read);
    return true;
}
