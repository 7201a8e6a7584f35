/*
 * Shows the three charts built from collection statistics in one window. Each chart has its own
 * ChartView that the controls change before the ChartArea repaints. open computes fresh
 * statistics, while openFromStatistics reuses those of the statistics window; both build the
 * charts under a progress box and reset every view. showWindow then loads the saved settings and
 * shows the first chart. Each control goes through changeView or refresh, which clamps the page
 * and hands the series with the combined view to the area. Hiding the window from code stops the
 * animation, saves the settings and shows again the statistics window it came from.
 */
#include "stats/ui/tgraphe.h"

#include "common/randomsource.h"
#include "common/ui/prompter.h"
#include "stats/chartsettings.h"
#include "stats/collectionstatistics.h"
#include "stats/ui/calculprogress.h"
#include "stats/ui/chartarea.h"
#include "stats/ui/statsprint.h"
#include "store/collectionsession.h"
#include "store/safefile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QImageWriter>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every push button of the window is made here, so none of them ever takes Enter as the default.
QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter and Escape answer the window, not the last button pressed.
    b->setAutoDefault(false);
    return b;
}

// A horizontal bar over low..high, with the given arrow step and page step.
QScrollBar* bar(QWidget* parent, const char* name, int low, int high, int step, int page)
{
    auto* b = new QScrollBar(Qt::Horizontal, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setRange(low, high);
    b->setSingleStep(step);
    b->setPageStep(page);
    b->setMinimumWidth(120);
    // The keyboard moves it once its label's letter gives it the focus.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// A bar between the captions of its two ends.
QHBoxLayout* between(const QString& low, QScrollBar* bar, const QString& high)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(low));
    row->addWidget(bar, 1);
    row->addWidget(new QLabel(high));
    return row;
}

} // namespace

Tgraphe::Tgraphe(Settings& settings, QWidget* parent) : ParentBlockingDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("graphe"));
    setWindowTitle(QStringLiteral("Représentation graphique des statistiques"));

    auto* kindLabel = new QLabel(QStringLiteral("Type de statistiques :"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->addItems(
        {QStringLiteral("Répartition"), QStringLiteral("Nombre d'objets"), QStringLiteral("Valeur")});
    // Tall enough for exactly three rows plus the frame on both sides and a small margin, so the
    // list of three charts does not scroll.
    m_list->setFixedHeight(m_list->sizeHintForRow(0) * 3 + 2 * m_list->frameWidth() + 4);
    kindLabel->setBuddy(m_list);

    m_animation = new QCheckBox(QStringLiteral("&Animation"), this);
    m_animation->setObjectName(QStringLiteral("CheckBox1"));
    // Milliseconds between animation frames, from 1 to 1000; a larger value is slower, which
    // matches the "Rapide" and "Lent" captions.
    m_speed = bar(this, "ScrollBar1", 1, 1000, 25, 100);
    m_threeD = new QCheckBox(QStringLiteral("3&D:"), this);
    m_threeD->setObjectName(QStringLiteral("CheckBox2"));
    // Depth and rotation only count while the 3D box is checked; refresh enables or disables them
    // to match.
    m_depth = bar(this, "ScrollBar2", 1, 100, 1, 10);
    auto* rotationLabel = new QLabel(QStringLiteral("&Rotation:"), this);
    // Rotation in degrees, from 270 to 360.
    m_rotation = bar(this, "ScrollBar3", 270, 360, 1, 10);
    rotationLabel->setBuddy(m_rotation);

    m_zoomIn = button(this, QStringLiteral("Zoom Avant"), "ZoomAvant");
    m_zoomOut = button(this, QStringLiteral("Zoom Arrière"), "ZoomArriere");
    m_realSize = button(this, QStringLiteral("Taille réelle"), "TailleReelle");
    auto* arrows = new QHBoxLayout;
    const std::pair<const char*, QStyle::StandardPixmap> arrowLooks[4] = {{"Gauche", QStyle::SP_ArrowLeft},
                                                                          {"Haut", QStyle::SP_ArrowUp},
                                                                          {"Bas", QStyle::SP_ArrowDown},
                                                                          {"Droite", QStyle::SP_ArrowRight}};
    // Left to right: the horizontal axes by +10 %, the vertical ones by -10 % and +10 %, the horizontal by
    // -10 %.
    const QPointF shifts[4] = {{0.1, 0}, {0, -0.1}, {0, 0.1}, {-0.1, 0}};
    // Each arrow captures its own shift by value, because k and the shifts array go out of scope
    // when the constructor returns.
    for (int k = 0; k < 4; ++k) {
        m_arrows[k] = new QToolButton(this);
        m_arrows[k]->setObjectName(QString::fromLatin1(arrowLooks[k].first));
        m_arrows[k]->setIcon(style()->standardIcon(arrowLooks[k].second));
        arrows->addWidget(m_arrows[k]);
        const QPointF shift = shifts[k];
        connect(m_arrows[k], &QToolButton::clicked, this,
                [this, shift] { changeView([shift](ChartView& v) { v.shift(shift.x(), shift.y()); }); });
    }
    arrows->addStretch();

    m_previousPage = button(this, QStringLiteral("Page &précédente"), "PagePrecedente");
    m_nextPage = button(this, QStringLiteral("Page s&uivante"), "PageSuivante");
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("Page"));
    m_pageLabel->setAlignment(Qt::AlignCenter);

    auto* copy = button(this, QStringLiteral("&Copier"), "Copier");
    auto* save = button(this, QStringLiteral("&Enregistrer sous..."), "Enregistrer");
    auto* print = button(this, QStringLiteral("&Imprimer..."), "Imprimer");
    auto* close = button(this, QStringLiteral("&Fermer"), "Fermer");

    m_area = new ChartArea(this);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));

    auto* controls = new QVBoxLayout;
    controls->addWidget(kindLabel);
    controls->addWidget(m_list);
    controls->addSpacing(6);
    controls->addWidget(m_animation);
    controls->addLayout(between(QStringLiteral("Rapide"), m_speed, QStringLiteral("Lent")));
    controls->addSpacing(6);
    controls->addWidget(m_threeD);
    controls->addLayout(between(QStringLiteral("2D"), m_depth, QStringLiteral("3D")));
    controls->addWidget(rotationLabel);
    controls->addWidget(m_rotation);
    controls->addSpacing(6);
    auto* zooms = new QGridLayout;
    zooms->addWidget(m_zoomIn, 0, 0);
    zooms->addWidget(m_zoomOut, 0, 1);
    zooms->addWidget(m_realSize, 1, 0, 1, 2);
    controls->addLayout(zooms);
    controls->addLayout(arrows);
    auto* pages = new QGridLayout;
    pages->addWidget(m_previousPage, 0, 0);
    pages->addWidget(m_nextPage, 0, 1);
    pages->addWidget(m_pageLabel, 1, 0, 1, 2);
    controls->addLayout(pages);
    controls->addStretch();
    for (QPushButton* b : {copy, save, print, close})
        controls->addWidget(b);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_area, 1);
    resize(960, 600);

    // The list row chooses which chart, and which of the three views, is shown.
    connect(m_list, &QListWidget::currentRowChanged, this, &Tgraphe::chartChosen);
    // Starting the animation takes the speed bar's current value as the interval.
    connect(m_animation, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_timer->start(m_speed->value());
        else
            m_timer->stop();
    });
    // While stopped, a new speed only stores the interval; the timer stays stopped.
    connect(m_speed, &QScrollBar::valueChanged, this, [this](int delay) { m_timer->setInterval(delay); });
    connect(m_timer, &QTimer::timeout, this, &Tgraphe::turnPie);
    connect(m_threeD, &QCheckBox::toggled, this, &Tgraphe::refresh);
    connect(m_depth, &QScrollBar::valueChanged, this, &Tgraphe::refresh);
    connect(m_rotation, &QScrollBar::valueChanged, this, &Tgraphe::refresh);
    // Zoom, real size, the arrows and the page buttons each change only the shown chart's view,
    // then refresh.
    connect(m_zoomIn, &QPushButton::clicked, this,
            [this] { changeView([](ChartView& v) { v.zoomBy(1.2); }); });
    connect(m_zoomOut, &QPushButton::clicked, this,
            [this] { changeView([](ChartView& v) { v.zoomBy(0.8); }); });
    connect(m_realSize, &QPushButton::clicked, this,
            [this] { changeView([](ChartView& v) { v.realSize(); }); });
    // The page may leave its range here; refresh clamps it back to the series' pages.
    connect(m_previousPage, &QPushButton::clicked, this,
            [this] { changeView([](ChartView& v) { --v.page; }); });
    connect(m_nextPage, &QPushButton::clicked, this, [this] { changeView([](ChartView& v) { ++v.page; }); });
    connect(copy, &QPushButton::clicked, this, &Tgraphe::copyChart);
    connect(save, &QPushButton::clicked, this, &Tgraphe::saveChart);
    connect(print, &QPushButton::clicked, this, &Tgraphe::printChart);
    // Close only hides the window; hideEvent then saves the settings and goes back to the
    // statistics window.
    connect(close, &QPushButton::clicked, this, &Tgraphe::hide);
}

void Tgraphe::open(const CollectionSession& session, const QString& currency)
{
    // The progress box and any message belong to the parent window when there is one, since this
    // window is not yet shown.
    QWidget* owner = parentWidget() ? parentWidget() : this;
    CollectionStatistics statistics;
    QList<ChartSeries::Figures> figures;
    // The wait cursor covers the reading of the statistics, before any progress box exists.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CollectionSession::Outcome outcome =
        ChartSeries::computeStatistics(statistics, session, currency, &figures);
    QApplication::restoreOverrideCursor();
    // On a refusal or an error the message is shown, and the current charts and views stay
    // untouched.
    if (!outcome.done) {
        CalculProgress::tellStop(owner, outcome);
        return;
    }
    // When opened from the menu, closing the window returns to no other window.
    m_returnTo = nullptr;
    // The lambda runs inside build, while statistics and figures are still alive.
    build([&] { return ChartSeries::build(statistics, figures, currency, RandomSource::instance()); }, owner);
    showWindow();
}

void Tgraphe::openFromStatistics(const CollectionStatistics& statistics, const CollectionSession& session,
                                 const QString& currency, QWidget* statisticsWindow)
{
    // With no object there is nothing to chart: the statistics window stays open and the charts
    // are left as they were.
    if (statistics.totalObjects() == 0) {
        Prompter::instance().information(statisticsWindow, ChartSeries::kNoObject);
        return;
    }
    // The statistics window is hidden and remembered, and hideEvent shows it again on closing. The
    // QPointer turns to null if that window is deleted in the meantime.
    statisticsWindow->hide();
    m_returnTo = statisticsWindow;
    build([&] { return ChartSeries::build(statistics, session, currency, RandomSource::instance()); },
          parentWidget() ? parentWidget() : this);
    showWindow();
}

void Tgraphe::build(const std::function<QList<ChartSeries>()>& charts, QWidget* progressOwner)
{
    // The progress box lives for the whole of build, so its wait cursor is held until the charts
    // exist. The box jumps to step 2 of 3 before building and to 3 after.
    CalculProgress progress(progressOwner);
    progress.setValue(2);
    m_charts = charts();
    // Every chart's view goes back to a default ChartView for the new series.
    for (ChartView& view : m_views)
        view = ChartView();
    progress.setValue(3);
}

void Tgraphe::showWindow()
{
    // Settings are read before the row is chosen, so the first refresh already uses the saved 3D,
    // depth and rotation.
    readSettings();
    // setCurrentRow only signals when the row changes, so chartChosen is called directly to
    // refresh a reopened window that is already at row 0.
    m_list->setCurrentRow(0);
    chartChosen();
    show();
    raise();
    activateWindow();
    m_list->setFocus(Qt::OtherFocusReason);
}

// Setting each control fires its own signal, so the chart refreshes and the timer interval updates
// as the values load.
void Tgraphe::readSettings()
{
    m_animation->setChecked(m_settings.checked(Keys::StatAnimation));
    m_threeD->setChecked(m_settings.checked(Keys::StatThreeD));
    m_speed->setValue(m_settings.number(Keys::StatSpeed));
    m_depth->setValue(m_settings.number(Keys::StatDepth));
    m_rotation->setValue(m_settings.number(Keys::StatRotation));
    m_legend = m_settings.checked(Keys::StatLegend);
    // The timer follows the box even when its state did not change.
    if (m_animation->isChecked())
        m_timer->start(m_speed->value());
    else
        m_timer->stop();
}

void Tgraphe::writeSettings()
{
    m_settings.setChecked(Keys::StatAnimation, m_animation->isChecked());
    m_settings.setChecked(Keys::StatThreeD, m_threeD->isChecked());
    m_settings.setNumber(Keys::StatSpeed, m_speed->value());
    m_settings.setNumber(Keys::StatDepth, m_depth->value());
    m_settings.setNumber(Keys::StatRotation, m_rotation->value());
    m_settings.setChecked(Keys::StatLegend, m_legend);
    // This key is always written with its own fallback value.
    m_settings.setText(Keys::StatFormVersion, Keys::StatFormVersion.fallback);
    m_settings.sync();
}

void Tgraphe::hideEvent(QHideEvent* event)
{
    // Only hides made by the program count. A spontaneous one, such as from the window system,
    // neither saves nor returns to another window.
    if (!event->spontaneous()) {
        m_timer->stop();
        writeSettings();
    }
    ParentBlockingDialog::hideEvent(event);
    if (!event->spontaneous() && m_returnTo) {
        // The pointer is cleared before the window is shown, so a second hide does not show the
        // statistics window again.
        QWidget* back = m_returnTo;
        m_returnTo = nullptr;
        back->show();
    }
}

int Tgraphe::shownChart() const
{
    // Clamps the row, so with no current row (-1) the first chart is taken, and the index always
    // stays inside m_views.
    return qBound(0, m_list->currentRow(), int(ChartSeries::ChartCount) - 1);
}

ChartView Tgraphe::shownView() const
{
    // The per-chart view keeps what the zoom, arrow and page buttons and the animation change. 3D,
    // depth and rotation come from the shared controls, so they are the same for every chart.
    ChartView view = m_views[shownChart()];
    view.threeD = m_threeD->isChecked();
    view.depth = m_depth->value();
    view.rotation = m_rotation->value();
    return view;
}

void Tgraphe::chartChosen()
{
    // Animation is only offered for the distribution chart. The timer may keep running on the
    // other charts, but turnPie ignores them.
    m_animation->setEnabled(shownChart() == ChartSeries::Repartition);
    refresh();
}

void Tgraphe::refresh()
{
    m_depth->setEnabled(m_threeD->isChecked());
    m_rotation->setEnabled(m_threeD->isChecked());
    const int chart = shownChart();
    // This runs before the bounds check, so the buttons still update when there are no charts.
    m_realSize->setEnabled(!m_views[chart].atRealSize());
    // Before the first build m_charts is empty, and the area keeps whatever it last showed.
    if (chart >= m_charts.size())
        return;
    const ChartSeries& series = m_charts[chart];
    ChartView& view = m_views[chart];
    // For example, with 3 pages a page of 5 becomes 2 and a page of -1 becomes 0.
    view.page = qBound(0, view.page, series.pageCount() - 1);
    m_previousPage->setEnabled(view.page > 0);
    m_nextPage->setEnabled(view.page + 1 < series.pageCount());
    m_pageLabel->setText(QStringLiteral("Page %1 / %2").arg(view.page + 1).arg(series.pageCount()));
    m_area->setChart(series, shownView());
}

void Tgraphe::changeView(const std::function<void(ChartView&)>& change)
{
    // Every view change goes through refresh, so the page bounds and the button states stay
    // current.
    change(m_views[shownChart()]);
    refresh();
}

void Tgraphe::turnPie()
{
    if (shownChart() != ChartSeries::Repartition)
        return;
    // 358 degrees forward is two back.
    ChartView& view = m_views[ChartSeries::Repartition];
    // From 0 the angle goes to 358, then 356, and so on, staying within 0..359 as long as it is
    // not negative.
    view.pieAngle = (view.pieAngle + 358) % 360;
    refresh();
}

void Tgraphe::copyChart()
{
    // The clipboard gets the area's image at its size on screen, not at a printed size.
    QApplication::clipboard()->setImage(m_area->image());
    Prompter::instance().information(this, QStringLiteral("Le graphe est maintenant dans le presse papier."));
}

void Tgraphe::saveChart()
{
    Prompter& prompter = Prompter::instance();
    Prompter::FileChoice choice;
    choice.title = QStringLiteral("Enregistrer sous...");
    choice.name = QStringLiteral("Graphique.bmp");
    choice.filters = {QStringLiteral("Image bitmap (*.bmp)")};
    // On an empty path nothing is written.
    const QString path = prompter.chooseNewFile(this, choice, QStringLiteral("bmp"));
    if (path.isEmpty())
        return;
    const QImage image = m_area->image();
    QString error;
    // The image is rendered before the write, and SafeFile reports any failure in error, which is
    // then shown.
    if (!SafeFile::writeWith(
            path, [&image](QIODevice& device) { return QImageWriter(&device, "bmp").write(image); }, &error))
        prompter.error(this, error);
}

void Tgraphe::printChart()
{
    // Does nothing before any chart is built. The size of the area on screen sets the printed
    // proportions.
    if (shownChart() < m_charts.size())
        StatsPrint::previewChart(this, m_charts[shownChart()], shownView(), QSizeF(m_area->size()));
}

#include "moc_tgraphe.cpp"
