/*
 * A modal progress box with no cancel button that shows at once and holds the wait cursor for its
 * whole life, together with the helper that reports why a computation stopped.
 */
#include "stats/ui/calculprogress.h"

#include "common/ui/prompter.h"

#include <QApplication>

CalculProgress::CalculProgress(QWidget* parent) : QProgressDialog(parent)
{
    // Paired with restoreOverrideCursor in the destructor, so every box must be destroyed to undo
    // its own cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName(QStringLiteral("Calcul"));
    setWindowTitle(QStringLiteral("Calcul..."));
    setLabelText(QStringLiteral("Calcul..."));
    setCancelButton(nullptr);
    setRange(0, 3);
    setMinimumDuration(0);
    setWindowModality(Qt::ApplicationModal);
    setValue(0);
}

CalculProgress::~CalculProgress()
{
    QApplication::restoreOverrideCursor();
}

void CalculProgress::tellStop(QWidget* parent, const CollectionSession::Outcome& outcome)
{
    if (outcome.kind == CollectionSession::Outcome::Kind::Information)
        Prompter::instance().information(parent, outcome.text);
    else
        Prompter::instance().error(parent, outcome.text);
}

#include "moc_calculprogress.cpp"
