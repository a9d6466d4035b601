#pragma once

#include <QString>
#include <functional>

class QWidget;

// A modal message dialog: a message, an explanation and up to three buttons.
// Fill in the fields and call ShowModal. Tests replace the way it is shown with
// a handler that records the dialog and answers with a scripted button.
class MessageDialog
{
public:
    enum class Icon
    {
        Note = 0,
        Caution = 1,
        Stop = 2,
        Question = 3
    };
    enum class Button
    {
        Action,
        Cancel,
        Alternate
    };

    QString mTitle;
    QString mMessage;
    QString mExplanation;
    Icon mIcon = Icon::Note;
    QString mActionCaption = QStringLiteral("OK");
    bool mCancelVisible = false;
    QString mCancelCaption = QStringLiteral("Cancel");
    // The Return key presses Cancel instead of the action button: for a
    // dialog whose action gives something up for good.
    bool mCancelIsDefault = false;
    bool mAlternateVisible = false;
    QString mAlternateCaption;

    // Shows the dialog and returns the button pressed. With a parent it is
    // modal within the parent's window, otherwise application modal.
    Button ShowModal(QWidget* parent = nullptr) const;

    // How many dialogs have been shown in this run. A dialog runs an event loop
    // of its own, which takes any mouse release that happens meanwhile; code
    // that waits for a release compares the count before and after.
    static int ShownCount();

    using Handler = std::function<Button(const MessageDialog& dialog, QWidget* parent)>;
    // Replaces how every dialog is shown; an empty handler restores the real one.
    static void SetHandler(Handler handler);
};
