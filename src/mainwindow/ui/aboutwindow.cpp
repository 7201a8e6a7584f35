/*
 * Builds the about dialog from its designer form, scaling the product picture to 380 pixels wide
 * and setting the version label in bold.
 */
#include "mainwindow/ui/aboutwindow.h"

#include "common/ui/productpicture.h"
#include "ui_aboutwindow.h"

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent), ui(new Ui::AboutWindow)
{
    ui->setupUi(this);
    ui->Picture->setPixmap(productPicture().scaledToWidth(380, Qt::SmoothTransformation));
    QFont version = ui->Version->font();
    version.setBold(true);
    ui->Version->setFont(version);
}

AboutWindow::~AboutWindow()
{
    delete ui;
}

#include "moc_aboutwindow.cpp"
