/*
 * Implements the prompter with real Qt boxes and holds the current prompter, which is QtPrompter
 * until another is installed. message maps a kind and a button set onto a QMessageBox, and maps
 * its result back to an Answer. chooseFile rewrites each filter so Qt can match it, keeps the
 * original text in the list, and reports which filter was in force. chooseNewFile goes through
 * whichever chooseFile and confirm are installed, so a test prompter answers it too.
 */
#include "common/ui/prompter.h"

#include "common/ui/picturefiledialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>

#include <memory>

namespace {

QtPrompter qtPrompter;
Prompter* current = &qtPrompter;

// Qt takes the patterns between the last parentheses as separated by blanks
// only: "(*.html, *.htm)" would give it "*.html,", which no file matches.
QString readableByQt(const QString& filter)
{
    // Example: "Pages (*.html, *.htm)" has its last parenthesis at 6. The 13 characters inside
    // split on commas, semicolons and blanks into two patterns, giving "Pages (*.html *.htm)". A
    // filter that does not end with a closing parenthesis is returned unchanged.
    const qsizetype open = filter.lastIndexOf(u'(');
    if (open < 0 || !filter.endsWith(u')'))
        return filter;
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    const QStringList patterns =
        filter.sliced(open + 1, filter.size() - open - 2).split(separators, Qt::SkipEmptyParts);
    return filter.left(open + 1) + patterns.join(u' ') + u')';
}

} // namespace

Prompter& Prompter::instance()
{
    return *current;
}

void Prompter::setInstance(Prompter* prompter)
{
    current = prompter ? prompter : &qtPrompter;
}

QString Prompter::chooseNewFile(QWidget* parent, FileChoice& choice, const QString& suffix)
{
    // Forces save mode whatever the caller set, so the dialog accepts a name that does not exist
    // yet.
    choice.save = true;
    QString path = chooseFile(parent, choice);
    if (path.isEmpty())
        return {};
    // For example, "liste" with suffix "csv" becomes "liste.csv", while "liste.txt" is kept as it
    // is.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    const QFileInfo file(path);
    // A dangling symbolic link, which exists() reports as absent, also asks before being replaced.
    if ((file.exists() || file.isSymLink()) &&
        !confirm(parent, QStringLiteral("%1 existe déjà.\nVoulez-vous le remplacer ?").arg(file.fileName()),
                 Kind::Warning))
        return {};
    return path;
}

Prompter::Answer QtPrompter::message(QWidget* parent, Kind kind, const QString& text, Buttons buttons)
{
    QMessageBox box(parent);
    switch (kind) {
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Information"));
        break;
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QStringLiteral("Avertissement"));
        break;
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QStringLiteral("Erreur"));
        break;
    case Kind::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("Confirmation"));
        break;
    }
    // Stored messages break lines with a lone carriage return, which Qt does not draw.
    QString shown = text;
    // CR LF is replaced first, so that it becomes one break and not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // Closed without a button: the answer that changes nothing.
        return buttons == Buttons::YesNo      ? Answer::No
               : buttons == Buttons::OkCancel ? Answer::Cancel
                                              : Answer::Ok;
    }
}

std::optional<QString> QtPrompter::askText(QWidget* parent, const QString& title, const QString& prompt,
                                           const QString& initial)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    // Every label the dialog made, the prompt among them, shows plain text.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtPrompter::openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter,
                             const OpenOptions& options)
{
    // Both kinds are a QFileDialog, so they are driven the same way through the base pointer and
    // freed on return.
    const std::unique_ptr<QFileDialog> dialog = options.picturePreview
                                                    ? std::make_unique<PictureFileDialog>(parent)
                                                    : std::make_unique<QFileDialog>(parent);
    dialog->setWindowTitle(title);
    dialog->setDirectory(dir);
    dialog->setNameFilter(filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(options.existingOnly ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty text when nothing is selected, which callers take as a cancel.
    return dialog->selectedFiles().value(0);
}

QString QtPrompter::saveFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter)
{
    // Unlike chooseFile, this keeps Qt's own question before a file is replaced.
    return QFileDialog::getSaveFileName(parent, title, dir, filter);
}

QString QtPrompter::chooseFile(QWidget* parent, FileChoice& choice)
{
    QFileDialog dialog(parent, choice.title, choice.dir);
    dialog.setAcceptMode(choice.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(choice.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The question before replacing a file is the caller's, with its own text.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList readable;
    for (const QString& filter : choice.filters)
        readable << readableByQt(filter);
    dialog.setNameFilters(readable);
    // The list shows the filters as written; Qt filters with its own form.
    QStringList shown = readable;
    // When the combo box is found, its items are relabelled with the filters as written, and the
    // filter is selected and read back by those labels; otherwise the rewritten filters are used
    // for both.
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < types->count() && i < choice.filters.size(); ++i)
            types->setItemText(i, choice.filters.at(i));
        shown = choice.filters;
    }
    // filterIndex counts from 1; a value out of range, such as 0, leaves the dialog on its own
    // first filter.
    if (choice.filterIndex >= 1 && choice.filterIndex <= choice.filters.size())
        dialog.selectNameFilter(shown.at(choice.filterIndex - 1));
    if (!choice.name.isEmpty())
        dialog.selectFile(choice.name);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // indexOf gives -1 when the filter in force is not in shown, and filterIndex then becomes 0.
    choice.filterIndex = int(shown.indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().value(0);
}
