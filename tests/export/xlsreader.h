#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QtTest>

// A workbook as Debian's xlrd reads it (readxls.py beside this file): sheet
// names, the first sheet's cells with their looks, and its column widths.
// The system's python3, not the first one on the PATH: only it has xlrd.
inline QJsonObject readWorkbook(const QString& path, const QStringList& options = {})
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(XLS_READER)} + options + QStringList{path});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        qWarning("xlrd could not read %s: %s", qPrintable(path), python.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The texts of the first sheet, row by row.
inline QList<QStringList> sheetTexts(const QJsonObject& book)
{
    QList<QStringList> rows;
    for (const QJsonValue& row : book.value(QStringLiteral("cells")).toArray()) {
        QStringList texts;
        for (const QJsonValue& cell : row.toArray())
            texts.append(cell.toObject().value(QStringLiteral("text")).toString());
        rows.append(texts);
    }
    return rows;
}
