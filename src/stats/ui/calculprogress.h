#pragma once

#include <QProgressDialog>

// The "Calcul..." window of three steps over a computation, with the busy
// cursor for as long as it lives.
class CalculProgress : public QProgressDialog
{
    Q_OBJECT

public:
    explicit CalculProgress(QWidget* parent);
    ~CalculProgress() override;
};
