/*
 * Lists the columns of a ColumnManager in their current order and moves the selected one up or
 * down a row. Each move is applied to the ColumnManager at once through swapPositions. showEvent
 * refills the list and clears m_changed on each real opening. done, which every way of closing
 * passes through, writes the order with saveOrder only if something moved, reports a failed write,
 * and emits columnsReordered in either case.
 */
#include "mainwindow/ui/treorder.h"

#include "common/ui/prompter.h"
#include "mainwindow/ui/columnmanager.h"
#include "ui_treorder.h"

#include <QShowEvent>

TReorder::TReorder(ColumnManager* columns, QWidget* parent)
    : QDialog(parent), ui(new Ui::TReorder), m_columns(columns)
{
    ui->setupUi(this);
    setModal(true);
    connect(ui->UpButton, &QPushButton::clicked, this, &TReorder::MonterClick);
    connect(ui->DownButton, &QPushButton::clicked, this, &TReorder::DescendreClick);
    connect(ui->ColumnList, &QListWidget::currentRowChanged, this, &TReorder::updateButtons);
}

TReorder::~TReorder()
{
    delete ui;
}

void TReorder::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window brought back from the task bar is no new opening.
    if (event->spontaneous())
        return;
    // Each opening counts its own moves: an earlier one was written when it closed.
    m_changed = false;
    ui->ColumnList->clear();
    for (int column : m_columns->order())
        ui->ColumnList->addItem(m_columns->caption(column));
    ui->ColumnList->setCurrentRow(0);
    ui->ColumnList->setFocus();
    updateButtons();
}

void TReorder::updateButtons()
{
    const int row = ui->ColumnList->currentRow();
    // Up is disabled on the first row and Down on the last, so with one column both are off.
    ui->UpButton->setEnabled(row != 0);
    ui->DownButton->setEnabled(row != ui->ColumnList->count() - 1);
}

// A target outside the list does nothing. For example, Monter on row 0 gives to = -1 and is
// ignored. Otherwise, with row 2 moving up, item 2 is taken and inserted at 1, which is a swap of
// the two neighbours, and that is why swapPositions matches it.
void TReorder::move(int from, int to)
{
    if (from < 0 || to < 0 || from >= ui->ColumnList->count() || to >= ui->ColumnList->count())
        return;
    QListWidgetItem* item = ui->ColumnList->takeItem(from);
    ui->ColumnList->insertItem(to, item);
    m_columns->swapPositions(from, to);
    ui->ColumnList->setCurrentRow(to);
    // Set after the swap, so even a move that puts the columns back as they were still counts as a
    // change and is written on close.
    m_changed = true;
    updateButtons();
}

void TReorder::MonterClick()
{
    const int row = ui->ColumnList->currentRow();
    move(row, row - 1);
}

void TReorder::DescendreClick()
{
    const int row = ui->ColumnList->currentRow();
    move(row, row + 1);
}

// OK, Escape and the close box all end here, so moves are saved whichever way the dialog closes.
void TReorder::done(int result)
{
    if (m_changed) {
        QString error;
        if (!m_columns->saveOrder(&error))
            Prompter::instance().error(this, error);
        emit columnsReordered();
    }
    QDialog::done(result);
}

#include "moc_treorder.cpp"
