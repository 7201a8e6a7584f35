#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QPalette;

// Colours as the settings store and the rule file keep them: a 32-bit value
// 0x00BBGGRR (red in the low byte), or a system colour 0x80000000 + index,
// written as a standard colour name or as "$" and eight hexadecimal digits.
namespace ColorText {

constexpr quint32 kHighlight = 0x8000000D; // clHighlight, the system selection colour
constexpr quint32 kNone = 0x1FFFFFFF;      // clNone

// The name of value when it has one, else "$" and eight upper-case digits.
QString format(quint32 value);
// A colour name (any case), a decimal number or "$" and hexadecimal digits.
std::optional<quint32> parse(const QString& text);

quint32 fromColor(const QColor& color);
// System colours take their colour from palette; clNone gives an invalid colour.
QColor toColor(quint32 value, const QPalette& palette);

} // namespace ColorText
