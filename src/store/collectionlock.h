#pragma once

#include <QString>

// One writer at a time on a collection, across processes: the window's saves,
// every writing command of pelmora-cli and the backup's reading hold it for
// their whole read-modify-write. A thread that holds it may take it again.
class CollectionLock
{
public:
    static const QString kBusy;

    // Waits for the lock of the collection at dataPath (ending with '/') up to
    // the wait set for the process (10 s unless setWait changed it).
    explicit CollectionLock(const QString& dataPath);
    ~CollectionLock();
    CollectionLock(const CollectionLock&) = delete;
    CollectionLock& operator=(const CollectionLock&) = delete;

    // False once the wait ran out while another program held it.
    bool held() const { return m_held; }

    static void setWait(int milliseconds);
    static int wait();

private:
    QString m_path;
    bool m_held = false;
    bool m_unlocked = false;
};
