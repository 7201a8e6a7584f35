#pragma once

#include "store/settings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace Keys {

// The start-up collection, kept by the management dialog's form storage.
inline const SettingKey Bevel1Tag{Gest, QStringLiteral("Bevel1_Tag"), QStringLiteral("0")};
inline const SettingKey GestFormVersion{Gest, QStringLiteral("FormVersion"), QStringLiteral("0")};

} // namespace Keys

// The collections kept side by side: their list and its file, the one shown
// in the main window, the one opened at start-up, and the commands of the
// management dialog. Collection 0 lives in the data root, collection k > 0 in
// the sub-directory named after it.
//
// A name that could lead outside the data root (a hand-edited list file) never
// becomes a path: such a collection cannot be opened or renamed, only removed
// from the list.
class Collections : public QObject
{
    Q_OBJECT

public:
    static const QString kFileName;
    static const QString kDefaultName;

    static const QString kNameInUse; // Nouvelle
    static const QString kNameTaken; // Renommer
    static const QString kForbidden;
    static const QString kDirectoryExists;
    static const QString kRenameFailed;
    static const QString kHoldsData;
    static const QString kConfirmRemoval;

    // What a command did, for the dialog to show.
    struct Outcome
    {
        enum class Kind
        {
            None, // nothing to show
            Information,
            Warning,
            Error
        };
        Kind kind = Kind::None;
        QString text;
        // The list changed as asked; a list file that could not be written
        // afterwards still counts, with its error in text.
        bool done = false;
        // "Nouvelle" only: the name was refused, ask for another one.
        bool askAgain = false;
    };

    // settings must outlive the object; the start-up number is read from it here.
    Collections(const QString& dataRoot, Settings& settings, QObject* parent = nullptr);

    QString dataRoot() const { return m_root; }
    const QStringList& names() const { return m_names; }
    int count() const { return int(m_names.size()); }
    QString name(int k) const { return m_names.value(k); }
    // Letters A to Z compared without regard to case; -1 when none.
    int indexOfName(QStringView name) const;

    int current() const { return m_current; }
    QString currentName() const { return name(m_current); }
    // The directory of the current collection, created with its parents when missing.
    QString dataPath() const;
    // The directory of collection k, not created; nothing for a number out of
    // range or a name that cannot name a directory inside the data root.
    std::optional<QString> directory(int k) const;

    // True when name can be the directory of a collection inside the data root.
    static bool isSafeName(QStringView name);

    // Reads the list file when it exists; a missing file leaves the list as it
    // is. The current number keeps naming the collection on screen.
    bool load(QString* error);
    // Writes the list file, creating the data root if needed.
    bool save(QString* error) const;

    // The number stored for start-up, which may name no collection.
    int startup() const { return m_startup; }
    void setStartup(int k) { m_startup = k; }
    // The one start-up opens: out of range means the first.
    int startupCollection() const;
    bool storeStartup(QString* error);

    // Makes k the current collection; a number out of range opens the first.
    // False, with error set and nothing changed, for a name that cannot be a
    // directory inside the data root.
    bool open(int k, QString* error);
    // What start-up does: the list file, then the start-up collection. On
    // false the first collection stays current and error says why.
    bool openStartup(QString* error);

    // The commands of the management dialog.
    Outcome add(const QString& typed);
    Outcome rename(int k, const QString& typed);
    // Whether k may be removed: done when it may, after the collector confirms.
    Outcome checkRemoval(int k) const;
    // Removes the name, the collection's three files and its directory when
    // nothing else is left in it. The list file is written by the caller.
    Outcome remove(int k);

    // Blanks and control characters around a typed name go.
    static QString trimmed(const QString& typed);

signals:
    // The collection on screen got a new name: the main window's title follows.
    void currentNameChanged(const QString& name);

private:
    // The refusal of a typed name's characters, or nothing.
    static std::optional<QString> characterProblem(const QString& name);
    QString listFile() const;

    QString m_root;
    Settings& m_settings;
    QStringList m_names;
    int m_current = 0;
    int m_startup = 0;
};
