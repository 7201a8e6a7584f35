#pragma once

#include <QPrinter>

class QWidget;

// The printer every print of the run goes to, and the system's dialogs that
// choose and set it up: tests put a printer writing PDF in its place and
// answer the dialogs without showing them.
class Printer
{
public:
    virtual ~Printer() = default;

    // Its orientation and what the set-up dialog chose persist for the run.
    virtual QPrinter& printer() = 0;
    // Whether the system has a printer at all.
    virtual bool exists() const = 0;
    // The system's print dialog; false when the collector cancels it.
    virtual bool choose(QWidget* parent) = 0;
    // The system's printer set-up dialog.
    virtual void setUp(QWidget* parent) = 0;

    static Printer& instance();
    // Does not take ownership; nullptr restores the system's printer.
    static void setInstance(Printer* printer);
};

class SystemPrinter : public Printer
{
public:
    QPrinter& printer() override { return m_printer; }
    bool exists() const override;
    bool choose(QWidget* parent) override;
    void setUp(QWidget* parent) override;

private:
    QPrinter m_printer;
};
