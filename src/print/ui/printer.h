#pragma once

#include <QPrinter>

#include <memory>

class QWidget;

// The printer every print of the run goes to, and the system's dialogs that
// choose and set it up: tests put a printer writing PDF in its place and
// answer the dialogs without showing them.
class Printer
{
public:
    virtual ~Printer() = default;

    // Its orientation and what the set-up dialog chose persist for the run.
    // Asked for before each print, so that a print starts from a sound state.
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
    SystemPrinter();
    ~SystemPrinter() override;

    // A printer that a failed print left active or in error refuses every
    // change and every later print: it is replaced by a fresh one keeping
    // the collector's choices.
    QPrinter& printer() override;
    bool exists() const override;
    bool choose(QWidget* parent) override;
    void setUp(QWidget* parent) override;

private:
    std::unique_ptr<QPrinter> m_printer;
};
