/*
 * Installs itself as the Shell instance for as long as it lives, and records each URL passed to
 * open and each path passed to start instead of acting on them, answering true every time.
 */
#pragma once

#include "common/shell.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Records what would have been opened instead of opening it.
class RecordingShell : public Shell
{
public:
    RecordingShell() { Shell::setInstance(this); }
    ~RecordingShell() override { Shell::setInstance(nullptr); }

    bool open(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }

    bool start(const QString& path) override
    {
        started.append(path);
        return true;
    }

    QList<QUrl> opened;
    QStringList started;
};
