#pragma once

#include <QString>

// The one rule for a file that cannot be read whole: what was read is kept,
// the original is copied beside it before anything can replace it, and when
// no copy can be made the file is never written again while Pelmora runs.
class GuardedFile
{
public:
    GuardedFile() = default;
    explicit GuardedFile(const QString& path) : m_path(path) {}

    const QString& path() const { return m_path; }
    QString backupPath() const;
    // A read failed: keeps the original aside; false when no copy could be
    // made, and the file is locked.
    bool keepAside();
    // The read went wrong; the original may still have been kept aside.
    bool damaged() const { return m_damaged; }
    // Damaged and not kept aside: writing would lose what could not be read.
    bool locked() const { return m_locked; }

    static QString lockedMessage(const QString& path);

private:
    QString m_path;
    bool m_damaged = false;
    bool m_locked = false;
};
