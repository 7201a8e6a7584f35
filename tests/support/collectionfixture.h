/*
 * Fixture for a whole installation. Collection points PELMORA_HOME at a temporary directory,
 * writes a folder tree and France.pmf under Data and turns Tips off. tree and france keep the
 * bytes as written, so tests can compare them with what the program leaves.
 */
#pragma once

#include "store/installation.h"
#include "store/listfile.h"
#include "store/settings.h"
#include "testfiles.h"
#include "treelines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

namespace fixture {

inline ItemRecord coin(const char* ref, const char* type, const char* cote)
{
    // Nineteen slots, so the values a coin does not set are present but empty.
    QList<QByteArray> values(19);
    values[0] = type;
    values[1] = "1960";
    values[4] = cote;
    values[5] = "1";
    return ItemRecord(ref, values);
}

// The records of a list file; empty when it cannot be read.
inline ItemList readList(const QString& path)
{
    ItemList list;
    // The load's result is ignored, and the caller gets whatever list holds afterwards.
    ListFile::LoadFromFile(list, path, nullptr);
    return list;
}

inline QStringList captions(const ItemList& list)
{
    QStringList out;
    for (const ItemRecord& r : list)
        out << r.captionText();
    return out;
}

// A data root of France { Francs, Euros }, Billets, with items in France.
class Collection
{
public:
    Collection()
    {
        // qputenv lasts for the rest of the process, so code under test finds its home in this
        // directory.
        qputenv("PELMORA_HOME", dir.path().toUtf8());
        QDir().mkpath(data());
        tree = "France\r\n\tFrancs\r\n\tEuros\r\nBillets\r\n";
        writeFile(data() + "Dossiers.pmd", tree);
        france = ListFile::serialize({coin("001", "1 franc Semeuse", "2,5 \x80"),
                                      coin("002", "5 francs", "12,5 \x80"),
                                      coin("003",
                                           "Pi\xE8"
                                           "ce",
                                           "")});
        writeFile(data() + "France.pmf", france);
        setSetting("Tips", "0");
    }
    QString data() const { return dir.path() + "/Data/"; }
    Installation installation() const { return Installation(dir.path()); }
    void setSetting(const QString& name, const QString& value, const QString& group = Keys::General)
    {
        Settings(installation().settingsFile()).setText({group, name, {}}, value);
    }
    QString setting(const SettingKey& key) const { return Settings(installation().settingsFile()).text(key); }

    QTemporaryDir dir;
    QByteArray tree;
    QByteArray france;
};

} // namespace fixture

using namespace fixture;
