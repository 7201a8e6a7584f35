#pragma once

#include "mainwindow/ui/entrypane.h"
#include "store/filestamp.h"
#include "store/guardedfile.h"

class CollectionSession;
class TUrlfrm;

// The web pane ("lvweb"): the web addresses shared by every collection, read
// from the data root once at start-up and written at close. A click on a
// link opens it; "Visiter..." opens the selected site.
class WebPane : public EntryPane
{
    Q_OBJECT

public:
    WebPane(QWidget* dialogParent, QWidget* parent);

    TUrlfrm* dialog() const { return m_dialog; }

    // Reads the list of the data root; the errors to show, in order.
    QStringList load(const QString& dataRoot);
    // Writes it back when it changed since it was read or saved; nothing is
    // written before it was read, nor over a damaged file that could not be
    // kept aside. False, with error, when writing failed.
    bool save(QString* error);

    // Each change of the addresses becomes a step of session's history,
    // undone here alone: the file is written at close.
    void recordStepsIn(CollectionSession& session);

    void create();
    void modify();
    void deleteSelected();
    void VisiterClick();

signals:
    // An undo or a redo put other addresses in the list.
    void steppedTo();

private:
    void lvwebClick(const QModelIndex& index);

    TUrlfrm* m_dialog = nullptr;
    GuardedFile m_file;
    // The file as read or last written: another program's newer one is never written over.
    FileStamp m_stamp;
    ItemList m_saved;
    // The addresses as last shown, for each change to be undone.
    ItemList m_shown;
};
