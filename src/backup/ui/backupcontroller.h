#pragma once

#include <QObject>

#include <functional>

class CollectionSession;
class Tbackup;
class QWidget;

// The backup wizard of the open collection; a restore goes through the
// session, as a step the collector can undo.
class BackupController : public QObject
{
    Q_OBJECT

public:
    // dataPath gives the directory of the current collection.
    BackupController(CollectionSession& session, std::function<QString()> dataPath, QWidget* parent);

    Tbackup* wizard() const { return m_wizard; }

public slots:
    void Assistantdesauvegarde1Click();

signals:
    // The collection's files were replaced: everything must be read again.
    void restored();

private:
    CollectionSession& m_session;
    Tbackup* m_wizard;
};
