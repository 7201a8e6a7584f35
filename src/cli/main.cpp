#include "cli/commandline.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    QFile outFile;
    QFile errFile;
    outFile.open(stdout, QIODevice::WriteOnly);
    errFile.open(stderr, QIODevice::WriteOnly);
    QTextStream out(&outFile);
    QTextStream err(&errFile);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

    int code = CliCommands::run(app.arguments().mid(1), out, err);
    out.flush();
    outFile.flush();
    // A full disk or a closed pipe must not pass for a complete listing.
    if (out.status() != QTextStream::Ok || outFile.error() != QFileDevice::NoError) {
        err << QStringLiteral("Impossible d'écrire la sortie du programme.") << '\n';
        code = CliCommands::Failure;
    }
    err.flush();
    return code;
}
