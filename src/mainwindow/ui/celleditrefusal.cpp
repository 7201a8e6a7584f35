#include "mainwindow/ui/celleditrefusal.h"

#include "common/ui/prompter.h"
#include "mainwindow/itemlistmodel.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace CellEditRefusal {

void install(QAbstractItemView* view, ItemListModel* model)
{
    // Queued: the refusal comes while the view commits, before it closes the editor; a box shown
    // then would take the focus from an editor that is about to go.
    QObject::connect(
        model, &ItemListModel::editRefused, view,
        [view, model](int row, int column, const QString& typed, const QString& message) {
            Prompter::instance().information(view->window(), message);
            const QModelIndex index = model->index(row, column);
            if (!index.isValid())
                return;
            view->setCurrentIndex(index);
            view->edit(index);
            if (auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(index))) {
                editor->setText(typed);
                editor->setFocus(Qt::OtherFocusReason);
            }
        },
        Qt::QueuedConnection);
}

} // namespace CellEditRefusal
