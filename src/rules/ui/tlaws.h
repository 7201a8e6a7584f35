#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class DisplayRules;
class Settings;
class Tlawsform;

namespace Ui {
class TLaws;
}

// "Règles d'affichage": the list of the collection's display rules, with the
// commands that add, change and remove them. Created once, with its editor.
class TLaws : public QDialog
{
    Q_OBJECT

public:
    // dataPath gives the directory of the current collection.
    TLaws(DisplayRules& rules, Settings& settings, std::function<QString()> dataPath,
          QWidget* parent = nullptr);
    ~TLaws() override;

    // Loads the rules of the current collection (a read error is shown and
    // nothing else happens), shows them modally, and on any close writes them
    // back (a write error is shown) and emits rulesSaved().
    void run();

    Tlawsform* editor() const { return m_editor; }
    // Writes the rules in the place of DisplayRules::save, as one step the
    // collector can undo.
    using Saver = std::function<bool(const DisplayRules& rules, QString* error)>;
    void setSaver(Saver saver) { m_saver = std::move(saver); }

signals:
    // After every close, written or not: the list must draw from the rules as they now are.
    void rulesSaved();

public slots:
    void NouvelleClick();
    void ModifierClick();
    void SupprimerClick();

private:
    Saver m_saver;
    void FormShow();
    void FormClose(const QString& dataPath);
    int selectedRule() const;

    std::unique_ptr<Ui::TLaws> ui;
    DisplayRules& m_rules;
    std::function<QString()> m_dataPath;
    Tlawsform* m_editor;
    // The collection whose last write failed: its rules in memory are the
    // only copy of the collector's changes, so they are not read over.
    QString m_unsavedPath;
};
