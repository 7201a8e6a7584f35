#include "options/policefile.h"
#include "viewer/componentstream.h"

#include <cstddef>
#include <cstdint>

namespace {

const ComponentSchema& receiver()
{
    static const ComponentSchema s =
        ComponentSchema()
            .add(QStringLiteral("Caption"))
            .add(QStringLiteral("Width"), StreamValue::integer(50))
            .addCollection(QStringLiteral("Columns"),
                           ComponentSchema().add(QStringLiteral("Caption")).add(QStringLiteral("Width")))
            .addChild(QStringLiteral("TButton"), ComponentSchema().add(QStringLiteral("Caption")));
    return s;
}

// Writing normalises (smallest integer tags, True for true...), so the check
// is that a written stream reads back to something that writes the same bytes.
void checkStream(QByteArrayView bytes)
{
    StreamObject object;
    QString error;
    qsizetype end = -1;
    if (!ComponentStream::read(bytes, nullptr, object, &error, &end)) {
        if (error.isEmpty())
            __builtin_trap();
        return;
    }
    if (end < 4 || end > bytes.size())
        __builtin_trap();

    QByteArray once;
    if (!ComponentStream::write(object, nullptr, once, &error))
        __builtin_trap();
    StreamObject again;
    qsizetype againEnd = -1;
    if (!ComponentStream::read(once, nullptr, again, &error, &againEnd) || againEnd != once.size())
        __builtin_trap();
    QByteArray twice;
    if (!ComponentStream::write(again, nullptr, twice, &error) || twice != once)
        __builtin_trap();
}

// A receiver only refuses: what it accepts reads the same without it.
void checkReceiver(QByteArrayView bytes)
{
    StreamObject checked;
    QString error;
    if (!ComponentStream::read(bytes, &receiver(), checked, &error)) {
        if (error.isEmpty())
            __builtin_trap();
        return;
    }
    StreamObject plain;
    if (!ComponentStream::read(bytes, nullptr, plain, &error) || !(plain == checked))
        __builtin_trap();
}

void checkPolice(QByteArrayView bytes)
{
    DisplayFont font;
    QString error;
    if (!PoliceFile::parse(bytes, font, &error)) {
        if (error.isEmpty() || !(font == DisplayFont()))
            __builtin_trap();
        return;
    }
    // Start from the values a file leaves out when they hold their defaults,
    // and from nothing of the font: everything must come from the file.
    DisplayFont back;
    back.charset = -1;
    back.color = 0;
    back.height = 0;
    back.name.clear();
    back.minFontSize = 0;
    back.maxFontSize = 0;
    back.options = DisplayFont::Effects;
    if (!PoliceFile::parse(PoliceFile::serialize(font), back, &error) || !(back == font))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    checkStream(bytes);
    checkReceiver(bytes);
    checkPolice(bytes);
    return 0;
}
