#include "stats/ui/calculprogress.h"

#include <QApplication>

CalculProgress::CalculProgress(QWidget* parent) : QProgressDialog(parent)
{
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
