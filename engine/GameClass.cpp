#include "engine/GameClass.h"

GameClass::~GameClass() = default;

void GameClass::Constructor()
{
    Initialize();
    mGameDetails = std::make_unique<GameDetailsClass>();
    mGameDetails->SetGameDetails(mName);
    mWon = false;
    mStarted = false;
    mExtraData = 0;
    mWinnable = false;
}

void GameClass::InitialDeal() {}

void GameClass::MouseDown(int, int) {}

void GameClass::AutoPlay() {}

bool GameClass::CheckCardForAutoPlay(CardClass*)
{
    return false;
}

void GameClass::CheckForWin() {}

void GameClass::Initialize() {}

void GameClass::MouseUp(int, int) {}

void GameClass::MouseDoubleClick(int, int) {}

void GameClass::UndoSave() {}

void GameClass::UndoLoad() {}

void GameClass::UndoCancel() {}

void GameClass::Restart() {}

void GameClass::UndoClear() {}

void GameClass::SaveStats() {}

void GameClass::ClearStats() {}

void GameClass::SetStackPositions() {}

void GameClass::SetDataAfterRestore() {}

void GameClass::Start()
{
    mStarted = true;
}

int GameClass::GetNumRedealsLeft()
{
    return 0;
}
