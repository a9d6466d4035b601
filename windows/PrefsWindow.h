#pragma once

#include "shell/AppWindow.h"

#include <QPointer>

// The preferences window: the game, status bar, table colour and card back
// settings in four groups. It has no frame of its own to remember: it always
// opens centred at its design size.
class PrefsWindow : public AppWindow
{
    Q_OBJECT

public:
    PrefsWindow();
    ~PrefsWindow() override;

protected:
    void Event_Close() override;

private:
    void CreateControls();
};

// The open preferences window, or nullptr.
extern QPointer<PrefsWindow> gPrefsWindow;
