#pragma once

#include <QLocale>

// The locale a program of Pelmora reads and writes amounts, numbers and dates in.
namespace ProcessLocale {

// The system's locale, but French France when the process has no regional
// settings at all (C or POSIX, as under cron): an amount written then must
// read back in the French program, and the reverse.
QLocale forSystem(const QLocale& system);

// Makes forSystem(QLocale::system()) the default locale; every program calls
// it at start-up, before it reads or writes anything.
void apply();

} // namespace ProcessLocale
