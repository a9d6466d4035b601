#pragma once

#include "shell/AppWindow.h"

#include <memory>

class WindowMenuItem;

// The quick start guide: a picture, a title and six tips for a new user. It
// opens by itself on the first run and from the Help menu; there is at most one.
class QuickStartWindow : public AppWindow
{
    Q_OBJECT

public:
    // The open quick start guide, or a new one.
    static QuickStartWindow* Shared();

    QuickStartWindow();
    ~QuickStartWindow() override;

    // The guide's text: six tips separated by empty lines.
    static QString GuideText();

    std::unique_ptr<WindowMenuItem> mWindowMenuItem;

protected:
    QAction* WindowMenuEntry() const override;

private:
    void CreateControls();
};
