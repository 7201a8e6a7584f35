#pragma once

#include "rules/displayrules.h"

#include <QDialog>

#include <memory>
#include <optional>

class ColorPalette;
class QButtonGroup;
class Settings;

namespace Ui {
class Tlawsform;
}

// "Nouvelle règle d'affichage": the editor of one rule, for a new rule or an
// existing one. Created once; keeps its colour between uses.
class Tlawsform : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        New,
        Modify
    };

    explicit Tlawsform(Settings& settings, QWidget* parent = nullptr);
    ~Tlawsform() override;

    Mode mode() const { return m_mode; }
    // The colour the editor shows, as ColorText has it.
    quint32 colour() const { return m_colour; }

    // New mode beside the rules named names: condition 0, action 0, no value,
    // the next proposed name and the last colour shown. The rule on OK.
    std::optional<DisplayRule> createRule(const QStringList& names);
    // Modify mode, filled from rule; on OK, rule with the editor's five texts.
    // Nothing on Annuler, or when the rule's texts cannot be shown (the
    // conversion error is shown then).
    std::optional<DisplayRule> modifyRule(const DisplayRule& rule, const QStringList& names);

public slots:
    void OKClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int condition() const;
    int action() const;
    void check(QButtonGroup* group, int id);
    void showColour(quint32 colour);
    void ConditionsClick();
    void ActionsClick();
    std::optional<DisplayRule> edit(const DisplayRule& base);
    void placeOnScreen();

    std::unique_ptr<Ui::Tlawsform> ui;
    Settings& m_settings;
    QButtonGroup* m_conditions;
    QButtonGroup* m_actions;
    ColorPalette* m_palette;
    Mode m_mode = Mode::New;
    quint32 m_colour = 0x006FFFFF;
    QStringList m_names;
    std::optional<QString> m_ownName;
};
