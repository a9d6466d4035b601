#pragma once

#include <QAction>
#include <QPointer>

class QWidget;

// Shows the window when it is hidden or minimised and brings it to the front.
void BringWindowToFront(QWidget* window);

// The Window-menu entry of one open play, help or quick start window: its
// caption is the window's title, it is checked while its window is active, and
// choosing it brings the window to the front. The window owns its entry; the
// entry leaves the menu when the window closes (and, at the latest, when the
// entry is destroyed).
class WindowMenuItem : public QAction
{
    Q_OBJECT

public:
    // An entry without a caption for `window`; the caller sets the caption and
    // appends it with AppendToMenu.
    explicit WindowMenuItem(QWidget* window);

    // Appends the entry at the end of the shared bar's Window menu.
    void AppendToMenu();
    // Detaches the entry from its window and takes it out of the Window menu.
    void RemoveFromMenu();

    // Brings the window forward (shows it when hidden or minimised).
    bool Event_Action();

    // The window the entry stands for; nullptr after RemoveFromMenu.
    QPointer<QWidget> mWindow;
};
