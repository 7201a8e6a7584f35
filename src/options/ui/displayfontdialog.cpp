/*
 * Shows the "Police" dialog for a DisplayFont: lists of families, styles and sizes, strike-out and
 * underline boxes, a colour button and a sample. The constructor fills each control from the
 * starting font. It then connects every control to showSample, which builds a font through font()
 * and draws the sample in it. font() starts from m_start and overwrites only what the controls
 * hold, so charset, limits and options pass through unchanged.
 */
#include "options/ui/displayfontdialog.h"

#include "common/ui/colorbutton.h"
#include "store/colortext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// The style list, in the order of its flags: bold is 1, italic 2.
const char* const kStyles[] = {"Normal", "Italique", "Gras", "Gras italique"};

// Bold adds 2 and italic adds 1, so bold italic is row 3; underline and strike-out have their own
// boxes.
int styleRow(DisplayFont::Styles style)
{
    return (style.testFlag(DisplayFont::Bold) ? 2 : 0) + (style.testFlag(DisplayFont::Italic) ? 1 : 0);
}

// Single selection means selectedItems holds at most one entry, which font() reads.
QListWidget* listBox(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// MatchFixedString compares the whole text without regard to case. When nothing matches, no entry
// is made current.
void selectText(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
}

} // namespace

// m_start is declared first, so it is set before the body calls offeredSizes, which reads it.
DisplayFontDialog::DisplayFontDialog(const DisplayFont& current, QWidget* parent)
    : QDialog(parent), m_start(current), m_families(listBox("Families", this)),
      m_styles(listBox("Styles", this)), m_sizes(listBox("Sizes", this)),
      m_strikeOut(new QCheckBox(QStringLiteral("&Barré"), this)),
      m_underline(new QCheckBox(QStringLiteral("&Souligné"), this)), m_color(new ColorButton(this)),
      m_sample(new QLabel(QStringLiteral("AaBbYyZz"), this))
{
    setWindowTitle(QStringLiteral("Police"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_strikeOut->setObjectName(QStringLiteral("StrikeOut"));
    m_underline->setObjectName(QStringLiteral("Underline"));
    m_color->setObjectName(QStringLiteral("Color"));
    m_sample->setObjectName(QStringLiteral("Sample"));

    QStringList families;
    // One entry per family: the foundries the font database tells apart mean nothing here.
    for (const QString& family : QFontDatabase::families())
        families << family.section(QStringLiteral(" ["), 0, 0);
    families.removeDuplicates();
    m_families->addItems(families);
    // A family the system lacks selects nothing, so font() keeps current.name.
    selectText(m_families, current.name);
    for (const char* style : kStyles)
        m_styles->addItem(QString::fromUtf8(style));
    m_styles->setCurrentRow(styleRow(current.style));
    const QList<int> sizes = offeredSizes();
    for (int size : sizes)
        m_sizes->addItem(QString::number(size));
    // A size the list does not hold starts on the nearest one it does.
    m_sizes->setCurrentRow(int(sizes.indexOf(qBound(sizes.first(), current.pointSize(), sizes.last()))));
    if (m_sizes->currentRow() < 0)
        m_sizes->setCurrentRow(0);
    m_strikeOut->setChecked(current.style.testFlag(DisplayFont::StrikeOut));
    m_underline->setChecked(current.style.testFlag(DisplayFont::Underline));
    // The starting colour is kept so that font() can tell whether the button was changed.
    m_startColor = ColorText::toColor(current.color, palette());
    m_color->setColor(m_startColor);

    auto* effects = new QGroupBox(QStringLiteral("Effets"), this);
    auto* effectsLayout = new QGridLayout(effects);
    effectsLayout->addWidget(m_strikeOut, 0, 0, 1, 2);
    effectsLayout->addWidget(m_underline, 1, 0, 1, 2);
    effectsLayout->addWidget(caption(QStringLiteral("&Couleur :"), m_color, effects), 2, 0);
    effectsLayout->addWidget(m_color, 2, 1, Qt::AlignLeft);

    auto* sample = new QGroupBox(QStringLiteral("Exemple"), this);
    auto* sampleLayout = new QVBoxLayout(sample);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(48);
    sampleLayout->addWidget(m_sample);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* lists = new QGridLayout;
    lists->addWidget(caption(QStringLiteral("&Police :"), m_families, this), 0, 0);
    lists->addWidget(caption(QStringLiteral("St&yle :"), m_styles, this), 0, 1);
    lists->addWidget(caption(QStringLiteral("&Taille :"), m_sizes, this), 0, 2);
    lists->addWidget(m_families, 1, 0);
    lists->addWidget(m_styles, 1, 1);
    lists->addWidget(m_sizes, 1, 2);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(2, 1);
    auto* below = new QHBoxLayout;
    below->addWidget(effects);
    below->addWidget(sample, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(below);
    layout->addWidget(buttons);

    // Connecting only after every control is filled keeps showSample from running while the lists
    // are still empty. Because m_sizes has a current row by then, font() can read it.
    for (QListWidget* list : {m_families, m_styles, m_sizes})
        connect(list, &QListWidget::currentRowChanged, this, &DisplayFontDialog::showSample);
    for (QCheckBox* box : {m_strikeOut, m_underline})
        connect(box, &QCheckBox::toggled, this, &DisplayFontDialog::showSample);
    connect(m_color, &ColorButton::colorChanged, this, &DisplayFontDialog::showSample);
    m_families->setFocus();
    showSample();
}

QList<int> DisplayFontDialog::offeredSizes() const
{
    QList<int> sizes;
    // This is the same test as chosenFont's, so the dialog offers what chosenFont would clamp to.
    // Limits 8 and 12 give 8, 9, 10, 11, 12.
    if (m_start.options.testFlag(DisplayFont::LimitSize) && m_start.minFontSize > 0 &&
        m_start.maxFontSize >= m_start.minFontSize) {
        for (int size = m_start.minFontSize; size <= m_start.maxFontSize; ++size)
            sizes.append(size);
        return sizes;
    }
    return QFontDatabase::standardSizes();
}

DisplayFont DisplayFontDialog::font() const
{
    DisplayFont chosen = m_start;
    // A family the system lacks stays as it was until another one is picked; the
    // list only makes an entry current when it takes the focus, it selects none.
    const QList<QListWidgetItem*> family = m_families->selectedItems();
    if (!family.isEmpty())
        chosen.name = family.first()->text();
    // The size entry is read as points: "10" gives -((40+1)/3) = -13.
    chosen.height = DisplayFont::heightForPoints(m_sizes->currentItem()->text().toInt());
    // This reverses styleRow: row 3 sets both Italic and Bold, and row 0 sets neither.
    const int style = m_styles->currentRow();
    chosen.style = {};
    chosen.style.setFlag(DisplayFont::Italic, style == 1 || style == 3);
    chosen.style.setFlag(DisplayFont::Bold, style >= 2);
    chosen.style.setFlag(DisplayFont::StrikeOut, m_strikeOut->isChecked());
    chosen.style.setFlag(DisplayFont::Underline, m_underline->isChecked());
    // An untouched system colour stays one, so that it follows the desktop's theme.
    if (m_color->color() != m_startColor)
        chosen.color = ColorText::fromColor(m_color->color());
    return chosen;
}

void DisplayFontDialog::showSample()
{
    const DisplayFont chosen = font();
    m_sample->setFont(chosen.toQFont());
    // The sample takes its colour from the button itself, not from chosen.color, so an untouched
    // system colour shows as it was resolved at start.
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, m_color->color());
    m_sample->setPalette(palette);
}

#include "moc_displayfontdialog.cpp"
