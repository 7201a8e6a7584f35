#include "options/ui/fontchooser.h"

#include "common/ui/colorbutton.h"
#include "store/colortext.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

FontChooser::Chooser& chooser()
{
    static FontChooser::Chooser current;
    return current;
}

// Qt's font dialog offers no colour: it is shown inside a dialog of ours that adds one.
std::optional<DisplayFont> askFontDialog(QWidget* parent, const DisplayFont& current)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Police"));
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* fonts = new QFontDialog(current.toQFont(), &dialog);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);

    auto* colorLabel = new QLabel(QStringLiteral("&Couleur :"), &dialog);
    auto* color = new ColorButton(&dialog);
    const QColor startColor = ColorText::toColor(current.color, dialog.palette());
    color->setColor(startColor);
    colorLabel->setBuddy(color);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(color);
    colorRow->addStretch();
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    DisplayFont chosen = current;
    chosen.setFont(fonts->currentFont());
    // An untouched system colour stays one, so that it follows the desktop's theme.
    if (color->color() != startColor)
        chosen.color = ColorText::fromColor(color->color());
    return chosen;
}

} // namespace

namespace FontChooser {

std::optional<DisplayFont> choose(QWidget* parent, const DisplayFont& current)
{
    if (chooser())
        return chooser()(parent, current);
    return askFontDialog(parent, current);
}

void setChooser(Chooser c)
{
    chooser() = std::move(c);
}

} // namespace FontChooser
