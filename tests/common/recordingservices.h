#pragma once

#include "desktopservices.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cw
{

// A DesktopServices that answers in place of a person and remembers every
// question. Queue the answers a test expects to give (message buttons,
// chosen files, chosen folders); when a queue is empty a message box answers
// with its default button and a chooser is cancelled ("").
class RecordingServices : public DesktopServices
{
public:
    struct Message {
        QString title;
        QString text;
        Icon icon;
        Buttons buttons;
        Answer defaultAnswer;
    };
    struct Chooser {
        bool folder; // true: folder chooser, false: open-file chooser
        QString title;
        QString startFolder;
        QStringList filters;
    };

    // Answers handed out in order.
    QList<Answer> answers;
    QStringList fileAnswers;
    QStringList folderAnswers;
    bool openWithDesktopResult = true;

    // What was asked.
    QList<Message> messages;
    QList<Chooser> choosers;
    QStringList openedDocuments;

    Answer message(const QString &title, const QString &text, Icon icon = Icon::Information,
                   Buttons buttons = Buttons::Ok, Answer defaultAnswer = Answer::Ok) override
    {
        messages.append({title, text, icon, buttons, defaultAnswer});
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    }

    QString openFile(const QString &title, const QString &startFolder,
                     const QStringList &filters) override
    {
        choosers.append({false, title, startFolder, filters});
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }

    QString chooseFolder(const QString &title, const QString &startFolder) override
    {
        choosers.append({true, title, startFolder, {}});
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }

    bool openWithDesktop(const QString &path) override
    {
        openedDocuments.append(path);
        return openWithDesktopResult;
    }

    // The texts of all messages shown so far, in order.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Message &m : messages)
            texts.append(m.text);
        return texts;
    }

    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last().text; }

    void clear()
    {
        answers.clear();
        fileAnswers.clear();
        folderAnswers.clear();
        messages.clear();
        choosers.clear();
        openedDocuments.clear();
    }
};

} // namespace cw
