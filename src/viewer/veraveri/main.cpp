/*
 * Starts the viewer on its own executable. It installs the French translation and the desktop
 * shell, builds the window and loads the package carried in the program file. When VERAVERI_PRINT
 * is 1, a prompter that writes messages to the error output replaces the dialogs. After a
 * successful load, the window's texts and visible cells then go to standard output and no window
 * is shown. A failed load exits with 1 in both modes.
 */
#include "common/ui/translation.h"
#include "common/ui/desktopshell.h"
#include "common/ui/prompter.h"
#include "viewer/ui/tmainform.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTextStream>

namespace {

// Set to 1, the program prints what its window shows and ends instead of
// showing it, so that a test can run a package as a whole.
constexpr char kPrintVariable[] = "VERAVERI_PRINT";

// Messages go to the error output: nobody is there to close a box.
class PrintingPrompter : public Prompter
{
public:
    Answer message(QWidget*, Kind, const QString& text, Buttons) override
    {
        // Every message, warning or error alike, answers Ok, since nothing waits for a choice.
        QTextStream(stderr) << text << Qt::endl;
        return Answer::Ok;
    }
    std::optional<QString> askText(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QString openFile(QWidget*, const QString&, const QString&, const QString&, const OpenOptions&) override
    {
        return {};
    }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFile(QWidget*, FileChoice&) override { return {}; }
};

void print(const TMainform& window)
{
    QTextStream out(stdout);
    // Labels are found by their object names from the ui file: heading, name and email.
    auto label = [&](const char* name) { return window.findChild<QLabel*>(QLatin1String(name))->text(); };
    out << "title: " << window.windowTitle() << '\n'
        << "application: " << QCoreApplication::applicationName() << '\n'
        << "heading: " << label("heading") << '\n'
        << "name: " << label("name") << '\n'
        << "email: " << label("email") << '\n';
    const auto* view = window.findChild<QTableView*>(QStringLiteral("ListView"));
    const QAbstractItemModel* model = view->model();
    QStringList columns;
    // Hidden columns are left out of both the header line and every row: with B hidden among A, B
    // and C, the header prints as columns: A|C.
    for (int c = 0; c < model->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            columns.append(model->headerData(c, Qt::Horizontal).toString());
    out << "columns: " << columns.join(u'|') << '\n';
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            if (!view->isColumnHidden(c))
                cells.append(model->index(r, c).data().toString());
        out << "row: " << cells.join(u'|') << '\n';
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Printing what the window shows needs no display.
    if (qEnvironmentVariableIntValue(kPrintVariable) == 1 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFrenchTranslation(app);
    DesktopShell desktop;
    Shell::setInstance(&desktop);
    const bool printOnly = qEnvironmentVariableIntValue(kPrintVariable) == 1;
    // The printing prompter lives on main's stack for the whole run, because the prompter instance
    // points at it.
    PrintingPrompter printing;
    if (printOnly)
        Prompter::setInstance(&printing);

    TMainform window;
    if (!window.load(QCoreApplication::applicationFilePath()))
        return 1;
    if (printOnly) {
        print(window);
        return 0;
    }
    window.showNormal();
    return app.exec();
}
