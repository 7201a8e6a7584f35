/*
 * Runs the spreadsheet export: the column form, then a QSaveFile filled by the Spreadsheet
 * exporter's toDevice and committed through SafeFile. Each failure becomes an error box carrying
 * the system's number or Qt's.
 */
#include "export/ui/spreadsheetexport.h"

#include "common/ui/prompter.h"
#include "export/exporters.h"
#include "export/ui/texform.h"
#include "store/safefile.h"

#include <QSaveFile>

#include <cerrno>

namespace {

// The system's number for the last failure, or Qt's when the system left none.
int errorNumber(int savedErrno, const QFileDevice& file)
{
    // With errno 0 and a Qt write error, Qt's enum value is shown instead.
    return savedErrno ? savedErrno : int(file.error());
}

} // namespace

bool exportSpreadsheet(QWidget* parent, Prompter& prompter, const ShownList& list, const QString& fileName)
{
    TExForm form(prompter, parent);
    form.fill(list);
    const std::optional<QList<int>> columns = form.run();
    // A cancelled form ends the export before any file is opened.
    if (!columns)
        return false;

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves no partial workbook.
    QSaveFile file(fileName);
    // Cleared so that a number left by an earlier call is not reported.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        prompter.error(parent, QStringLiteral("StgCreateDocFile error %1").arg(errorNumber(errno, file)));
        return false;
    }
    Exporters::Job job{list};
    job.columns = *columns;
    QString error;
    errno = 0;
    if (!Exporters::byId(Exporters::Spreadsheet)->toDevice(job, file, &error)) {
        const int number = errorNumber(errno, file);
        // A refusal of the writer's own, before anything reached the file.
        prompter.error(parent, file.error() == QFileDevice::NoError
                                   ? error
                                   : QStringLiteral("CreateStream error %1").arg(number));
        return false;
    }
    int cause = 0;
    // The commit reports its own system number through cause.
    if (!SafeFile::commit(file, &cause)) {
        prompter.error(parent, QStringLiteral("CreateStream error %1").arg(errorNumber(cause, file)));
        return false;
    }
    return true;
}
