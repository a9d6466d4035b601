#pragma once

#include "shell/AppWindow.h"

#include <QPointer>
#include <memory>

class QListWidget;
class QTabWidget;
class QTextEdit;
class WindowMenuItem;

// The help window: three tabs ("How to Play", "Definitions", "Preferences"),
// each with a list of topics and the text of the chosen one.
class HelpWindow : public AppWindow
{
    Q_OBJECT

public:
    HelpWindow();
    ~HelpWindow() override;

    std::unique_ptr<WindowMenuItem> mWindowMenuItem;

protected:
    QAction* WindowMenuEntry() const override;
    void Event_Close() override;

private:
    void CreateControls();
    void Event_Open();
    void AddTab(const QString& title, const QString& listName, const QString& fieldName,
                const QString& initialText);

    QTabWidget* mHelpTabPanel = nullptr;
};

// The open help window, or nullptr.
extern QPointer<HelpWindow> gHelpWindow;
