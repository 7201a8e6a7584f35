#pragma once

#include <QDialog>

#include <memory>

class PackageListModel;

namespace Ui {
class TMainform;
}

// The one window of Veraveri: the folder carried by a standalone package,
// read-only, with the collector's name and e-mail.
class TMainform : public QDialog
{
    Q_OBJECT

public:
    explicit TMainform(QWidget* parent = nullptr);
    ~TMainform() override;

    // Fills the window from the package at path (the program's own file).
    // On a file that carries no folder the collector is told why, through
    // the prompter, and false comes back: the program then ends.
    bool load(const QString& path);

    static QString notPackageText();
    static QString damagedText(const QString& reason);
    // A package cut short or lengthened: its list cannot even be found.
    static QString alteredText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centre();

    std::unique_ptr<Ui::TMainform> ui;
    PackageListModel* m_model;
};
