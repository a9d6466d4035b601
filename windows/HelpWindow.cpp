#include "windows/HelpWindow.h"

#include "platform/TextFormat.h"
#include "shell/EdgeLockLayout.h"
#include "shell/WindowMenuItem.h"
#include "store/PrefKeys.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTabWidget>
#include <QTextEdit>

QPointer<HelpWindow> gHelpWindow;

namespace {
constexpr int kDesignWidth = 500;
constexpr int kDesignHeight = 320;
const QString kTitle = QStringLiteral("Deckhaven Help");
} // namespace

HelpWindow::HelpWindow()
{
    mWindowMenuItem = std::make_unique<WindowMenuItem>(this);
    mWindowMenuItem->setText(kTitle);
    mWindowMenuItem->AppendToMenu();

    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(kTitle);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    SetMinimumContentSize(400, 320);
    SetContentSize(kDesignWidth, kDesignHeight);
    CentreOnScreen();
    CreateControls();
    Event_Open();
}

HelpWindow::~HelpWindow()
{
    if (gHelpWindow == this)
        gHelpWindow = nullptr;
}

void HelpWindow::CreateControls()
{
    auto* layout = new EdgeLockLayout(Content(), QSize(kDesignWidth, kDesignHeight));
    mHelpTabPanel = new QTabWidget(Content());
    mHelpTabPanel->setObjectName(QStringLiteral("HelpTabPanel"));
    layout->Place(mHelpTabPanel, QRect(20, 14, 460, 286), EdgeLockLayout::All);
    AddTab(QStringLiteral("How to Play"), QStringLiteral("HelpHowListBox"),
           QStringLiteral("HelpHowEditField"), QStringLiteral("Please select a help topic."));
    AddTab(QStringLiteral("Definitions"), QStringLiteral("HelpDefinitionsListBox"),
           QStringLiteral("HelpDefinitionsEditField"),
           QStringLiteral("Please select a help topic."));
    AddTab(QStringLiteral("Preferences"), QStringLiteral("HelpPreferencesListBox"),
           QStringLiteral("HelpPreferencesEditField"),
           QStringLiteral("Please select a preference."));
}

void HelpWindow::AddTab(const QString& title, const QString& listName, const QString& fieldName,
                        const QString& initialText)
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* list = new QListWidget(page);
    list->setObjectName(listName);
    list->setFixedWidth(125);
    list->setAlternatingRowColors(true);
    row->addWidget(list);
    auto* text = new QTextEdit(page);
    text->setObjectName(fieldName);
    text->setReadOnly(true);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Globals::SetStyledText(initialText, text->document());
    row->addWidget(text, 1);
    mHelpTabPanel->addTab(page, title);
}

void HelpWindow::Event_Open()
{
    ApplyStoredFrame(PrefKeys::HelpWindowFrame);
}

QAction* HelpWindow::WindowMenuEntry() const
{
    return mWindowMenuItem.get();
}

void HelpWindow::Event_Close()
{
    StoreFrame(PrefKeys::HelpWindowFrame);
    if (gHelpWindow == this)
        gHelpWindow = nullptr;
}
