#pragma once

#include "shell/MainMenuBar.h"

#include <QAction>
#include <QList>
#include <QMenu>

// The entries of open windows in the Window menu: everything after the fixed
// "Game Finder" item, in menu order.
inline QList<QAction*> WindowMenuEntries()
{
    QList<QAction*> entries;
    bool afterFinder = false;
    for (QAction* action : MainMenuBar::Instance().Menu(QStringLiteral("WindowMenu"))->actions()) {
        if (afterFinder)
            entries << action;
        if (action->objectName() == QLatin1String("WindowGameFinder"))
            afterFinder = true;
    }
    return entries;
}
