#pragma once

#include <QFrame>

// The drop-down palette of the rule editor's colour button: the sixteen
// standard colours, none of the system's.
class ColorPalette : public QFrame
{
    Q_OBJECT

public:
    explicit ColorPalette(QWidget* parent = nullptr);

    // Shows the palette under anchor.
    void popUp(QWidget* anchor);

signals:
    // The colour value as ColorText has it.
    void picked(quint32 colour);
};
