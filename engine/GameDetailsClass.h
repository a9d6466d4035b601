#pragma once

#include "store/StatClass.h"

#include <QString>

// The fixed facts of one game type, looked up by game name: its rules text, its
// number of packs, its default card size and whether auto play is offered,
// together with the statistics the store holds for it at the time of filling.
class GameDetailsClass
{
public:
    virtual ~GameDetailsClass() = default;

    // Fills the details for `name`, compared without regard to case, and reads
    // the game's statistics from the store (all 0 without one). A name that is
    // none of the six games sets only mName and mStats and leaves the rest as
    // it was.
    virtual void SetGameDetails(const QString& name);

    QString mName;
    QString mRules;
    int mNumDecks = 0;
    StatClass mStats;
    int mDefaultCardSize = 0;
    bool mUsesAutoplay = false;
};
