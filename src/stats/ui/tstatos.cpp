/*
 * Shows the statistics window. run reads the collection into CollectionStatistics, computes its
 * figures under a three-step progress box, then fills the three bold labels and the per-folder
 * table. The session and currency of the last run are kept, so the charts button can hand the same
 * figures to Tgraphe. The print button builds a report from those figures, with fresh random pie
 * colours each time.
 */
#include "stats/ui/tstatos.h"

#include "common/randomsource.h"
#include "common/ui/prompter.h"
#include "stats/statisticsreport.h"
#include "stats/ui/calculprogress.h"
#include "stats/ui/statsprint.h"
#include "stats/ui/tgraphe.h"
#include "store/collectionsession.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Bold labels that the mouse can select, so the figures can be copied.
QLabel* figure(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

Tstatos::Tstatos(QWidget* parent) : ParentBlockingDialog(parent)
{
    setObjectName(QStringLiteral("statos"));
    setWindowTitle(QStringLiteral("Statistiques"));

    auto* general = new QWidget(this);
    auto* form = new QFormLayout(general);
    m_totalObjects = figure(general, "total");
    m_typeCount = figure(general, "types");
    m_totalValue = figure(general, "valeur");
    form->addRow(QStringLiteral("Nombre total d'objets dans la collection  :"), m_totalObjects);
    form->addRow(QStringLiteral("Nombre de types d'objet :"), m_typeCount);
    form->addRow(QStringLiteral("Valeur totale de la collection :"), m_totalValue);

    auto* advanced = new QGroupBox(QStringLiteral("Avancé"), this);
    m_table = new QTreeWidget(advanced);
    m_table->setObjectName(QStringLiteral("ListView1"));
    m_table->setRootIsDecorated(false);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setAllColumnsShowFocus(true);
    m_table->setHeaderLabels({QStringLiteral("Dossier"), QStringLiteral("Nombre"),
                              QStringLiteral("Pourcent."), QStringLiteral("Valeur"),
                              QStringLiteral("Val. %")});
    // Pixel widths for Dossier, Nombre, Pourcent., Valeur and Val. %; every header but the
    // folder's is right-aligned.
    const int widths[] = {170, 70, 70, 110, 60};
    for (int c = 0; c < 5; ++c) {
        m_table->setColumnWidth(c, widths[c]);
        if (c > 0)
            m_table->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_table->header()->setSectionsMovable(false);
    auto* advancedLayout = new QVBoxLayout(advanced);
    advancedLayout->addWidget(m_table);

    m_chartsButton = new QPushButton(QStringLiteral("Graphes..."), this);
    m_chartsButton->setObjectName(QStringLiteral("Graphes"));
    m_chartsButton->setAutoDefault(false);
    connect(m_chartsButton, &QPushButton::clicked, this, &Tstatos::showCharts);
    m_printButton = new QPushButton(QStringLiteral("&Imprimer"), this);
    m_printButton->setObjectName(QStringLiteral("Imprimer"));
    m_printButton->setAutoDefault(false);
    connect(m_printButton, &QPushButton::clicked, this, [this] {
        StatsPrint::previewReport(this, StatisticsReport::build(m_statistics, RandomSource::instance()));
    });
    m_closeButton = new QPushButton(QStringLiteral("&Fermer"), this);
    m_closeButton->setObjectName(QStringLiteral("Fermer"));
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &Tstatos::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_chartsButton);
    buttons->addWidget(m_printButton);
    buttons->addStretch();
    buttons->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(advanced, 1);
    layout->addLayout(buttons);
    resize(540, 420);
}

void Tstatos::run(const CollectionSession& session, const QString& currency)
{
    // The session is kept by address, so it must outlive any later showCharts. It is stored even
    // if the run then stops.
    m_session = &session;
    m_currency = currency;
    Prompter& prompter = Prompter::instance();
    QWidget* owner = parentWidget() ? parentWidget() : this;
    // Only the read runs under a bare wait cursor; the progress box comes afterwards, for the
    // computation.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CollectionSession::Outcome outcome = m_statistics.read(session);
    QApplication::restoreOverrideCursor();
    // A read that does not complete is reported as information or as an error according to its
    // kind, and the window stays as it was.
    if (!outcome.done) {
        CalculProgress::tellStop(owner, outcome);
        return;
    }

    {
        // Scoped so that the progress box and its wait cursor are gone before any message or the
        // window shows.
        CalculProgress progress(owner);
        // compute reports each finished step to the box, whose range is 0 to 3.
        outcome = m_statistics.compute(currency, [&progress](int step) { progress.setValue(step); });
    }
    // A failed computation is always shown as an error, unlike a stopped read.
    if (!outcome.done) {
        prompter.error(owner, outcome.text);
        return;
    }
    // The window is shown and brought to the front on every run, even when it is already visible.
    showFigures();
    show();
    raise();
    activateWindow();
    m_table->setFocus(Qt::OtherFocusReason);
}

void Tstatos::showFigures()
{
    m_totalObjects->setText(m_statistics.totalObjectsText());
    m_typeCount->setText(m_statistics.typeCountText());
    m_totalValue->setText(m_statistics.totalValueText());
    // The table is rebuilt from scratch, so no row from a previous run remains.
    m_table->clear();
    for (const CollectionStatistics::Row& row : m_statistics.rows()) {
        auto* item = new QTreeWidgetItem(m_table, row.cells);
        // Cells after the folder name are right-aligned to match their headers.
        for (int c = 1; c < row.cells.size(); ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The first row becomes current when there is one; an empty table is left with no current
    // item.
    if (m_table->topLevelItemCount() > 0)
        m_table->setCurrentItem(m_table->topLevelItem(0));
}

void Tstatos::showCharts()
{
    // Before the first run, or without a charts window, the button does nothing.
    if (m_charts && m_session)
        m_charts->openFromStatistics(m_statistics, *m_session, m_currency, this);
}

#include "moc_tstatos.cpp"
