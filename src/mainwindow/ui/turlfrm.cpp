/*
 * Runs the modal web-address dialog. create opens it with whatever the boxes hold, and modify
 * first fills them through WebLink::read. OKClick gathers the four texts as typed and lets
 * WebLink::validate name the first box at fault, which then gets the focus. Otherwise it stores in
 * m_result either WebLink::build or a WebLink::rewrite of the kept address, for run to return.
 * Each non-spontaneous hide calls reset, which restores the default URL, empties the name and
 * comment and sets Add mode, while the theme keeps its text.
 */
#include "mainwindow/ui/turlfrm.h"

#include "common/ui/prompter.h"
#include "mainwindow/weblink.h"
#include "ui_turlfrm.h"

#include <QHideEvent>
#include <QShowEvent>

TUrlfrm::TUrlfrm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TUrlfrm>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The theme is stored as typed: Qt's completion would change its case behind the collector's back.
    ui->cat->setCompleter(nullptr);
    ui->cat->lineEdit()->setMaxLength(ItemRecord::kMaxText);
    ui->cat->addItems(WebLink::themes());
    ui->cat->setCurrentText(WebLink::kDefaultTheme);
    ui->url->setText(WebLink::kDefaultUrl);

    connect(ui->OK, &QPushButton::clicked, this, &TUrlfrm::OKClick);
    connect(ui->Annuler, &QPushButton::clicked, this, &QDialog::reject);
}

TUrlfrm::~TUrlfrm()
{
    // Disconnects every child from this dialog, so that no box calls into it while it is being
    // torn down.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

std::optional<ItemRecord> TUrlfrm::create()
{
    // The boxes are not cleared here. The reset done by the last non-spontaneous hide is what
    // leaves them empty.
    m_mode = Mode::Add;
    return run();
}

std::optional<ItemRecord> TUrlfrm::modify(const ItemRecord& address)
{
    const WebLink::Fields fields = WebLink::read(address);
    ui->Nom->setText(fields.name);
    ui->url->setText(fields.url);
    ui->cat->setCurrentText(fields.theme);
    ui->comment->setText(fields.comment);
    // Kept for OKClick, whose rewrite keeps everything in the address apart from the four texts.
    m_address = address;
    m_mode = Mode::Modify;
    return run();
}

std::optional<ItemRecord> TUrlfrm::run()
{
    // Cleared on both sides of exec, so that any close other than OK, and any earlier result, give
    // nullopt.
    m_result.reset();
    exec();
    std::optional<ItemRecord> result = std::move(m_result);
    m_result.reset();
    return result;
}

void TUrlfrm::OKClick()
{
    // The texts stay untrimmed. validate trims only to tell whether a box is blank, so surrounding
    // spaces are stored as typed.
    const WebLink::Fields fields{ui->Nom->text(), ui->url->text(), ui->cat->currentText(),
                                 ui->comment->text()};
    if (const std::optional<WebLink::Failure> failure = WebLink::validate(fields)) {
        Prompter::instance().information(this, failure->message);
        // In the order of WebLink::Field.
        QWidget* const boxes[] = {ui->Nom, ui->url, ui->cat, ui->comment};
        // The WebLink::Field value is used directly as the index into boxes.
        boxes[int(failure->field)]->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_result = m_mode == Mode::Modify ? WebLink::rewrite(m_address, fields)
                                      : WebLink::build(fields.name, fields.url, fields.theme, fields.comment);
    accept();
}

void TUrlfrm::reset()
{
    ui->url->setText(WebLink::kDefaultUrl);
    ui->comment->clear();
    ui->Nom->clear();
    m_mode = Mode::Add;
}

void TUrlfrm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        ui->Nom->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void TUrlfrm::hideEvent(QHideEvent* event)
{
    // A minimised main window hides the dialog too; that is no close.
    if (!event->spontaneous())
        reset();
    QDialog::hideEvent(event);
}

#include "moc_turlfrm.cpp"
