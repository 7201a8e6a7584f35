#pragma once

#include <QObject>
#include <QString>

class CollectionSession;
class ShownList;
class TExpForm;
class Tform1;

// The window's side of every export and import: the file dialogs, the
// question before replacing a file, the writer the filter in force chooses,
// and the shell that opens the result.
class ExportDispatcher : public QObject
{
    Q_OBJECT

public:
    explicit ExportDispatcher(Tform1& window);

    // Exports the selected folder's list as shown, starting the save dialog
    // on that filter; nothing without a selected folder.
    void exportFolder(int filterIndex);
    // Runs the import starting the open dialog on that filter; the folder
    // made, to be shown and selected, or -1.
    int importFolder(int filterIndex, CollectionSession& session);

    TExpForm* webOptions() const { return m_webOptions; }
    // The CSV separator detected by an import, 0 until one is.
    char csvSeparator() const { return m_separator; }
    // The most fields a line of the last CSV import had, the reference included.
    int widestImportedLine() const { return m_widestImportedLine; }

    // What the dispatcher does after a writer.
    enum class Then
    {
        Open,
        Start,
        Stop
    };

private:
    Then writeDocument(const ShownList& list, const QString& path);
    Then writePlainText(const ShownList& list, const QString& path);
    Then writeDataFile(const ShownList& list, const QString& path);
    Then writeWebPage(const ShownList& list, const QString& path);
    Then writeCsv(const ShownList& list, const QString& path);
    Then writeSpreadsheet(const ShownList& list, const QString& path);
    // The package is a program: it is started, not opened.
    Then writePackage(const ShownList& list, const QString& path);
    bool tellFailure(bool written, const QString& error);

    Tform1& m_window;
    TExpForm* m_webOptions = nullptr;
    // Detected once, kept for the run: later imports and CSV exports use it.
    char m_separator = 0;
    int m_widestImportedLine = 0;
};
