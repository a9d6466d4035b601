#pragma once

#include "platform/MessageDialog.h"

#include <QList>
#include <QStringList>

// Stands in for every modal message dialog while it lives: records each dialog
// and answers with the next scripted button (the action button when the script
// is used up). Scopes nest: the newest one answers.
class ScriptedDialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void Answer(MessageDialog::Button button) { mAnswers.append(button); }

    // The messages of the dialogs shown so far.
    QStringList Messages() const
    {
        QStringList messages;
        for (const MessageDialog& dialog : mShown)
            messages.append(dialog.mMessage);
        return messages;
    }

    QList<MessageDialog> mShown;
    QList<MessageDialog::Button> mAnswers;

private:
    ScriptedDialogs* mPrevious = nullptr;
};
