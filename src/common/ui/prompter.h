#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Every message box, input box and file dialog of Pelmora goes through the
// current prompter, so that tests can answer them without a real modal box.
class Prompter
{
public:
    enum class Kind
    {
        Information,
        Warning,
        Error,
        Confirmation
    };
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };

    // What an open-file dialog accepts and shows.
    struct OpenOptions
    {
        // Only a file that exists, in a folder that exists.
        bool existingOnly = true;
        // A preview of the picture named beside the list of files.
        bool picturePreview = false;
    };

    virtual ~Prompter() = default;

    virtual Answer message(QWidget* parent, Kind kind, const QString& text, Buttons buttons) = 0;
    // nullopt when the collector cancels.
    virtual std::optional<QString> askText(QWidget* parent, const QString& title, const QString& prompt,
                                           const QString& initial) = 0;
    // An empty text when the collector cancels.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter,
                             const OpenOptions& options) = 0;
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& dir,
                             const QString& filter) = 0;

    // A file dialog whose filter in force, when it closes, decides what is
    // done with the file.
    struct FileChoice
    {
        bool save = true; // else an existing file is opened
        QString title;
        QString dir;
        QString name; // the file name the dialog opens with
        QStringList filters;
        int filterIndex = 1; // from 1; on return, the one in force
    };
    // An empty text when the collector cancels.
    virtual QString chooseFile(QWidget* parent, FileChoice& choice) = 0;
    // chooseFile for a file about to be written: a name typed without a
    // suffix gets suffix, and a file already there is replaced only once the
    // collector agrees. An empty text when either is cancelled.
    QString chooseNewFile(QWidget* parent, FileChoice& choice, const QString& suffix);

    void information(QWidget* parent, const QString& text)
    {
        message(parent, Kind::Information, text, Buttons::Ok);
    }
    void warning(QWidget* parent, const QString& text) { message(parent, Kind::Warning, text, Buttons::Ok); }
    void error(QWidget* parent, const QString& text) { message(parent, Kind::Error, text, Buttons::Ok); }
    // A question with Oui and Non; true for Oui.
    bool confirm(QWidget* parent, const QString& text, Kind kind = Kind::Confirmation)
    {
        return message(parent, kind, text, Buttons::YesNo) == Answer::Yes;
    }

    static Prompter& instance();
    // Does not take ownership; nullptr restores the message boxes of Qt.
    static void setInstance(Prompter* prompter);
};

// The real boxes, with the French captions of the Qt translation. Texts are
// shown as they are: what the collector typed is never read as markup.
class QtPrompter : public Prompter
{
public:
    Answer message(QWidget* parent, Kind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& prompt,
                                   const QString& initial) override;
    QString openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter,
                     const OpenOptions& options) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& dir,
                     const QString& filter) override;
    QString chooseFile(QWidget* parent, FileChoice& choice) override;
};
