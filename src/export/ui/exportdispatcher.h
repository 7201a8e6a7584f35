#pragma once

#include <QObject>
#include <QString>

namespace Exporters {
struct Exporter;
}
class ShownList;
class TExpForm;
class CollectionView;
class TInfoform;
class QWidget;

// The window's side of every export and import: the file dialogs, the
// question before replacing a file, the writer the filter in force chooses,
// and the shell that opens the result.
class ExportDispatcher : public QObject
{
    Q_OBJECT

public:
    // infos: the personal information window, whose boxes the web page shows.
    ExportDispatcher(CollectionView& view, const TInfoform& infos, QWidget* parent);

    // Exports the selected folder's list as shown, starting the save dialog
    // on that filter; nothing without a selected folder.
    void exportFolder(int filterIndex);
    // Runs the import starting the open dialog on that filter; the folder
    // made, to be shown and selected, or -1.
    int importFolder(int filterIndex);

    // The most fields a line of the last CSV import had, the reference included.
    int widestImportedLine() const { return m_widestImportedLine; }

private:
    // Asks the kind's own options, writes, and tells a failure; false when
    // nothing is to be opened.
    bool write(const Exporters::Exporter& exporter, const ShownList& list, const QString& path);

    CollectionView& m_view;
    const TInfoform& m_infos;
    QWidget* m_parent;
    TExpForm* m_webOptions = nullptr;
    // Detected once, kept for the run: later imports and CSV exports use it.
    char m_separator = 0;
    int m_widestImportedLine = 0;
};
