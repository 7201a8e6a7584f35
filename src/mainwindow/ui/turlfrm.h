#pragma once

#include "store/itemrecord.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TUrlfrm;
}

// The web-address dialog, "Adresse Web". Created once and reused: every
// close empties the name and comment and puts "http://" back; the theme stays.
class TUrlfrm : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Add,
        Modify
    };

    explicit TUrlfrm(QWidget* parent = nullptr);
    ~TUrlfrm() override;

    // Modal; the new address on OK.
    std::optional<ItemRecord> create();
    // Modal; address with the texts of the dialog on OK.
    std::optional<ItemRecord> modify(const ItemRecord& address);

    Mode mode() const { return m_mode; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::optional<ItemRecord> run();
    void OKClick();
    void reset();

    std::unique_ptr<Ui::TUrlfrm> ui;
    Mode m_mode = Mode::Add;
    ItemRecord m_address;
    std::optional<ItemRecord> m_result;
};
