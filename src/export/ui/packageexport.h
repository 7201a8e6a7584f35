#pragma once

#include <QString>

class Prompter;
class QWidget;
class ShownList;
struct PersonalInfo;

// "Exécutable autonome": writes the package of the folder on screen to
// fileName. The collector is warned when the viewer is missing and told why
// a write failed; true only when the package was written, to be started then.
bool exportPackage(QWidget* parent, Prompter& prompter, const ShownList& list, const QString& folderName,
                   const PersonalInfo& info, const QString& fileName);
// The same with the viewer copied from stubPath.
bool exportPackage(QWidget* parent, Prompter& prompter, const ShownList& list, const QString& folderName,
                   const PersonalInfo& info, const QString& fileName, const QString& stubPath);
