/*
 * Installs the newest scope as the answerer for every message dialog: each dialog is recorded,
 * then answered with the next scripted button. Destroying a scope hands answering back to the
 * scope before it.
 */
#include "ScriptedDialogs.h"

namespace {
ScriptedDialogs* gCurrent = nullptr;

MessageDialog::Button AnswerWith(ScriptedDialogs* scripted, const MessageDialog& dialog)
{
    scripted->mShown.append(dialog);
    if (scripted->mAnswers.isEmpty())
        return MessageDialog::Button::Action;
    return scripted->mAnswers.takeFirst();
}
} // namespace

ScriptedDialogs::ScriptedDialogs() : mPrevious(gCurrent)
{
    gCurrent = this;
    MessageDialog::SetHandler(
        [](const MessageDialog& dialog, QWidget*) { return AnswerWith(gCurrent, dialog); });
}

ScriptedDialogs::~ScriptedDialogs()
{
    gCurrent = mPrevious;
    // Only the outermost scope clears the handler. The installed lambda always answers through
    // gCurrent, so restoring mPrevious is enough for inner scopes.
    if (!gCurrent)
        MessageDialog::SetHandler({});
}
