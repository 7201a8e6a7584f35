/*
 * Writes the standalone package through the Package exporter after checking that the viewer stub
 * exists. The short overload takes the stub from PackageWriter::stubPath(). Every failure is shown
 * to the collector before false is returned.
 */
#include "export/ui/packageexport.h"

#include "common/ui/prompter.h"
#include "export/exporters.h"
#include "viewer/packagewriter.h"

#include <QFile>

bool exportPackage(QWidget* parent, Prompter& prompter, const ShownList& list, const QString& folderName,
                   const PersonalInfo& info, const QString& fileName)
{
    return exportPackage(parent, prompter, list, folderName, info, fileName, PackageWriter::stubPath());
}

bool exportPackage(QWidget* parent, Prompter& prompter, const ShownList& list, const QString& folderName,
                   const PersonalInfo& info, const QString& fileName, const QString& stubPath)
{
    // Without the stub, only a warning is shown and nothing is written.
    if (!QFile::exists(stubPath)) {
        prompter.warning(parent, PackageWriter::missingStubText());
        return false;
    }
    Exporters::Job job{list, folderName};
    job.collector = info;
    // The job carries the collector's details and the stub to copy.
    job.stubPath = stubPath;
    QString error;
    if (Exporters::write(*Exporters::byId(Exporters::Package), job, fileName, &error) ==
        Exporters::Result::Failed) {
        prompter.error(parent, error);
        return false;
    }
    return true;
}
