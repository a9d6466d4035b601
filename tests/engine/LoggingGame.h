#pragma once

#include "TwoStackGame.h"

#include <QString>
#include <QStringList>
#include <functional>

// The two-column game, logging every hook the table calls: "Start",
// "Down x,y", "Up x,y", "Double x,y" and "AutoPlay", in order. A test can hang
// its own step on the press hook.
class LoggingGame : public TwoStackGame
{
public:
    void Start() override
    {
        mLog << QStringLiteral("Start");
        TwoStackGame::Start();
    }
    void MouseDown(int x, int y) override
    {
        mLog << QStringLiteral("Down %1,%2").arg(x).arg(y);
        TwoStackGame::MouseDown(x, y);
        if (mOnMouseDown)
            mOnMouseDown();
    }
    void MouseUp(int x, int y) override
    {
        mLog << QStringLiteral("Up %1,%2").arg(x).arg(y);
        TwoStackGame::MouseUp(x, y);
    }
    void MouseDoubleClick(int x, int y) override
    {
        mLog << QStringLiteral("Double %1,%2").arg(x).arg(y);
    }
    void AutoPlay() override
    {
        mLog << QStringLiteral("AutoPlay");
        TwoStackGame::AutoPlay();
    }

    QStringList mLog;
    std::function<void()> mOnMouseDown;
};
