/*
 * Builds a pane's title bar: a label that takes all the spare width, and a small flat close button
 * whose click is passed on as closeClicked.
 */
#include "mainwindow/ui/panetitlebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

PaneTitleBar::PaneTitleBar(const QString& title, const QString& closeName, const QString& closeHint,
                           QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 1, 1);
    layout->addWidget(new QLabel(title, this), 1);
    auto* close = new QToolButton(this);
    // The object name comes from the caller, so each pane's button can be found by its own name.
    close->setObjectName(closeName);
    close->setAutoRaise(true);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setIconSize(QSize(10, 10));
    close->setStatusTip(closeHint);
    close->setToolTip(closeHint);
    connect(close, &QToolButton::clicked, this, &PaneTitleBar::closeClicked);
    layout->addWidget(close);
}

#include "moc_panetitlebar.cpp"
