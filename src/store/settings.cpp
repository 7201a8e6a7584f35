/*
 * Implements Settings over one QSettings INI store, plus the makers of the numbered column keys.
 * Every read goes through text, which tries the exact name, then a case-insensitive match within
 * the group. number, flag and checked interpret that string and fall back to the key's default.
 * Every write goes through setText as a string. sync flushes and turns a failure into a French
 * message, taking the system cause from the INI writer or else from a probe write.
 */
#include "store/settings.h"

#include "store/inifile.h"
#include "store/safefile.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <QSettings>

namespace Keys {

SettingKey coloun(int column)
{
    static const int widths[] = {50, 138, 65, 70, 75, 80, 60};
    // The index is clamped for the default only: "Coloun9" defaults to column 6's width 60, and -1
    // to 50.
    return {General, QStringLiteral("Coloun%1").arg(column), QString::number(widths[qBound(0, column, 6)])};
}

SettingKey col(int column, const QString& currentCaption)
{
    return {General, QStringLiteral("Col%1").arg(column), currentCaption};
}

} // namespace Keys

namespace {

QString fullName(const SettingKey& key)
{
    // For example "Software/Pelmora/General/H".
    return key.group + u'/' + key.name;
}

int readWhole(const QString& text, bool* ok)
{
    // Blanks are trimmed and base 10 is required, so " 17 " gives 17 and "0x11" fails.
    return text.trimmed().toInt(ok, 10);
}

} // namespace

Settings::Settings(const QString& iniFile)
    : m_file(iniFile), m_store(std::make_unique<QSettings>(iniFile, IniFile::format()))
{
}

Settings::~Settings() = default;

QString Settings::text(const SettingKey& key) const
{
    QVariant v = m_store->value(fullName(key));
    // A case-insensitive match is sought only when the exact name has no value.
    if (!v.isValid()) {
        m_store->beginGroup(key.group);
        const QStringList names = m_store->childKeys();
        m_store->endGroup();
        for (const QString& name : names)
            if (name.compare(key.name, Qt::CaseInsensitive) == 0) {
                v = m_store->value(key.group + u'/' + name);
                break;
            }
    }
    // A value stored as empty text is returned empty, not as the default.
    return v.isValid() ? v.toString() : key.fallback;
}

int Settings::number(const SettingKey& key) const
{
    bool ok = false;
    const int v = readWhole(text(key), &ok);
    // "abc" stored for H gives 273. If the default is not a number either, toInt yields 0.
    return ok ? v : readWhole(key.fallback, &ok);
}

bool Settings::flag(const SettingKey& key) const
{
    // Any nonzero number, such as "2" or "-1", is true.
    return number(key) != 0;
}

bool Settings::checked(const SettingKey& key) const
{
    const QString value = text(key);
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // "yes" stored for a key whose default is "False" reads false.
    return key.fallback == QLatin1String("True");
}

void Settings::setText(const SettingKey& key, const QString& value)
{
    // Writes under the exact name only. An entry of other case stays, but reads prefer the exact
    // name from then on.
    m_store->setValue(fullName(key), value);
}

void Settings::setNumber(const SettingKey& key, int value)
{
    setText(key, QString::number(value));
}

void Settings::setFlag(const SettingKey& key, bool value)
{
    setText(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void Settings::setChecked(const SettingKey& key, bool value)
{
    setText(key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

namespace {

// Qt gives up before writing when it cannot make its lock file: a small
// write beside the settings tells the collector why.
int probeWriteError(const QString& settingsFile)
{
    // The probe file is written beside the settings file and removed whether or not it could be
    // written.
    QFile probe(settingsFile + QStringLiteral(".essai"));
    errno = 0;
    int cause = 0;
    // A probe that succeeds leaves cause at 0, and the message then falls back to the unopened
    // file's error kind.
    if (!probe.open(QIODevice::WriteOnly) || probe.write(QByteArray(4096, ' ')) != 4096 || !probe.flush())
        cause = errno;
    probe.close();
    probe.remove();
    return cause;
}

} // namespace

bool Settings::sync(QString* error)
{
    // Cleared first, so an error left by an earlier write is not reported for this sync.
    IniFile::clearLastWriteError();
    m_store->sync();
    if (m_store->status() == QSettings::NoError)
        return true;
    if (error) {
        QFile file(m_file);
        // The cause recorded during this sync comes first. The probe runs only when none was
        // recorded.
        const int cause = IniFile::lastWriteError() ? IniFile::lastWriteError() : probeWriteError(m_file);
        *error = QStringLiteral("Impossible d'enregistrer les paramètres dans le fichier \"%1\" : %2.")
                     .arg(QDir::toNativeSeparators(m_file), m_store->status() == QSettings::FormatError
                                                                ? QStringLiteral("contenu illisible")
                                                                : SafeFile::reason(file, cause));
    }
    return false;
}
