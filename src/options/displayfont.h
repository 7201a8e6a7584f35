#pragma once

#include <QFlags>
#include <QFont>
#include <QString>

// The font of the folder tree and the item list, together with the settings of
// the font dialog that chooses it: what Police.pm keeps.
class DisplayFont
{
public:
    enum Style
    {
        Bold = 0x1,
        Italic = 0x2,
        Underline = 0x4,
        StrikeOut = 0x8
    };
    Q_DECLARE_FLAGS(Styles, Style)

    // The font dialog's options, in the order of their names fdAnsiOnly ... fdApplyButton.
    enum Option
    {
        AnsiOnly = 0x1,
        TrueTypeOnly = 0x2,
        Effects = 0x4,
        FixedPitchOnly = 0x8,
        ForceFontExist = 0x10,
        NoFaceSelChoose = 0x20,
        NoOEMFonts = 0x40,
        NoSimulations = 0x80,
        NoSizeSel = 0x100,
        NoStyleSel = 0x200,
        NoVectorFonts = 0x400,
        ShowHelp = 0x800,
        Wysiwyg = 0x1000,
        LimitSize = 0x2000,
        ScalableOnly = 0x4000,
        ApplyButton = 0x8000,
    };
    Q_DECLARE_FLAGS(Options, Option)

    static constexpr int kDefaultCharset = 1;          // DEFAULT_CHARSET
    static constexpr quint32 kWindowText = 0x80000008; // clWindowText

    // Without Police.pm: Tahoma, 11 pixels (8 pt), clWindowText, no style.
    int charset = kDefaultCharset;
    quint32 color = kWindowText; // a colour value as ColorText knows it
    int height = -11;            // minus the character height in pixels
    QString name = QStringLiteral("Tahoma");
    Styles style;
    int minFontSize = 8;
    int maxFontSize = 12;
    Options options = Options(Effects | ForceFontExist | LimitSize);

    // "Rétablir par défaut": the font of a font dialog left at its factory
    // settings, MS Sans Serif 8 pt; the dialog's own settings stay.
    void restoreFactoryFont();

    // Points at 96 pixels per inch, rounded as the system rounds: 11 px is 8 pt.
    int pointSize() const;
    static int heightForPoints(int points);

    // Colour and charset have no place in a QFont; they stay here.
    QFont toQFont() const;
    void setFont(const QFont& font);

    bool operator==(const DisplayFont& other) const = default;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DisplayFont::Styles)
Q_DECLARE_OPERATORS_FOR_FLAGS(DisplayFont::Options)
