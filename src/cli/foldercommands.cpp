/*
 * Implements the two folder-tree commands: one lists the tree and the other adds a folder under an
 * optional parent. Both read the tree from the session first.
 */
#include "cli/clisupport.h"

#include <QTextStream>

namespace CliCommands {

int folders(Target& target, const Request&, QTextStream& out, QTextStream& err)
{
    const CollectionSession& session = target.session;
    target.session.readTree();
    for (const FolderTree::Folder& f : session.tree().folders())
        out << QString(2 * f.depth, u' ') << f.name << '\n';
    // The folders read before a fault have already been printed; the fault then turns the exit
    // code into Failure.
    if (session.treeDamaged())
        return fail(out, err, session.treeFault());
    return Success;
}

int makeFolder(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    const QString nothingCreated = QStringLiteral("Aucun dossier n'a été créé.");
    CollectionSession& session = target.session;
    session.readTree();
    // Saving what could be read would drop every folder after the bad line.
    if (session.treeDamaged())
        return fail(out, err, session.treeFault() + u'\n' + nothingCreated);
    // -1 stands for no parent; a named parent must already exist, found by exact name.
    int parent = -1;
    if (!request.parent.isEmpty()) {
        parent = session.tree().indexOfName(request.parent);
        if (parent < 0)
            return fail(out, err,
                        QStringLiteral("Le dossier parent \"%1\" n'existe pas.").arg(request.parent));
    }
    // finish receives createFolder's outcome and the nothingCreated text and returns the exit
    // code.
    return finish(session.createFolder(request.arguments.first(), parent), nothingCreated, out, err);
}

} // namespace CliCommands
