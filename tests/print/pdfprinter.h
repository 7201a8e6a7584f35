#pragma once

#include "print/ui/printer.h"

// The run's printer writing PDF to one file; its dialogs are answered from
// what the test set, and counted.
class PdfPrinter : public Printer
{
public:
    explicit PdfPrinter(const QString& path)
    {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(path);
        Printer::setInstance(this);
    }
    ~PdfPrinter() override { Printer::setInstance(nullptr); }

    QPrinter& printer() override { return m_printer; }
    bool exists() const override { return present; }
    bool choose(QWidget*) override
    {
        ++chosen;
        return chooseAnswer;
    }
    void setUp(QWidget*) override { ++setUps; }

    bool present = true;
    bool chooseAnswer = true;
    int chosen = 0;
    int setUps = 0;

private:
    QPrinter m_printer;
};
