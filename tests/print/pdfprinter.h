#pragma once

#include "print/ui/printer.h"

// The run's printer writing PDF to one file; its dialogs are answered from
// what the test set, and counted. The printer itself is the system's, so
// that its recovery from a failed print is the program's own.
class PdfPrinter : public SystemPrinter
{
public:
    explicit PdfPrinter(const QString& path)
    {
        printer().setOutputFormat(QPrinter::PdfFormat);
        printer().setOutputFileName(path);
        Printer::setInstance(this);
    }
    ~PdfPrinter() override { Printer::setInstance(nullptr); }

    bool exists() const override { return present; }
    // As the print dialog does: a file named in it, when one is set, takes the print.
    bool choose(QWidget*) override
    {
        ++chosen;
        proposedFiles << printer().outputFileName();
        if (chooseAnswer && !dialogFile.isEmpty())
            printer().setOutputFileName(dialogFile);
        return chooseAnswer;
    }
    void setUp(QWidget*) override { ++setUps; }

    bool present = true;
    bool chooseAnswer = true;
    QString dialogFile;
    int chosen = 0;
    // The file the print dialog showed, each time it was opened.
    QStringList proposedFiles;
    int setUps = 0;
};
