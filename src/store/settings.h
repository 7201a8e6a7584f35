#pragma once

#include <QString>

#include <memory>

class QSettings;

// One stored value: its group, its name and the default a missing or
// unreadable value gives. Names are spelled as the settings store has them.
struct SettingKey
{
    QString group;
    QString name;
    QString fallback;
};

namespace Keys {

inline const QString General = QStringLiteral("Software/Pelmora/General");
inline const QString Options = QStringLiteral("Software/Pelmora/Options");
inline const QString Paths = QStringLiteral("Software/Pelmora/Paths");
inline const QString Tri = QStringLiteral("Software/Pelmora/Tri");
inline const QString Infos = QStringLiteral("Software/Pelmora/Infos");
inline const QString Print = QStringLiteral("Software/Pelmora/Print");
inline const QString Gest = QStringLiteral("Software/Pelmora/Gest");
inline const QString Main = QStringLiteral("Software/Pelmora/Main");
inline const QString LvParams = QStringLiteral("Software/Pelmora/LvParams");
inline const QString Diaporama = QStringLiteral("Software/Pelmora/Diaporama");

inline const SettingKey H{General, QStringLiteral("H"), QStringLiteral("273")};
inline const SettingKey Tips{General, QStringLiteral("Tips"), QStringLiteral("1")};
inline const SettingKey Dossiers{General, QStringLiteral("dossiers"), QStringLiteral("1")};
inline const SettingKey Photos{General, QStringLiteral("Photos"), QStringLiteral("1")};

// Sort key and direction. "Croissance" holds 1 when the descending order is
// chosen and "Décroissance" when the ascending one is, as they always have.
inline const SettingKey Trier{Tri, QStringLiteral("Trier"), QStringLiteral("Référence")};
inline const SettingKey Croissance{Tri, QStringLiteral("Croissance"), QStringLiteral("0")};
inline const SettingKey Decroissance{Tri, QStringLiteral("Décroissance"), QStringLiteral("1")};

inline const SettingKey Standard{Options, QStringLiteral("Standard"), QStringLiteral("1")};
inline const SettingKey Avancee{Options, QStringLiteral("Avancée"), QStringLiteral("1")};
inline const SettingKey Etat{Options, QStringLiteral("Etat"), QStringLiteral("1")};
inline const SettingKey DPManuel{Options, QStringLiteral("DPManuel"), QStringLiteral("1")};
inline const SettingKey GlisserDeplacer{Options, QStringLiteral("Glisser-déplacer"), QStringLiteral("1")};
inline const SettingKey DoubleClic{Options, QStringLiteral("Double-clic"), QStringLiteral("1")};
inline const SettingKey Splitter2{Options, QStringLiteral("Splitter2"), QStringLiteral("177")};

inline const SettingKey ConESuppr{Options, QStringLiteral("ConESuppr"), QStringLiteral("1")};
inline const SettingKey ConDSuppr{Options, QStringLiteral("ConDSuppr"), QStringLiteral("1")};
inline const SettingKey ConQuit{Options, QStringLiteral("ConQuit"), QStringLiteral("0")};

// The item list's presentation in the form storages of the main window and of
// the list parameters dialog: control and property joined by "_".
inline const SettingKey ListViewGridLines{Main, QStringLiteral("ListView_GridLines"), QStringLiteral("True")};
inline const SettingKey ListViewBorderStyle{Main, QStringLiteral("ListView_BorderStyle"),
                                            QStringLiteral("bsNone")};
inline const SettingKey ListViewItemHeight{Main, QStringLiteral("ListView_ItemHeight"), QStringLiteral("17")};
// Column widths of the to-buy and web lists, left to right.
inline const SettingKey LvsColumns{Main, QStringLiteral("Lvs_Columns"),
                                   QStringLiteral("223,100,120,110,150,0")};
inline const SettingKey LvwebColumns{Main, QStringLiteral("lvweb_Columns"),
                                     QStringLiteral("160,200,140,160")};
inline const SettingKey SelChecked{LvParams, QStringLiteral("Sel_Checked"), QStringLiteral("False")};
inline const SettingKey ClSelectionColor{LvParams, QStringLiteral("Cl_SelectionColor"),
                                         QStringLiteral("clHighlight")};
inline const SettingKey BoldChecked{LvParams, QStringLiteral("bold_Checked"), QStringLiteral("True")};
inline const SettingKey ColonneChecked{LvParams, QStringLiteral("colonne_Checked"), QStringLiteral("True")};
inline const SettingKey LvParamsFormVersion{LvParams, QStringLiteral("FormVersion"), QStringLiteral("0")};

// The photo panel's zoom: the ticks of its four commands, in the main
// window's form storage.
inline const SettingKey Zoom1n{Main, QStringLiteral("zoom1n_Checked"), QStringLiteral("False")};
inline const SettingKey Zoom2n{Main, QStringLiteral("zoom2n_Checked"), QStringLiteral("False")};
inline const SettingKey Zoom3n{Main, QStringLiteral("zoom3n_Checked"), QStringLiteral("False")};
inline const SettingKey Zoom4n{Main, QStringLiteral("zoom4n_Checked"), QStringLiteral("True")};

// The slideshow dialog's storage.
inline const SettingKey DelayValue{Diaporama, QStringLiteral("Delay_Value"), QStringLiteral("2")};
inline const SettingKey OrdreChecked{Diaporama, QStringLiteral("ordre_Checked"), QStringLiteral("True")};
inline const SettingKey AleaChecked{Diaporama, QStringLiteral("alea_Checked"), QStringLiteral("False")};
inline const SettingKey LaunchChecked{Diaporama, QStringLiteral("launch_Checked"), QStringLiteral("False")};
inline const SettingKey DiaporamaFormVersion{Diaporama, QStringLiteral("FormVersion"), QStringLiteral("0")};

// The folders last used for the first and the second photo of an item.
inline const SettingKey Image{Paths, QStringLiteral("Image"), QString()};
inline const SettingKey Image2{Paths, QStringLiteral("Image2"), QString()};
// The folders last used to export to and to import from.
inline const SettingKey ExportDir{Paths, QStringLiteral("Export"), QString()};
inline const SettingKey ImportDir{Paths, QStringLiteral("Import"), QString()};

// Widths of list columns 0 to 6.
SettingKey coloun(int column);
// Captions of list columns 0 to 7; the default is the column's current caption.
SettingKey col(int column, const QString& currentCaption);

} // namespace Keys

// The settings store: one INI file, every value a string. Names are looked up
// without regard to case when no value has the exact name, as the registry did.
class Settings
{
public:
    explicit Settings(const QString& iniFile);
    ~Settings();

    QString text(const SettingKey& key) const;
    // Whole numbers; a value that is not one gives the key's default.
    int number(const SettingKey& key) const;
    // Booleans are whole numbers, 0 meaning false.
    bool flag(const SettingKey& key) const;
    // Tick boxes of the form storages, "True" or "False" in any case.
    bool checked(const SettingKey& key) const;

    void setText(const SettingKey& key, const QString& value);
    void setNumber(const SettingKey& key, int value);
    void setFlag(const SettingKey& key, bool value);
    void setChecked(const SettingKey& key, bool value);

    // Writes pending values; false, with a French error naming the file and
    // the cause, when the file could not be written.
    bool sync(QString* error = nullptr);

private:
    QString m_file;
    std::unique_ptr<QSettings> m_store;
};
