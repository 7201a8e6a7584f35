#pragma once

#include "print/ui/printer.h"

// The run's printer writing PDF to one file; its dialogs are answered from
// what the test set, and counted.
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
        if (chooseAnswer && !dialogFile.isEmpty())
            printer().setOutputFileName(dialogFile);
        return chooseAnswer;
    }
    void setUp(QWidget*) override { ++setUps; }

    bool present = true;
    bool chooseAnswer = true;
    QString dialogFile;
    int chosen = 0;
    int setUps = 0;
};
