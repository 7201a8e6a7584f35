#include "cli/commandline.h"
#include "common/largebuffers.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    returnLargeBuffersToSystem();
    // Text laid out on pages needs fonts, but no display.
    std::unique_ptr<QTemporaryDir> runtime;
    std::unique_ptr<QCoreApplication> app;
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (CliCommands::paints(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Without a session (cron, root) Qt would warn on stderr that it makes
        // up a runtime directory; a private one, gone at exit, keeps stderr for errors.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtime =
                std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pelmora-cli-XXXXXX"));
            if (runtime->isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    QFile outFile;
    QFile errFile;
    outFile.open(stdout, QIODevice::WriteOnly);
    errFile.open(stderr, QIODevice::WriteOnly);
    QTextStream out(&outFile);
    QTextStream err(&errFile);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

    int code = CliCommands::run(app->arguments().mid(1), out, err);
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
