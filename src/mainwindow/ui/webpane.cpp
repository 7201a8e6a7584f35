/*
 * Lists web addresses in an EntryPane. It reads them from the data root's web file and writes them
 * back only when they differ from what was read or last saved, and never over a file that has
 * changed on disk since then. Create, modify and delete go through the shared TUrlfrm dialog and
 * the model, then emit entriesChanged. recordStepsIn turns each such signal into an undoable
 * session step, using m_shown as the list before the change. A click on a link cell opens that
 * text through Shell, and a double-click elsewhere opens the selected row's address.
 */
#include "mainwindow/ui/webpane.h"

#include "common/shell.h"
#include "common/ui/prompter.h"
#include "mainwindow/entrylistmodel.h"
#include "mainwindow/ui/turlfrm.h"
#include "mainwindow/weblink.h"
#include "store/collectionfiles.h"
#include "store/collectionsession.h"
#include "store/conflictcopy.h"
#include "store/listfile.h"

#include <QHeaderView>
#include <QMenu>
#include <QUrl>

namespace {

const QColor kLinkColor(22, 121, 169);

// A text counts as a link when it contains "://" or "mailto:" anywhere, not only at its start.
bool isLink(const QString& text)
{
    return text.contains(QStringLiteral("://")) || text.contains(QStringLiteral("mailto:"));
}

// Addresses and local paths alike go to the desktop's own handler.
QUrl addressUrl(const QString& text)
{
    return QUrl::fromUserInput(text.trimmed());
}

} // namespace

WebPane::WebPane(QWidget* dialogParent, QWidget* parent)
    : EntryPane(QStringLiteral("lvweb"), WebLink::captions(), parent), m_dialog(new TUrlfrm(dialogParent))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsClickable(false);
    setStatusTip(QStringLiteral("Double-cliquez sur un élément pour visiter le site Web associé"));
    setMouseTracking(true);
    // A negative column stands for the caption, the site's name, which is drawn bold. Any cell
    // whose text is a link is also underlined in kLinkColor. fontStyle is set only when some style
    // applies, so plain value cells keep the default look.
    m_model->setStyler([](const ItemRecord& entry, int column) {
        CellLook look;
        int style = column < 0 ? CellLook::Bold : 0;
        const QString text = column < 0 ? entry.captionText() : entry.valueText(column);
        if (isLink(text)) {
            style |= CellLook::Underline;
            look.text = kLinkColor;
        }
        if (style)
            look.fontStyle = style;
        return look;
    });
    connect(this, &QAbstractItemView::clicked, this, &WebPane::lvwebClick);
    // A link cell opened its own text at the first click already.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!isLink(index.data().toString()))
            VisiterClick();
    });

    m_popup->setObjectName(QStringLiteral("Webpopmn"));
    QAction* create = addMenuAction(m_popup, QStringLiteral("Creer4"), QStringLiteral("&Créer..."),
                                    QStringLiteral("Ajoute une nouvelle adresse Web"));
    QAction* modify = addMenuAction(m_popup, QStringLiteral("Modifier4"), QStringLiteral("&Modifier..."),
                                    QStringLiteral("Modifie l'adresse Web sélectionnée"));
    QAction* remove = addMenuAction(m_popup, QStringLiteral("Supprimer4"), QStringLiteral("&Supprimer"),
                                    QStringLiteral("Supprime l'adresse Web sélectionnée"));
    m_popup->addSeparator();
    QAction* visit = addMenuAction(m_popup, QStringLiteral("Visiter1"), QStringLiteral("Visiter..."),
                                   QStringLiteral("Ouvre le site Web sélectionné"));
    m_popup->setDefaultAction(visit);
    connect(create, &QAction::triggered, this, &WebPane::create);
    connect(modify, &QAction::triggered, this, &WebPane::modify);
    connect(remove, &QAction::triggered, this, &WebPane::deleteSelected);
    connect(visit, &QAction::triggered, this, &WebPane::VisiterClick);
    // Modify and delete are enabled only while a row is selected. Visit stays enabled and simply
    // does nothing without a selection.
    connect(m_popup, &QMenu::aboutToShow, this, [this, modify, remove] {
        const bool any = !selectedEntries().isEmpty();
        modify->setEnabled(any);
        remove->setEnabled(any);
    });
}

QStringList WebPane::load(const QString& dataRoot)
{
    // The stamp is taken as the file is opened, so that save compares the disk with the file that
    // was actually loaded.
    m_file = GuardedFile(CollectionFiles::websFile(dataRoot));
    m_stamp = FileStamp::of(m_file.path());
    ItemList entries;
    QString error;
    QStringList errors;
    // A failed load reports its error, then tries to set the damaged file aside. If that fails
    // too, the locked message follows, and save then refuses to write over it.
    if (ListFile::LoadFromFile(entries, m_file.path(), &error) == ListFile::LoadStatus::Failed) {
        errors << error;
        if (!m_file.keepAside())
            errors << GuardedFile::lockedMessage(m_file.path());
    }
    // m_saved and m_shown both start equal to the loaded list. Until a change, save writes
    // nothing, and the first step's before is this list.
    m_saved = entries;
    m_shown = entries;
    setEntries(std::move(entries));
    return errors;
}

void WebPane::recordStepsIn(CollectionSession& session)
{
    // session is captured by reference, so it has to outlive this connection. Comparing sizes
    // names the step: one more entry means an addition, one fewer a deletion, the same count a
    // modification.
    connect(this, &EntryPane::entriesChanged, this, [this, &session] {
        const ItemList before = std::exchange(m_shown, entries());
        const ItemList after = m_shown;
        const QString what = after.size() > before.size() ? QStringLiteral("l'ajout d'une adresse Web")
                             : after.size() < before.size() ? QStringLiteral("la suppression d'une adresse Web")
                                                            : QStringLiteral("la modification d'une adresse Web");
        // Undo and redo set the list straight and keep m_shown in step with it, so the next change
        // recorded starts from what is shown.
        session.recordStep(what, [this, before, after](bool undoing, QString*) {
            m_shown = undoing ? before : after;
            setEntries(m_shown);
            emit steppedTo();
            return true;
        });
    });
}

bool WebPane::save(QString* error)
{
    // Unchanged entries are never written again, over another program's either.
    if (m_file.path().isEmpty() || m_file.locked() || entries() == m_saved)
        return true;
    const ItemList shown = entries();
    const auto write = [&shown](const QString& path, QString* e) { return ListFile::SaveToFile(shown, path, e); };
    // The file was changed since it was read or written here. The list goes to a copy beside it
    // through ConflictCopy, and false is returned with that message. m_stamp and m_saved are not
    // updated, so each later save takes this same path. A file that has since disappeared is
    // simply written anew.
    if (const FileStamp now = FileStamp::of(m_file.path()); now.exists && now != m_stamp) {
        const QString said = ConflictCopy::writeBeside(m_file.path(), write);
        if (error)
            *error = said;
        return false;
    }
    if (!write(m_file.path(), error))
        return false;
    // The stamp is refreshed after the pane's own write, so that write does not count as another
    // program's change next time.
    m_stamp = FileStamp::of(m_file.path());
    m_saved = shown;
    return true;
}

void WebPane::create()
{
    if (const auto address = m_dialog->create()) {
        m_model->appendEntry(*address);
        emit entriesChanged();
    }
}

void WebPane::modify()
{
    const QList<int> rows = selectedEntries();
    if (rows.isEmpty())
        return;
    // Single selection means only the first selected row is edited.
    if (const auto address = m_dialog->modify(entries().at(rows.first()))) {
        m_model->replaceEntry(rows.first(), *address);
        emit entriesChanged();
    }
}

void WebPane::deleteSelected()
{
    const QList<int> rows = selectedEntries();
    if (rows.isEmpty() ||
        !Prompter::instance().confirm(
            this, QStringLiteral("Êtes-vous sûr de vouloir supprimer l'adresse web sélectionnée ?")))
        return;
    m_model->removeEntries({rows.first()});
    emit entriesChanged();
}

void WebPane::VisiterClick()
{
    const QList<int> rows = selectedEntries();
    // Value 0 holds the URL, as WebLink::rewrite stores it.
    if (!rows.isEmpty())
        Shell::instance().open(addressUrl(entries().at(rows.first()).valueText(0)));
}

void WebPane::lvwebClick(const QModelIndex& index)
{
    const QString text = index.data().toString();
    // Only link texts open. A click on any other cell just selects the row.
    if (isLink(text))
        Shell::instance().open(addressUrl(text));
}

#include "moc_webpane.cpp"
