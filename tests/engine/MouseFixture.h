#pragma once

#include "EngineFixture.h"
#include "LoggingGame.h"
#include "cards/CardClass.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"

#include <QSet>

// The engine fixture with the logging two-column game dealt, and a clock that
// stands still between waits (animations still finish), so tests can time
// clicks to the tick.
class MouseFixture : public EngineFixture
{
public:
    MouseFixture() : EngineFixture(Undealt())
    {
        mClock.mStepping = false;
        auto game = std::make_unique<LoggingGame>();
        game->Constructor();
        game->mGameNumber = 1;
        mLogging = game.get();
        mGame = mLogging;
        mTable->mCurrentGame = std::move(game);
        mGame->InitialDeal();
        mTable->Draw(true);
    }

    // A press and release at one point, well after the last one.
    void Click(int x, int y)
    {
        mClock.mTicks += 1000;
        mTable->Event_MouseDown(x, y, false);
        mTable->Event_MouseUp(x, y, false);
    }

    // A point inside the visible strip of the card.
    static QPoint On(const CardClass* card) { return {card->mPosX + 3, card->mPosY + 3}; }

    // "" when every card of the deck lies on exactly one table stack, which
    // holds it where it says; otherwise what is wrong.
    QString EveryCardOnceOnTheTable() const
    {
        QSet<const CardClass*> seen;
        for (const auto& stack : mTable->mStacks) {
            for (const CardClass* card = stack->mBottomCard; card; card = card->mNextCard) {
                if (seen.contains(card))
                    return QStringLiteral("a card lies twice");
                if (card->mStack != stack.get())
                    return QStringLiteral("a card names another stack");
                seen.insert(card);
            }
        }
        QSet<const CardClass*> deck;
        for (const auto& card : mTable->mDeck->mDeck)
            deck.insert(card.get());
        if (seen != deck)
            return QStringLiteral("%1 cards on the table, %2 in the deck, %3 of them shared")
                .arg(seen.size())
                .arg(deck.size())
                .arg(QSet<const CardClass*>(seen).intersect(deck).size());
        return QString();
    }

    LoggingGame* mLogging = nullptr;

private:
    static Options Undealt()
    {
        Options options;
        options.dealCards = false;
        return options;
    }
};
