// The end of a won game and the table's notices.

#include "engine/GameClass.h"
#include "engine/GameFinderInterface.h"
#include "engine/PlayWindowInterface.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "platform/MessageDialog.h"
#include "store/PrefsDatabaseClass.h"

void TableClass::ShowWin()
{
    if (!mCurrentGame)
        return;
    GameClass& game = *mCurrentGame;
    // Kept apart: nothing of the game is read once the notice has shown.
    const QString name = game.mName;

    game.mTimer->Pause();
    RecordStatistics();
    // A random deal just proved winnable goes up to the shared list; a deal
    // the player chose by number came from that list.
    if (gPrefsDatabase) {
        if (game.mWinnable)
            gPrefsDatabase->MarkWinnableGameAsWon(name, game.mGameNumber);
        else
            gPrefsDatabase->AddUnsyncedWinnableGame(name, game.mGameNumber);
    }
    game.UndoClear();
    if (PlayWindowInterface* window = OpenPlayWindow())
        window->SetAutoPlayButtonEnabled(false);

    MessageDialog dialog;
    dialog.mIcon = MessageDialog::Icon::Note;
    dialog.mMessage = QStringLiteral("You won ") + name + QStringLiteral("!");
    // The count includes this win, recorded just above.
    const int wins = game.mStats.mWins;
    dialog.mExplanation = wins == 1 ? QStringLiteral("Congratulations! This is your first win.")
                                    : QStringLiteral("You have won this game %1 times.").arg(wins);
    ShowTableDialog(dialog);

    if (gShell)
        gShell->ShowGameFinderWindow(-1);
    if (GameFinderInterface* finder = OpenGameFinderWindow()) {
        finder->SelectGame(name);
        finder->SetTab(1);
    }
}

void TableClass::ShowMessage(const QString& message, const QString& explanation)
{
    MessageDialog dialog;
    dialog.mIcon = MessageDialog::Icon::Note;
    dialog.mMessage = message;
    dialog.mExplanation = explanation;
    ShowTableDialog(dialog);
}
