#pragma once

#include "store/itemrecord.h"

#include "cli/commandline.h"
#include "stats/chartseries.h"
#include "store/collectionsession.h"
#include "store/installation.h"
#include "store/itemsorter.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CollectionStatistics;
class QIODevice;
class QTextStream;

// What the commands of pelmora-cli share: the command line as read, the
// collection they work on and the way they fail.
namespace CliCommands {

// What --sort, --asc and --desc asked for; what they leave unset comes from
// the settings of the installation, which are never written.
struct SortChoice
{
    std::optional<SortKey> key;
    std::optional<bool> ascending;
};

// What add was given, as typed; what is unset keeps the value a fresh item
// editor starts with.
struct ItemOptions
{
    std::optional<int> reference;
    std::optional<QString> type;
    std::optional<QString> annee;
    std::optional<QString> etat;
    std::optional<QString> pays;
    std::optional<QString> cote;
    std::optional<QString> quant;
    std::optional<QString> image;
    std::optional<QString> image2;
    // Line feeds or CR LF; stored as CR LF.
    std::optional<QString> remarques;
    // Custom field number, from 1, to its value as typed.
    QMap<int, QString> fields;
    // Why a --field was not NUMÉRO=VALEUR; add refuses it.
    QString fieldProblem;
};

// What search was given.
struct SearchOptions
{
    bool exact = false;
    bool matchCase = false;
    QString folder; // null: every folder
};

// What scenario was given; what is unset keeps the value of a first opening
// of the window.
struct ScenarioOptions
{
    std::optional<QString> folders; // comma-separated, "\," for a comma in a name
    std::optional<QString> field;   // a field name
    QString value;
    std::optional<double> amount;
    int from = 2000;
    int to = 2007;
};

// What export and import were given, as typed.
struct ExportOptions
{
    QString format;
    QString out;
    std::optional<QString> item;
    bool noPhotos = false;
    QStringList fields;
    QString folder;
};

// What the print commands were given; what is unset keeps the print options
// dialog's default.
struct PrintRequest
{
    QString pdf;
    std::optional<QString> title;
    bool noTitle = false;
    bool noDate = false;
    bool noPageNumbers = false;
    std::optional<QString> borders; // none, simple or double
    bool noFit = false;
};

// What chart was given; the sizes are those of the charts window.
struct ChartOptions
{
    QString png;
    int width = 700;
    int height = 460;
    bool threeD = false;
    int page = 1; // from 1
};

// The command line once read.
struct Request
{
    QString home;       // empty: the installation of the environment
    QString collection; // null: the start-up collection
    std::optional<int> waitSeconds; // unset: the lock's own wait
    // The command's own arguments, each checked against its row.
    QStringList arguments;
    QString parent; // empty: a top-level folder
    SortChoice sort;
    ItemOptions item;
    bool force = false;     // backup: replace an existing archive
    bool confirmed = false; // restore: the collector agreed to lose what changed since
    ExportOptions exports;
    PrintRequest print;
    SearchOptions search;
    ScenarioOptions scenario;
    ChartOptions chart;
};

// What a command works on. The session is opened on the chosen collection for
// the commands that work on one; a damaged file is reported, never copied
// aside, so that reading commands leave the disk as they found it.
struct Target
{
    Installation installation;
    CollectionSession session;
    // What opening the collection did about a restore cut short, if anything.
    QString interruptedRestore;
};

using Handler = int (*)(Target& target, const Request& request, QTextStream& out, QTextStream& err);

// Writes message on err; stdout is flushed first so that a terminal shows the
// error after what was printed before it.
int fail(QTextStream& out, QTextStream& err, const QString& message);
// Done, or the session's refusal as the window shows it; nothingDone stands in
// for a refusal without a text.
int finish(const CollectionSession::Outcome& outcome, const QString& nothingDone, QTextStream& out,
           QTextStream& err);
// The one rule for a file a command writes: an existing one is replaced
// only with --force (exists is the refusal without it), a link, a FIFO or a
// directory never. The refusal, or nothing.
QString outputProblem(const QString& path, bool force, const QString& exists = {});
// Writes path through write, aside then renamed, once outputProblem allows
// it; the refusal or why it could not be written, or nothing.
QString writeOutput(const QString& path, const Request& request, const std::function<bool(QIODevice&)>& write);
// Read as the main window's Trier reads them, so that what the commands list
// or write is the order on screen.
SortChoice storedSort(const Installation& installation, SortChoice choice);
QString shown(const QString& path);
// One field of a TAB-separated line: TAB, line breaks and backslashes escaped.
void appendEscaped(QString& line, QStringView text);
// The caption and the values, TAB-separated, then a line feed, with the same
// escaping from stored Windows-1252 bytes straight to UTF-8: a listing of a
// million items is formatted without a string per value.
void appendItemLine(QByteArray& out, const ItemRecord& record);
// Sends UTF-8 text on, straight to the stream's device when it has one, and
// empties the block.
void writeUtf8(QTextStream& out, QByteArray& block);
// The reference and the values of an item, escaped and TAB-separated.
QString itemLine(const ItemRecord& record);
// The currency the options dialog has chosen for the installation.
QString storedCurrency(const Installation& installation);
// The statistics as the windows compute them, from a tree read whole (the
// figures of the folders before a faulty line would pass for the
// collection's); false, with the exit code in code once the refusal is
// written. forCharts words the refusal for no object as the charts do;
// figures, when given, gets the bar charts' figures from the same reading.
bool readStatistics(Target& target, CollectionStatistics& statistics, bool forCharts, QTextStream& out,
                    QTextStream& err, int* code, QList<ChartSeries::Figures>* figures = nullptr);
// The folder named on the command line, found without regard to case in the
// tree the session reads: its index, or -1 with the reason in error.
int findFolder(CollectionSession& session, const QString& folder, QString* error);

// collectioncommands.cpp
// Opens the collection named by --collection (null: the start-up one); false,
// with the error written and code set, when there is none such.
bool openTarget(Target& target, const QString& choice, QTextStream& out, QTextStream& err, int* code);
int collections(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int check(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int currencyUpdate(Target& target, const Request& request, QTextStream& out, QTextStream& err);

// foldercommands.cpp
int folders(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int makeFolder(Target& target, const Request& request, QTextStream& out, QTextStream& err);

// itemcommands.cpp
// The folder named on the command line, found without regard to case: its
// index, or -1 with the reason in error.
int findFolder(CollectionSession& session, const QString& folder, QString* error);
int items(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int fields(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int add(Target& target, const Request& request, QTextStream& out, QTextStream& err);

// backupcommands.cpp
int backup(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int restore(Target& target, const Request& request, QTextStream& out, QTextStream& err);
// exportcommands.cpp
int exportFolder(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int importFolder(Target& target, const Request& request, QTextStream& out, QTextStream& err);
// printcommands.cpp
int print(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int printCard(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int printToBuy(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int printLinks(Target& target, const Request& request, QTextStream& out, QTextStream& err);
// searchcommands.cpp
int search(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int stats(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int scenario(Target& target, const Request& request, QTextStream& out, QTextStream& err);
// chartcommands.cpp
int chart(Target& target, const Request& request, QTextStream& out, QTextStream& err);
int statsReport(Target& target, const Request& request, QTextStream& out, QTextStream& err);

} // namespace CliCommands
