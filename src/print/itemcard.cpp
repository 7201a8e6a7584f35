/*
 * Lays out the printed card of one item on an A4 page in 1/96 inch units. build() copies from the
 * shown list everything the card needs: the reference, the title, the six general captions and
 * values, the custom columns present, and the photo files that exist. paint() therefore reads no
 * list. It draws through UnitPainter, which multiplies every unit coordinate by a scale into
 * device pixels. print() sets A4 portrait without margins and passes dpi / 96 as that scale, so a
 * 600 dpi printer gives 6.25 pixels per unit.
 */
#include "print/itemcard.h"

#include "print/pagepainting.h"
#include "store/foldernames.h"
#include "store/itemvalues.h"
#include "store/photovalue.h"
#include "store/shownlist.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

using ItemValue::kFirstCustomColumn;

// Index i is general row i. Label tops and box tops are separate lists, and they differ slightly
// from row to row.
constexpr int kLabelTops[6] = {177, 204, 232, 262, 286, 311};
constexpr int kBoxTops[6] = {177, 204, 231, 257, 283, 309};
constexpr int kBoxWidths[6] = {341, 120, 120, 136, 120, 73};
// Eleven entries, one per possible custom row; paint() indexes them by position in m_custom, which
// build() caps at kMaxCustomRows.
constexpr int kCustomLabelTops[11] = {401, 428, 456, 486, 510, 535, 559, 586, 614, 644, 668};
constexpr int kCustomBoxTops[11] = {401, 428, 455, 481, 507, 533, 559, 586, 613, 639, 664};
constexpr int kBoxHeight = 21;
constexpr int kRuleWidth = 601;
constexpr int kRuleHeight = 2;
constexpr int kPhotoWidth = 289;
constexpr int kPhotoHeight = 215;
// 10 mm in units.
constexpr qreal kMargin = 10 / 25.4 * 96;

QFont cardFont(const QString& family, qreal points, bool bold = false, bool italic = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont headingFont()
{
    return cardFont(QStringLiteral("Verdana"), 9, true, true);
}

QFont labelFont()
{
    return cardFont(QStringLiteral("Verdana"), 8, true);
}

QFont valueFont()
{
    return cardFont(QStringLiteral("Verdana"), 8);
}

QString existingFile(const QString& path)
{
    // An empty path, or one that names no regular file, gives an empty string, which paint()
    // treats as no photo.
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

// Draws in units on a painter whose device counts scale pixels per unit.
class UnitPainter
{
public:
    UnitPainter(QPainter& painter, qreal scale) : m_painter(painter), m_scale(scale) {}

    QRectF toDevice(const QRectF& r) const
    {
        return QRectF(r.x() * m_scale, r.y() * m_scale, r.width() * m_scale, r.height() * m_scale);
    }

    // Text whose top left is at left, top, on one line.
    void label(qreal left, qreal top, const QFont& font, const QString& text)
    {
        m_painter.setFont(font);
        // The box spans from left to the right margin. Only its position and width are used; the
        // height becomes the font's line height in device pixels.
        const QRectF r = toDevice(QRectF(left, top, ItemCard::kPageWidth - left - kMargin, 1));
        m_painter.drawText(QRectF(r.x(), r.y(), r.width(), m_painter.fontMetrics().height()),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    void text(const QRectF& box, const QFont& font, int flags, const QString& text)
    {
        m_painter.setFont(font);
        m_painter.drawText(toDevice(box), flags | Qt::TextSingleLine, text);
    }

    void frame(const QRectF& box)
    {
        m_painter.setBrush(Qt::NoBrush);
        // The pen is one unit wide, scaled like the coordinates.
        m_painter.setPen(QPen(Qt::black, m_scale));
        m_painter.drawRect(toDevice(box));
    }

    void fill(const QRectF& box) { m_painter.fillRect(toDevice(box), Qt::black); }

    void line(qreal x1, qreal y, qreal x2)
    {
        m_painter.setPen(QPen(Qt::black, m_scale));
        m_painter.drawLine(QPointF(x1 * m_scale, y * m_scale), QPointF(x2 * m_scale, y * m_scale));
    }

    // The picture centred in box, shrunk to fit it; false when it does not load.
    bool picture(const QRectF& box, const QString& path)
    {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull())
            return false;
        QSizeF size = image.size();
        // Only a picture larger than the box shrinks; a smaller one keeps its pixel count as
        // units. For example, 200 x 100 in the 289 x 215 photo box is offset by 44.5 and 57.5.
        if (size.width() > box.width() || size.height() > box.height())
            size.scale(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.x() + (box.width() - size.width()) / 2,
                            box.y() + (box.height() - size.height()) / 2, size.width(), size.height());
        m_painter.drawImage(toDevice(target), image);
        return true;
    }

    QPainter& painter() { return m_painter; }

private:
    QPainter& m_painter;
    qreal m_scale;
};

} // namespace

ItemCard ItemCard::build(const ShownList& list, int row, const FieldDefinitionList& fields)
{
    ItemCard card;
    const ItemRecord& item = list.row(row);
    card.m_reference = item.captionText();
    // The title is values 0 and 1 joined by a space.
    card.m_title = item.valueText(0) + u' ' + item.valueText(1);
    for (int v = 0; v < 6; ++v) {
        // List column v + 1 shows value v, because column 0 holds the record caption.
        card.m_labels << list.caption(v + 1) + QStringLiteral(" :");
        card.m_values << u' ' + item.valueText(v);
    }
    card.m_listColumns = int(list.columns().size());
    for (int n = 1; n <= kMaxCustomRows; ++n) {
        const int column = kFirstCustomColumn + n - 1;
        // A custom column that the list does not show is skipped, so the rows after it close up
        // and keep column order.
        if (!list.hasColumn(column))
            continue;
        // A custom field with no definition in fields gets the wide box, like a text field.
        const bool wide = n > fields.size() || fields.at(n - 1).kind == FieldDefinition::Text;
        card.m_custom << CustomRow{list.caption(column) + QStringLiteral(" :"),
                                   item.valueText(ItemValue::custom(n - 1)), wide};
    }
    const PhotoValue photo = PhotoValue::split(item.valueText(ItemValue::Photo));
    card.m_photos[0] = existingFile(photo.first);
    card.m_photos[1] = existingFile(photo.second);
    return card;
}

QString ItemCard::fileName() const
{
    QString reference = m_reference;
    for (QChar& c : reference)
        if (c.unicode() < 0x20 || !FolderNames::validir(QStringView(&c, 1)))
            c = u'_';
    return QStringLiteral("Fiche %1.pdf").arg(reference);
}

int ItemCard::photoShift() const
{
    // Under ten list columns the shift is 356; from ten on it is 570 - 30 * columns, so 10 columns
    // give 270 and 12 give 210.
    return m_listColumns < 10 ? 356 : 570 - 30 * m_listColumns;
}

void ItemCard::paint(QPainter& painter, qreal scale) const
{
    painter.save();
    UnitPainter page(painter, scale);
    // The frame sits inside the 10 mm margin on every side.
    page.frame(QRectF(kMargin, kMargin, kPageWidth - 2 * kMargin, kPageHeight - 2 * kMargin));

    QFont titleFont = cardFont(QStringLiteral("Tahoma"), 24, true);
    // page.text() sets only the font, so the title is drawn with this pen colour.
    painter.setPen(QColor(0x00, 0x80, 0x00));
    page.text(QRectF(38, 38, 719, 41), titleFont, Qt::AlignHCenter | Qt::AlignVCenter, m_title);
    page.line(kMargin, 38 + 41, kPageWidth - kMargin);

    painter.setPen(Qt::black);
    page.label(80, 136, headingFont(), QStringLiteral("Informations générales :"));
    page.fill(QRectF(80, 152, kRuleWidth, kRuleHeight));
    for (int i = 0; i < 6; ++i) {
        // Restores the plain black pen after frame() left its scaled pen on the painter.
        painter.setPen(Qt::black);
        page.label(i == 5 ? 91 : 92, kLabelTops[i], labelFont(), m_labels.at(i));
        const QRectF box(286, kBoxTops[i], kBoxWidths[i], kBoxHeight);
        page.text(box, valueFont(), Qt::AlignLeft | Qt::AlignVCenter, m_values.at(i));
        page.frame(box);
    }

    if (!m_custom.isEmpty()) {
        painter.setPen(Qt::black);
        page.label(79, 361, headingFont(), QStringLiteral("Informations supplémentaires :"));
        page.fill(QRectF(79, 377, kRuleWidth, kRuleHeight));
    }
    for (int n = 0; n < m_custom.size(); ++n) {
        const CustomRow& custom = m_custom.at(n);
        painter.setPen(Qt::black);
        page.label(n == 5 ? 89 : 90, kCustomLabelTops[n], labelFont(), custom.label);
        const QRectF box(285, kCustomBoxTops[n], custom.wide ? 341 : 120, kBoxHeight);
        page.text(box, valueFont(), Qt::AlignLeft | Qt::AlignVCenter, custom.value);
        page.frame(box);
    }

    // The block appears when at least one photo file exists; it moves up by photoShift().
    if (!m_photos[0].isEmpty() || !m_photos[1].isEmpty()) {
        const int g = photoShift();
        painter.setPen(Qt::black);
        page.label(79, 733 - g, headingFont(), QStringLiteral("Photo :"));
        page.fill(QRectF(79, 750 - g, kRuleWidth, kRuleHeight));
        const bool both = !m_photos[0].isEmpty() && !m_photos[1].isEmpty();
        int left = 89;
        for (const QString& photo : m_photos) {
            if (photo.isEmpty())
                continue;
            // A lone photo is placed at 237; two photos go side by side at 89 and 385.
            const QRectF frame(both ? left : 237, 775 - g, kPhotoWidth, kPhotoHeight);
            // A photo that fails to load gets neither picture nor frame, and its place stays
            // empty.
            if (page.picture(frame, photo))
                page.frame(frame);
            left = 385;
        }
    }
    painter.restore();
}

bool ItemCard::print(QPagedPaintDevice& device, QString* error) const
{
    // One by one: a printer that cannot print to the edge refuses the
    // margins alone, and the page stays A4 portrait all the same.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    // A printer that keeps margins of its own starts painting inside them.
    return PagePainting::paint(
        device, [this](QPainter& painter, int dpi) { paint(painter, dpi / 96.0); }, error);
}
