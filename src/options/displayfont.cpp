#include "options/displayfont.h"

#include <QStringList>
#include <QtGlobal>

void DisplayFont::restoreFactoryFont()
{
    charset = kDefaultCharset;
    color = kWindowText;
    height = heightForPoints(8);
    name = QStringLiteral("MS Sans Serif");
    style = {};
}

int DisplayFont::pointSize() const
{
    // A positive height counts the cell rather than the character; both read as a size here.
    const qint64 pixels = qAbs(qint64(height));
    return int((pixels * 3 + 2) / 4);
}

int DisplayFont::heightForPoints(int points)
{
    // points * 96 / 72 rounded to the nearest; a third never falls half-way.
    return -int((qint64(points) * 4 + 1) / 3);
}

QFont DisplayFont::toQFont() const
{
    QFont font;
    // One family exactly as stored: the system substitutes what it lacks.
    font.setFamilies(QStringList{name});
    font.setPointSize(qMax(1, pointSize()));
    font.setBold(style.testFlag(Bold));
    font.setItalic(style.testFlag(Italic));
    font.setUnderline(style.testFlag(Underline));
    font.setStrikeOut(style.testFlag(StrikeOut));
    return font;
}

void DisplayFont::setFont(const QFont& font)
{
    name = font.family();
    if (font.pointSizeF() > 0)
        height = heightForPoints(qRound(font.pointSizeF()));
    else if (font.pixelSize() > 0)
        height = -font.pixelSize();
    style = {};
    // The system calls a font bold from weight 700 on.
    style.setFlag(Bold, font.weight() >= QFont::Bold);
    style.setFlag(Italic, font.italic());
    style.setFlag(Underline, font.underline());
    style.setFlag(StrikeOut, font.strikeOut());
}
