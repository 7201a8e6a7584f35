#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <zip.h>

// Archives built and read with libzip itself, as any other zip tool would.
namespace ziptools {

using Entries = QList<QPair<QString, QByteArray>>;

// Writes an archive of these entries, in this order, stored or deflated.
inline bool makeZip(const QString& path, const Entries& entries, bool stored = false)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return false;
    // libzip keeps the buffers until zip_close.
    QList<QByteArray> kept;
    for (const auto& [name, bytes] : entries) {
        kept.append(bytes);
        zip_source_t* source = zip_source_buffer(za, kept.last().constData(), kept.last().size(), 0);
        const zip_int64_t index = zip_file_add(za, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(za);
            return false;
        }
        zip_set_file_compression(za, index, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    return zip_close(za) == 0;
}

struct Listed
{
    QString name;
    QByteArray bytes;
    int method = -1;
};

// Every entry with its content; empty when the archive cannot be read.
inline QList<Listed> readZip(const QString& path)
{
    QList<Listed> out;
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, i, 0, &st);
        Listed entry{QString::fromUtf8(st.name), QByteArray(qsizetype(st.size), '\0'), st.comp_method};
        zip_file_t* f = zip_fopen_index(za, i, 0);
        if (!f || zip_fread(f, entry.bytes.data(), st.size) != zip_int64_t(st.size)) {
            if (f)
                zip_fclose(f);
            zip_discard(za);
            return {};
        }
        zip_fclose(f);
        out.append(entry);
    }
    zip_discard(za);
    return out;
}

inline QStringList names(const QList<Listed>& entries)
{
    QStringList out;
    for (const Listed& e : entries)
        out << e.name;
    return out;
}

} // namespace ziptools
