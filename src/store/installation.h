#pragma once

#include <QString>
#include <QStringList>

// The one per-installation directory holding the data root and the settings:
// $PELMORA_HOME when set, else the user's generic data location + "/Pelmora".
class Installation
{
public:
    explicit Installation(const QString& dir);
    static Installation fromEnvironment();

    QString dir() const { return m_dir; }
    // Every directory path ends with '/'.
    QString dataRoot() const;
    QString settingsFile() const;
    QString lockFile() const;
    QString fontFile() const;

private:
    QString m_dir;
};
