#pragma once

#include <QString>

// What the engine and the games ask of the play window: the parts of its status
// line, its title, its Undo and Auto Play buttons, the rules drawer's text and
// the flag that tells a modal dialog of the table is showing. The play window
// implements it; the engine reaches the open one through gShell.
class PlayWindowInterface
{
public:
    // Each status part gets its label ("Score: " ...) here; a part that does not
    // change redraws nothing.
    virtual void SetScoreText(const QString& text) = 0;
    virtual void SetMovesText(const QString& text) = 0;
    virtual void SetTimerText(const QString& text) = 0;
    virtual void SetStockText(const QString& text) = 0;
    // Empties the stock part between games.
    virtual void ClearStockText() = 0;
    // The help text of the stack under the pointer; "" clears it.
    virtual void SetStackText(const QString& text) = 0;
    // Composes the status line again, as the preferences now say.
    virtual void ResetStatusText() = 0;
    // The window's title and its entry in the Window menu.
    virtual void SetTitle(const QString& title) = 0;
    virtual void EnableUndoButton() = 0;
    virtual void DisableUndoButton() = 0;
    virtual void SetAutoPlayButtonEnabled(bool enabled) = 0;
    // The rules drawer's text, with its "<b>" markup.
    virtual void SetRulesText(const QString& text) = 0;
    // True exactly while a modal dialog of the table shows within the window.
    virtual bool ModalDialogIsShowing() const = 0;
    virtual void SetModalDialogIsShowing(bool showing) = 0;
    // Brings the window to the front.
    virtual void Show() = 0;

protected:
    ~PlayWindowInterface() = default;
};
