#pragma once

#include "store/collectionsession.h"

#include <QProgressDialog>

// The "Calcul..." window of three steps over a computation, with the busy
// cursor for as long as it lives.
class CalculProgress : public QProgressDialog
{
    Q_OBJECT

public:
    explicit CalculProgress(QWidget* parent);
    ~CalculProgress() override;

    // What stops a computation before it shows: a refusal as information,
    // anything else as an error, through the prompter.
    static void tellStop(QWidget* parent, const CollectionSession::Outcome& outcome);
};
