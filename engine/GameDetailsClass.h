#pragma once

#include <QString>

// The fixed facts of one game type, looked up by game name: its rules text, its
// number of packs, its default card size and whether auto play is offered.
//
// The stored statistics of the game type join these details together with the
// statistics record.
class GameDetailsClass
{
public:
    virtual ~GameDetailsClass() = default;

    // Fills the details for `name`, compared without regard to case. A name that
    // is none of the six games sets only mName and leaves the rest as it was.
    virtual void SetGameDetails(const QString& name);

    QString mName;
    QString mRules;
    int mNumDecks = 0;
    int mDefaultCardSize = 0;
    bool mUsesAutoplay = false;
};
