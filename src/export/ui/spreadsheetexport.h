#pragma once

#include <QString>

class Prompter;
class QWidget;
class ShownList;

// Asks which columns to export (TExForm), then writes list as a workbook to
// fileName. True only once the file is written; Cancel writes nothing, and a
// failure is told through prompter.
bool exportSpreadsheet(QWidget* parent, Prompter& prompter, const ShownList& list, const QString& fileName);
