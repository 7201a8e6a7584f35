/*
 * Runs the folder-list options dialog and keeps its choices in the settings store. The check boxes
 * and the style list are read from the settings when it is built and again each time it shows,
 * then written back and synced whenever it closes, whichever way. tableSettings turns the current
 * state and the title field's text into the settings a print or preview uses, and the preview
 * button hands those to the callback set by setPreview.
 */
#include "print/ui/tprintform.h"

#include "store/settings.h"
#include "ui_tprintform.h"

TPrintform::TPrintform(Settings& settings, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TPrintform>()), m_settings(settings)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(m_ui->addtitle, &QCheckBox::toggled, this, &TPrintform::updateStates);
    connect(m_ui->bord, &QCheckBox::toggled, this, &TPrintform::updateStates);
    connect(m_ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // With no callback set, the preview button does nothing.
    connect(m_ui->bitbtn1, &QPushButton::clicked, this, [this] {
        if (m_preview)
            m_preview(tableSettings());
    });
    readOptions();
}

TPrintform::~TPrintform() = default;

bool TPrintform::run(const QString& folderName)
{
    resetTitle(folderName);
    adjustSize();
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    return exec() == QDialog::Accepted;
}

void TPrintform::resetTitle(const QString& folderName)
{
    m_ui->Title->setText(folderName);
}

TablePrintSettings TPrintform::tableSettings() const
{
    return options().tableSettings(m_ui->Title->text());
}

void TPrintform::done(int result)
{
    // Runs on every close, by the print button or the window's close, so the options are kept even
    // when nothing prints.
    options().write(m_settings);
    m_settings.sync();
    QDialog::done(result);
}

void TPrintform::showEvent(QShowEvent* event)
{
    // Read again on each show, so the controls show what the settings store holds at that time.
    readOptions();
    QDialog::showEvent(event);
    m_ui->GroupBox1->setFocus();
    m_ui->addtitle->setFocus();
}

void TPrintform::readOptions()
{
    const PrintOptions stored = PrintOptions::read(m_settings, options());
    m_ui->addtitle->setChecked(stored.addTitle);
    m_ui->addnum->setChecked(stored.addNum);
    m_ui->adddate->setChecked(stored.addDate);
    m_ui->bord->setChecked(stored.bord);
    m_ui->style->setCurrentIndex(stored.style);
    m_ui->fit->setChecked(stored.fit);
    updateStates();
}

PrintOptions TPrintform::options() const
{
    PrintOptions o;
    o.addTitle = m_ui->addtitle->isChecked();
    o.addNum = m_ui->addnum->isChecked();
    o.addDate = m_ui->adddate->isChecked();
    o.bord = m_ui->bord->isChecked();
    // Any index other than Simple, including -1 when nothing is selected, becomes Double.
    o.style =
        m_ui->style->currentIndex() == PrintOptions::Simple ? PrintOptions::Simple : PrintOptions::Double;
    o.fit = m_ui->fit->isChecked();
    return o;
}

void TPrintform::updateStates()
{
    // The title field is usable only when a title is asked for, and the border style only with
    // borders.
    m_ui->Title->setEnabled(m_ui->addtitle->isChecked());
    m_ui->style->setEnabled(m_ui->bord->isChecked());
}

#include "moc_tprintform.cpp"
