#pragma once

#include <QByteArray>
#include <QSettings>

// The text of the settings file, in the same form as Qt's own INI files, so a
// file written before reads the same. Pelmora writes it itself because Qt's
// writer reports success when a full disk cut its last block.
namespace IniFile {

QSettings::SettingsMap parse(const QByteArray& text);
QByteArray serialize(const QSettings::SettingsMap& values);

// The settings format that reads and writes these texts and never leaves a cut file.
QSettings::Format format();
// The system's cause (an errno value) of the last write the format refused, 0 if none.
int lastWriteError();
void clearLastWriteError();

} // namespace IniFile
