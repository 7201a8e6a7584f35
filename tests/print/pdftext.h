#pragma once

#include <QProcess>
#include <QStringList>
#include <QtTest>

// What pdfinfo says of path on the line starting with field, e.g. "Page size".
inline QString pdfInfo(const QString& path, const QString& field)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished() || info.exitCode() != 0)
        return {};
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(field + u':'))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

// True when the first page of path is wider than high.
inline bool pdfLandscape(const QString& path)
{
    // "841.89 x 595.276 pts (A4)"
    const QStringList size = pdfInfo(path, QStringLiteral("Page size")).split(u' ');
    return size.size() >= 3 && size[0].toDouble() > size[2].toDouble();
}

// The text of each page of a PDF, as pdftotext reads it back.
inline QStringList pdfPages(const QString& path)
{
    const int pages = pdfInfo(path, QStringLiteral("Pages")).toInt();
    QStringList texts;
    for (int p = 1; p <= pages; ++p) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                    QString::number(p), path, QStringLiteral("-")});
        if (!text.waitForFinished() || text.exitCode() != 0)
            return {};
        texts << QString::fromUtf8(text.readAllStandardOutput());
    }
    return texts;
}
