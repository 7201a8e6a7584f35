#pragma once

#include "print/printoptions.h"

#include <QDialog>

#include <functional>
#include <memory>

class Settings;

namespace Ui {
class TPrintform;
}

// The options of the folder list print. It has no cancel button: closing its
// window prints nothing.
class TPrintform : public QDialog
{
    Q_OBJECT

public:
    TPrintform(Settings& settings, QWidget* parent = nullptr);
    ~TPrintform() override;

    // Shows the dialog with its title reset to the folder's name; true when
    // it closed through "&Imprimer".
    bool run(const QString& folderName);
    void resetTitle(const QString& folderName);
    TablePrintSettings tableSettings() const;
    // Run by "&Aperçu", the dialog staying open.
    void setPreview(std::function<void(const TablePrintSettings&)> preview)
    {
        m_preview = std::move(preview);
    }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void readOptions();
    PrintOptions options() const;
    void updateStates();

    std::unique_ptr<Ui::TPrintform> m_ui;
    Settings& m_settings;
    std::function<void(const TablePrintSettings&)> m_preview;
};
