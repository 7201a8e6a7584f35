/*
 * Converts colours between their stored 32-bit value, its text and QColor. One table of names
 * serves both format and parse, so both use the same spellings. A system colour has a flag in its
 * top byte and an index in its low byte, and toColor maps that index through a second table to a
 * palette role.
 */
#include "store/colortext.h"

#include <QPalette>

#include <iterator>

namespace {

struct Named
{
    const char* name;
    quint32 value;
};

// Top-byte flag of a system colour; the index sits in the low byte.
constexpr quint32 kSystem = 0x80000000;

// The system colours keep the order of their indexes.
constexpr Named kNames[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clNone", ColorText::kNone},
    {"clScrollBar", kSystem + 0},
    {"clBackground", kSystem + 1},
    {"clActiveCaption", kSystem + 2},
    {"clInactiveCaption", kSystem + 3},
    {"clMenu", kSystem + 4},
    {"clWindow", kSystem + 5},
    {"clWindowFrame", kSystem + 6},
    {"clMenuText", kSystem + 7},
    {"clWindowText", kSystem + 8},
    {"clCaptionText", kSystem + 9},
    {"clActiveBorder", kSystem + 10},
    {"clInactiveBorder", kSystem + 11},
    {"clAppWorkSpace", kSystem + 12},
    {"clHighlight", kSystem + 13},
    {"clHighlightText", kSystem + 14},
    {"clBtnFace", kSystem + 15},
    {"clBtnShadow", kSystem + 16},
    {"clGrayText", kSystem + 17},
    {"clBtnText", kSystem + 18},
    {"clInactiveCaptionText", kSystem + 19},
    {"clBtnHighlight", kSystem + 20},
    {"cl3DDkShadow", kSystem + 21},
    {"cl3DLight", kSystem + 22},
    {"clInfoText", kSystem + 23},
    {"clInfoBk", kSystem + 24},
};

// The nearest role of the palette for each system colour index.
constexpr QPalette::ColorRole kSystemRoles[] = {
    QPalette::Button,
    QPalette::Dark,
    QPalette::Highlight,
    QPalette::Mid,
    QPalette::Window,
    QPalette::Base,
    QPalette::WindowText,
    QPalette::WindowText,
    QPalette::Text,
    QPalette::HighlightedText,
    QPalette::Button,
    QPalette::Button,
    QPalette::Dark,
    QPalette::Highlight,
    QPalette::HighlightedText,
    QPalette::Button,
    QPalette::Dark,
    QPalette::PlaceholderText,
    QPalette::ButtonText,
    QPalette::WindowText,
    QPalette::Light,
    QPalette::Shadow,
    QPalette::Midlight,
    QPalette::ToolTipText,
    QPalette::ToolTipBase,
};
// Ties the role table to the system colours of kNames, kSystem + 0 to kSystem + 24, so every index
// read from a name has a role.
static_assert(std::size(kSystemRoles) == 25, "one role per system colour");

} // namespace

namespace ColorText {

QString format(quint32 value)
{
    // The first entry with that exact value wins; kHighlight, for example, gives "clHighlight".
    for (const Named& n : kNames)
        if (n.value == value)
            return QLatin1String(n.name);
    // Unnamed values fall back to hexadecimal: 0x00123456 gives "$00123456".
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<quint32> parse(const QString& text)
{
    for (const Named& n : kNames)
        if (text.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.value;
    bool ok = false;
    if (text.startsWith(u'$')) {
        const QStringView digits = QStringView(text).mid(1);
        // More than eight digits cannot fit 32 bits, so ok stays false and the text is rejected; a
        // lone "$" fails the same way.
        const quint32 v = digits.size() <= 8 ? digits.toUInt(&ok, 16) : 0;
        // Signs are refused even where toUInt would accept them.
        if (ok && !digits.startsWith(u'+') && !digits.startsWith(u'-'))
            return v;
        return std::nullopt;
    }
    // Decimal text is read as signed 32-bit and kept bit for bit, so "-1" gives 0xFFFFFFFF.
    const qint32 v = text.toInt(&ok, 10);
    if (ok)
        return quint32(v);
    return std::nullopt;
}

quint32 fromColor(const QColor& color)
{
    const QRgb rgb = color.rgb();
    // Red goes to the low byte and alpha is dropped: QColor(255, 128, 0) gives 0x000080FF.
    return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}

QColor toColor(quint32 value, const QPalette& palette)
{
    if (value == kNone)
        return {};
    if ((value & 0xFF000000) == kSystem) {
        // Only the low byte is the index; an index past the table falls back to the window colour.
        const quint32 index = value & 0xFF;
        const QPalette::ColorRole role =
            index < std::size(kSystemRoles) ? kSystemRoles[index] : QPalette::Window;
        return palette.color(QPalette::Active, role);
    }
    // The top byte is ignored here: 0x000080FF gives red 255, green 128 and blue 0.
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

} // namespace ColorText
