/*
 * Keeps a move counter and sends it to the open play window's moves text after each change;
 * reading the count never redraws.
 */
#include "engine/GameMovesClass.h"

#include "engine/PlayWindowInterface.h"
#include "engine/ShellInterface.h"

#include <QString>

GameMovesClass::GameMovesClass()
{
    // Shows 0 at once, replacing whatever count the window showed before.
    UpdateDisplay();
}

void GameMovesClass::UpdateDisplay()
{
    if (PlayWindowInterface* window = OpenPlayWindow())
        window->SetMovesText(QString::number(mNumMoves));
}

void GameMovesClass::AddMove()
{
    ++mNumMoves;
    UpdateDisplay();
}

int GameMovesClass::GetMoves() const
{
    return mNumMoves;
}

void GameMovesClass::SetMoves(int moves)
{
    mNumMoves = moves;
    UpdateDisplay();
}
