#include "store/inifile.h"

#include <cstddef>
#include <cstdint>

// The settings file is text anyone can edit: whatever it holds reads into
// values that, written and read again, stay the same values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QSettings::SettingsMap values =
        IniFile::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (IniFile::parse(IniFile::serialize(values)) != values)
        __builtin_trap();
    return 0;
}
