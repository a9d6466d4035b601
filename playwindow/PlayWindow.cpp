#include "playwindow/PlayWindow.h"

#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "platform/ResourceItems.h"
#include "platform/TextFormat.h"
#include "shell/EdgeLockLayout.h"
#include "shell/MainMenuBar.h"
#include "shell/WindowMenuItem.h"
#include "store/PrefKeys.h"

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QTextEdit>

QPointer<PlayWindow> gPlayWindow;

namespace {
constexpr int kDesignWidth = 780;
constexpr int kDesignHeight = 520;
} // namespace

PlayWindow::PlayWindow()
{
    // The entry goes into the Window menu first, without a caption: the first
    // game gives the window and the entry their title.
    mWindowMenuItem = std::make_unique<WindowMenuItem>(this);
    mWindowMenuItem->AppendToMenu();

    setObjectName(QStringLiteral("PlayWindow"));
    setWindowTitle(QStringLiteral("Vellorin"));
    SetMinimumContentSize(64, 64);
    SetContentSize(kDesignWidth, kDesignHeight);
    CentreOnScreen();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

PlayWindow::~PlayWindow()
{
    if (gPlayWindow == this)
        gPlayWindow = nullptr;
}

void PlayWindow::CreateControls()
{
    QWidget* content = Content();
    auto* layout = new EdgeLockLayout(content, QSize(kDesignWidth, kDesignHeight));
    using L = EdgeLockLayout;

    // The rules drawer's panel at the right edge; it slides in with the drawer.
    mRulesPaddedEditField = new QTextEdit(content);
    mRulesPaddedEditField->setObjectName(QStringLiteral("RulesPaddedEditField"));
    mRulesPaddedEditField->setReadOnly(true);
    mRulesPaddedEditField->setFocusPolicy(Qt::NoFocus);
    layout->Place(mRulesPaddedEditField, QRect(520, 0, 260, 490), L::Top | L::Right | L::Bottom);
    mRulesPaddedEditField->hide();

    mStatusBarBgCanvas = new QLabel(content);
    mStatusBarBgCanvas->setObjectName(QStringLiteral("StatusBarBgCanvas"));
    mStatusBarBgCanvas->setScaledContents(true);
    if (const QImage* backdrop = ResourceItems::Picture(QStringLiteral("ui_statusbar_long")))
        mStatusBarBgCanvas->setPixmap(QPixmap::fromImage(*backdrop));
    layout->Place(mStatusBarBgCanvas, QRect(0, 489, 780, 31), L::Left | L::Right | L::Bottom);

    mStatusText = new QLabel(mStatusBarBgCanvas);
    mStatusText->setObjectName(QStringLiteral("StatusText"));
    mStatusText->setFont(SmallSystemFont());
    auto* statusLayout = new EdgeLockLayout(mStatusBarBgCanvas, QSize(780, 31));
    statusLayout->Place(mStatusText, QRect(20, 7, 756, 18), L::Left | L::Right);

    // The table fills the width while the drawer is closed.
    mTable = new TableClass(content);
    mTable->setObjectName(QStringLiteral("Table"));
    layout->Place(mTable, QRect(0, 0, 780, 490), L::All);
    mStatusBarBgCanvas->raise();
    mTable->Event_Open();
}

void PlayWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("WindowMinimize"), [this] { return _WindowMinimize_Action(); });
    AddMenuHandler(QStringLiteral("ViewStatistics"), [this] { return _ViewStatistics_Action(); });
}

bool PlayWindow::_WindowMinimize_Action()
{
    // The minimise event sets mMinimized and unchecks the Window-menu entry.
    showMinimized();
    return false;
}

bool PlayWindow::_ViewStatistics_Action()
{
    if (gShell)
        gShell->ShowGameFinderWindow(1);
    return false;
}

void PlayWindow::Event_EnableMenuItems()
{
    if (mMinimized)
        return;
    if (QAction* minimize = MainMenuBar::Instance().Item(QStringLiteral("WindowMenu"),
                                                         QStringLiteral("WindowMinimize")))
        minimize->setEnabled(true);
}

void PlayWindow::Event_Open()
{
    ApplyStoredFrame(PrefKeys::PlayWindowFrame);
    mMinimized = false;
}

void PlayWindow::SetTitle(const QString& text)
{
    setWindowTitle(text);
    if (mWindowMenuItem)
        mWindowMenuItem->setText(text);
}

void PlayWindow::SetMovesText(const QString& text)
{
    mMovesText = text;
    ResetStatusText();
}

void PlayWindow::SetScoreText(const QString& text)
{
    mScoreText = text;
    ResetStatusText();
}

void PlayWindow::SetTimerText(const QString& text)
{
    mTimerText = text;
    ResetStatusText();
}

void PlayWindow::SetStockText(const QString& text)
{
    mStockText = text;
    ResetStatusText();
}

void PlayWindow::ClearStockText()
{
    mStockText.clear();
}

void PlayWindow::SetStackText(const QString& text)
{
    mStackText = text;
    ResetStatusText();
}

void PlayWindow::SetRulesText(const QString& text)
{
    Globals::SetStyledText(text, mRulesPaddedEditField->document());
}

void PlayWindow::ResetStatusText()
{
    QStringList parts;
    if (!mMovesText.isEmpty())
        parts << QStringLiteral("Moves: ") + mMovesText;
    if (!mScoreText.isEmpty())
        parts << QStringLiteral("Score: ") + mScoreText;
    if (!mTimerText.isEmpty())
        parts << QStringLiteral("Time: ") + mTimerText;
    if (!mStockText.isEmpty())
        parts << QStringLiteral("Stock: ") + mStockText;
    if (!mStackText.isEmpty())
        parts << mStackText;
    mStatusString = parts.join(QStringLiteral("    "));
    mStatusText->setText(mStatusString);
}

QAction* PlayWindow::WindowMenuEntry() const
{
    return mWindowMenuItem.get();
}

void PlayWindow::Event_Close()
{
    StoreFrame(PrefKeys::PlayWindowFrame);
    if (gTable)
        gTable->InitializeStacks();
    gTable = nullptr;
    if (gPlayWindow == this)
        gPlayWindow = nullptr;
}
