#pragma once

#include <QWidget>

// The title bar of a pane of the main window: its name and a close button.
class PaneTitleBar : public QWidget
{
    Q_OBJECT

public:
    PaneTitleBar(const QString& title, const QString& closeName, const QString& closeHint, QWidget* parent);

signals:
    void closeClicked();
};
