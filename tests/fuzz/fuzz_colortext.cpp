#include "store/codec.h"
#include "store/colortext.h"

#include <cstddef>
#include <cstdint>

// Colour texts come from the settings and the rule file: any text either
// gives no colour or a value whose written form reads back to itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Cp1252::decode(QByteArrayView(data, qsizetype(size)));
    const std::optional<quint32> value = ColorText::parse(text);
    if (!value)
        return 0;
    const std::optional<quint32> again = ColorText::parse(ColorText::format(*value));
    if (!again || *again != *value)
        __builtin_trap();
    return 0;
}
