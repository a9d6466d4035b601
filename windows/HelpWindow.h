#pragma once

#include "shell/AppWindow.h"

#include <QPointer>
#include <QSize>
#include <memory>

class QListWidget;
class QPainter;
class QTabWidget;
class QTextEdit;
class WindowMenuItem;

// The help window: three tabs ("How to Play", "Definitions", "Preferences"),
// each with a list of topics on the left and the chosen topic's text on the
// right. The texts are the text items named in the topic tables, shown with
// their bold markup. There is at most one help window, kept in gHelpWindow.
class HelpWindow : public AppWindow
{
    Q_OBJECT

public:
    HelpWindow();
    ~HelpWindow() override;

    // Brings tab `tab` (0 "How to Play", 1 "Definitions", 2 "Preferences") to
    // the front and selects the row of `topic`, compared without regard to case,
    // which shows its text; a topic of no row selects the first row. Any other
    // tab number does nothing.
    void SetSelection(int tab, const QString& topic);

    // Show the text of `topic` (compared without regard to case) in the tab's
    // text area, scrolled to its top; a topic of no row shows an empty text.
    void SetHowToPlayHelpText(const QString& topic);
    void SetDefinitionsHelpText(const QString& topic);
    void SetPreferencesHelpText(const QString& topic);

    // Paints the background of a row of a topic list, the painter's origin at
    // the row's top left: odd rows light grey, even rows white. Returns false:
    // the list draws the row's text over it.
    static bool CellBackgroundPaint(QPainter& g, int row, const QSize& cell);

    std::unique_ptr<WindowMenuItem> mWindowMenuItem;

protected:
    QAction* WindowMenuEntry() const override;
    void Event_Close() override;

private:
    void CreateControls();
    QListWidget* AddTopicList(const QString& name);
    QTextEdit* AddTextArea(const QString& name, const QString& initialText);
    void Event_Open();
    void HelpTabPanel_Change();

    void SetHowToPlayTopicList();
    void SetDefinitionsTopicList();
    void SetPreferencesTopicList();

    void HelpHowListBox_Change();
    void HelpDefinitionsListBox_Change();
    void HelpPreferencesListBox_Change();

    QTabWidget* mHelpTabPanel = nullptr;
    QListWidget* mHelpHowListBox = nullptr;
    QTextEdit* mHelpHowEditField = nullptr;
    QListWidget* mHelpDefinitionsListBox = nullptr;
    QTextEdit* mHelpDefinitionsEditField = nullptr;
    QListWidget* mHelpPreferencesListBox = nullptr;
    QTextEdit* mHelpPreferencesEditField = nullptr;
};

// The open help window, or nullptr.
extern QPointer<HelpWindow> gHelpWindow;
