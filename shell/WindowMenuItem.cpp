/*
 * Keeps the Window-menu entry of one window. Triggering the entry undoes Qt's automatic toggle of
 * the check mark and brings the window forward. The entry is added to or taken from the shared
 * bar's Window menu, which is looked up by its name.
 */
#include "shell/WindowMenuItem.h"

#include "shell/MainMenuBar.h"

#include <QMenu>
#include <QWidget>

void BringWindowToFront(QWidget* window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

WindowMenuItem::WindowMenuItem(QWidget* window) : mWindow(window)
{
    setCheckable(true);
    connect(this, &QAction::triggered, this, [this](bool checked) {
        // The check mark follows the window's activation, not the click.
        setChecked(!checked);
        Event_Action();
    });
}

void WindowMenuItem::AppendToMenu()
{
    if (QMenu* menu = MainMenuBar::Instance().Menu(QStringLiteral("WindowMenu")))
        menu->addAction(this);
}

void WindowMenuItem::RemoveFromMenu()
{
    // Cleared before the bar check, so that even without a bar a later choice brings nothing
    // forward.
    mWindow = nullptr;
    if (!MainMenuBar::Exists())
        return;
    if (QMenu* menu = MainMenuBar::Instance().Menu(QStringLiteral("WindowMenu")))
        menu->removeAction(this);
}

bool WindowMenuItem::Event_Action()
{
    if (mWindow)
        BringWindowToFront(mWindow);
    return false;
}
