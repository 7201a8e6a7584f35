#pragma once

#include "options/displayfont.h"

#include <QDialog>

class ColorButton;
class QCheckBox;
class QLabel;
class QListWidget;

// "Police": the font of the lists, with its style, its effects and its
// colour. Only the installed families and, when the font limits them, only
// the sizes between its smallest and largest are offered.
class DisplayFontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DisplayFontDialog(const DisplayFont& current, QWidget* parent = nullptr);

    // The font as chosen; what was not touched stays as it was given.
    DisplayFont font() const;
    // The sizes in points the dialog offers.
    QList<int> offeredSizes() const;

private:
    void showSample();

    DisplayFont m_start;
    QColor m_startColor;
    QListWidget* m_families;
    QListWidget* m_styles;
    QListWidget* m_sizes;
    QCheckBox* m_strikeOut;
    QCheckBox* m_underline;
    ColorButton* m_color;
    QLabel* m_sample;
};
