#pragma once

#include "common/ui/prompter.h"

#include <QList>
#include <QQueue>
#include <QString>

// Answers message and input boxes from a queue and records every box shown.
// A box with no answer queued gets the answer that changes nothing
// (Non, Annuler, cancel), and is recorded all the same.
class ScriptedPrompter : public Prompter
{
public:
    struct Shown
    {
        Kind kind;
        QString title; // input boxes only
        QString text;  // the message, or the prompt of an input box
        QString initial;
    };

    ScriptedPrompter() { Prompter::setInstance(this); }
    ~ScriptedPrompter() override { Prompter::setInstance(nullptr); }

    QQueue<Answer> answers;
    QQueue<std::optional<QString>> texts;
    QQueue<QString> files;
    // The filter in force when a file dialog closes; its own when none queued.
    QQueue<int> filterIndexes;
    QList<FileChoice> fileChoices;
    QList<Shown> shown;

    Answer message(QWidget*, Kind kind, const QString& text, Buttons buttons) override
    {
        shown.append({kind, {}, text, {}});
        if (!answers.isEmpty())
            return answers.dequeue();
        switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return Answer::Cancel;
        case Buttons::YesNo:
            return Answer::No;
        }
        return Answer::Ok;
    }

    std::optional<QString> askText(QWidget*, const QString& title, const QString& prompt,
                                   const QString& initial) override
    {
        shown.append({Kind::Information, title, prompt, initial});
        return texts.isEmpty() ? std::nullopt : texts.dequeue();
    }

    QString openFile(QWidget*, const QString& title, const QString&, const QString&,
                     const OpenOptions&) override
    {
        shown.append({Kind::Information, title, {}, {}});
        return files.isEmpty() ? QString() : files.dequeue();
    }

    QString saveFile(QWidget* parent, const QString& title, const QString& dir,
                     const QString& filter) override
    {
        return openFile(parent, title, dir, filter, {});
    }

    QString chooseFile(QWidget*, FileChoice& choice) override
    {
        shown.append({Kind::Information, choice.title, {}, choice.name});
        fileChoices.append(choice);
        if (!filterIndexes.isEmpty())
            choice.filterIndex = filterIndexes.dequeue();
        return files.isEmpty() ? QString() : files.dequeue();
    }

    QStringList shownTexts() const
    {
        QStringList out;
        for (const Shown& s : shown)
            out.append(s.text);
        return out;
    }
};
