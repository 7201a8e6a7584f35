#pragma once

#include "store/itemrecord.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TNewbuy;
}

// The to-buy entry dialog, "Ajouter un élément" and "Modifier un élément".
// Created once and reused: Année and Pays keep what the last use left in them.
class TNewbuy : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Add,
        Modify
    };

    explicit TNewbuy(QWidget* parent = nullptr);
    ~TNewbuy() override;

    // Modal; the new entry on OK.
    std::optional<ItemRecord> create(const QString& currency);
    // Modal; an unreadable Prix shows the conversion error (Prompter) and opens nothing.
    std::optional<ItemRecord> modify(const ItemRecord& entry, const QString& currency);

    Mode mode() const { return m_mode; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::optional<ItemRecord> run(const QString& currency);
    void OKClick();

    std::unique_ptr<Ui::TNewbuy> ui;
    Mode m_mode = Mode::Add;
    ItemRecord m_entry;
    QString m_currency;
    std::optional<ItemRecord> m_result;
};
