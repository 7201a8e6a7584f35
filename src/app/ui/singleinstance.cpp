/*
 * Lets only one copy run per lock path: acquire takes the lock file without waiting and only then
 * listens on a local server whose name comes from a hash of the lock path, so every copy given the
 * same path computes the same name. A later copy that fails acquire calls activateRunning, which
 * sends "raise\n" to that server. The listener emits activationRequested for any read holding
 * "raise", then drops the connection.
 */
#include "app/ui/singleinstance.h"

#include <QCryptographicHash>
#include <QLocalSocket>

namespace {

const QByteArray kRaise = "raise\n";

} // namespace

SingleInstance::SingleInstance(const QString& lockPath, QObject* parent)
    : QObject(parent),
      m_serverName(
          QStringLiteral("pelmora-") +
          QString::fromLatin1(
              QCryptographicHash::hash(lockPath.toUtf8(), QCryptographicHash::Sha256).toHex().left(24))),
      m_lock(lockPath)
{
    // Only a lock whose process has gone is stale, however old it is.
    m_lock.setStaleLockTime(0);
    // Restricts the server to connections from the same user.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(kRaise.trimmed()))
                    emit activationRequested();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    if (!m_lock.tryLock(0))
        return false;
    // Once the lock is held no other copy can be listening, so any socket file still under this
    // name is a leftover and is removed before listen.
    QLocalServer::removeServer(m_serverName);
    m_server.listen(m_serverName);
    return true;
}

bool SingleInstance::activateRunning()
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    // Gives up after two seconds, both here and for the write, so a copy whose listener never
    // answers still exits.
    if (!socket.waitForConnected(2000))
        return false;
    socket.write(kRaise);
    const bool sent = socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    return sent;
}

#include "moc_singleinstance.cpp"
