#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

// Only one copy of Pelmora runs on an installation directory: the first takes
// a lock there and listens; a later copy asks it to come to the front.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString& lockPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is the running one; it then answers later copies.
    bool acquire();
    // Asks the running copy to come to the front; false when none answers.
    bool activateRunning();

signals:
    void activationRequested();

private:
    QString m_serverName;
    QLockFile m_lock;
    QLocalServer m_server;
};
