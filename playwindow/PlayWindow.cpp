#include "playwindow/PlayWindow.h"

#include "engine/GameClass.h"
#include "engine/GameFinderInterface.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "platform/CardSize.h"
#include "platform/ResourceItems.h"
#include "platform/SystemServices.h"
#include "playwindow/PaddedEditField.h"
#include "playwindow/PlayGameNumberWindow.h"
#include "playwindow/PlayWindowToolbarClass.h"
#include "playwindow/RulesSidebarTimerClass.h"
#include "playwindow/ToolButton.h"
#include "shell/EdgeLockLayout.h"
#include "shell/MainMenuBar.h"
#include "shell/WindowMenuItem.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefKeys.h"
#include "store/PrefsDatabaseClass.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWindow>
#include <algorithm>

QPointer<PlayWindow> gPlayWindow;

namespace {

constexpr int kDesignWidth = 780;
constexpr int kDesignHeight = 520;
constexpr int kDrawerWidth = 260;
// The table ends this far above the window's bottom edge; the status bar's top
// row lies over its last row.
constexpr int kTableBottomMargin = 30;
constexpr int kMaximumSize = 32000;
// The system version from which a restored window shows its toolbar afresh.
constexpr int kToolbarRedrawVersion = 0x1050;

// Between the parts of the status line: eight spaces.
constexpr QLatin1StringView kStatusSeparator("        ");
constexpr QLatin1StringView kRedealMarker("<REDEAL_TEXT>");

// Every command of the play window begins with this: while the mouse button
// is held (a shortcut typed during a drag) it beeps and does nothing.
template <typename Command> bool Guarded(Command command)
{
    if (SystemServices::Get().MouseDown()) {
        SystemServices::Get().Beep();
        return false;
    }
    command();
    return false;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool ShowRulesSidebarPref()
{
    return gPrefsDatabase &&
           PrefsDatabaseClass::PrefToBoolean(gPrefsDatabase->GetPref(PrefKeys::ShowRulesSidebar));
}

void SetShowRulesSidebarPref(bool show)
{
    if (gPrefsDatabase)
        gPrefsDatabase->SetPref(PrefKeys::ShowRulesSidebar, show);
}

// The items that stay off while cards picked up under click lock wait for
// their second click: nearly the whole menu bar, but not Play Deal Number nor
// Quit.
const std::pair<const char*, const char*> kClickLockDisabled[] = {
    {"GameMenu", "GameNew"},
    {"GameMenu", "GameRestart"},
    {"GameMenu", "GameCloseWindow"},
    {"GameMenu", "ApplePreferences"},
    {"EditMenu", "EditUndo"},
    {"EditMenu", "EditAutoPlay"},
    {"ViewMenu", "ViewStatistics"},
    {"ViewMenu", "ViewSmallCards"},
    {"ViewMenu", "ViewMediumCards"},
    {"ViewMenu", "ViewLargeCards"},
    {"OnlineMenu", "OnlineVisitDeckhaven"},
    {"OnlineMenu", "OnlineCheckforUpdate"},
    {"OnlineMenu", "OnlineGetUpgradeNotices"},
    {"OnlineMenu", "OnlineTellFriends"},
    {"WindowMenu", "WindowMinimize"},
    {"WindowMenu", "WindowBringAlltoFront"},
    {"WindowMenu", "WindowResetAlltoDefaultPositions"},
    {"WindowMenu", "WindowGameFinder"},
    {"HelpMenu", "HelpDeckhavenHelp"},
    {"HelpMenu", "HelpGameRules"},
    {"HelpMenu", "HelpQuickStartGuide"},
    {"HelpMenu", "HelpContactQuorvane"},
    {"HelpMenu", "AppleAboutDeckhaven"},
};

void SetItemEnabled(const char* menu, const char* item, bool enabled)
{
    if (QAction* action =
            MainMenuBar::Instance().Item(QString::fromLatin1(menu), QString::fromLatin1(item)))
        action->setEnabled(enabled);
}

} // namespace

PlayWindow::PlayWindow()
{
    // The entry goes into the Window menu first, without a caption: the first
    // game gives the window and the entry their title.
    mWindowMenuItem = std::make_unique<WindowMenuItem>(this);
    mWindowMenuItem->AppendToMenu();

    setObjectName(QStringLiteral("PlayWindow"));
    setWindowTitle(QStringLiteral("Vellorin"));
    CreateControls();
    SetMinimumContentSize(64, 64);
    Content()->setMaximumSize(kMaximumSize, kMaximumSize);
    SetContentSize(kDesignWidth, kDesignHeight);
    CentreOnScreen();
    AddMenuHandlers();
    Event_Open();
}

PlayWindow::~PlayWindow()
{
    // The timer steps this window's table: it goes first.
    mRulesSidebarTimer.reset();
    if (gPlayWindow == this)
        gPlayWindow = nullptr;
}

void PlayWindow::CreateControls()
{
    QWidget* content = Content();
    auto* layout = new EdgeLockLayout(content, QSize(kDesignWidth, kDesignHeight));
    using L = EdgeLockLayout;

    // The drawer comes first, so that the table, made later, lies in front of
    // it: the table's width alone decides how much of the drawer shows.
    mRulesPaddedEditField = new PaddedEditField(content);
    mRulesPaddedEditField->setObjectName(QStringLiteral("RulesPaddedEditField"));
    mRulesPaddedEditField->setAccessibleName(QStringLiteral("Rules"));
    mRulesPaddedEditField->setFocusPolicy(Qt::NoFocus);
    layout->Place(mRulesPaddedEditField, QRect(520, 0, kDrawerWidth, 490),
                  L::Top | L::Right | L::Bottom);
    RulesPaddedEditField_Open();

    mStatusBarBgCanvas = new QLabel(content);
    mStatusBarBgCanvas->setObjectName(QStringLiteral("StatusBarBgCanvas"));
    mStatusBarBgCanvas->setScaledContents(true);
    mStatusBarBgCanvas->setPixmap(ResourceItems::Pixmap(QStringLiteral("ui_statusbar_long")));
    layout->Place(mStatusBarBgCanvas, QRect(0, 489, kDesignWidth, 31),
                  L::Left | L::Right | L::Bottom);

    mStatusText = new QLabel(mStatusBarBgCanvas);
    mStatusText->setObjectName(QStringLiteral("StatusText"));
    mStatusText->setFont(SmallSystemFont());
    mStatusText->setTextFormat(Qt::PlainText);
    mStatusText->setWordWrap(false);
    mStatusText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = mStatusText->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    mStatusText->setPalette(palette);
    auto* statusLayout = new EdgeLockLayout(mStatusBarBgCanvas, QSize(kDesignWidth, 31));
    statusLayout->Place(mStatusText, QRect(20, 9, 756, 14), L::Left | L::Right | L::Bottom);

    // The table starts narrowed when the drawer was left open.
    mTable = new TableClass(content);
    mTable->setObjectName(QStringLiteral("Table"));
    mTable->setFocusPolicy(Qt::NoFocus);
    mTableRightMargin = ShowRulesSidebarPref() ? mRulesPaddedEditField->width() : 0;
    LayOutTable();
    content->installEventFilter(this);
    mTable->Event_Open();
    // The bar's top row, its dividing line, lies over the table's last row.
    mStatusBarBgCanvas->raise();

    mPlayWindowToolbar = new PlayWindowToolbarClass(this);
    addToolBar(Qt::TopToolBarArea, mPlayWindowToolbar);
    connect(mPlayWindowToolbar, &PlayWindowToolbarClass::Action, this,
            [this](ToolButton* item) { PlayWindowToolbar_Action(item); });
    PlayWindowToolbar_Open();
}

void PlayWindow::Event_Open()
{
    ApplyStoredFrame(PrefKeys::PlayWindowFrame);
    mMinimized = false;
    mRulesSidebarTimer = std::make_unique<RulesSidebarTimerClass>(this);
}

QMenu* PlayWindow::createPopupMenu()
{
    // The toolbar cannot be hidden by the user.
    return nullptr;
}

void PlayWindow::showEvent(QShowEvent* event)
{
    AppWindow::showEvent(event);
    // The native window exists from the first show on. Installing the filter
    // again on a later show only keeps it in front.
    windowHandle()->installEventFilter(this);
}

bool PlayWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Content() && event->type() == QEvent::Resize)
        LayOutTable();
    // A close request is refused before Qt's own handling sees it: while the
    // window's close question shows, Qt takes a second request for the close
    // under way, reports it done and destroys the native window, which may
    // end the program through the automatic quit.
    if (watched == windowHandle() && event->type() == QEvent::Close && RefuseWhileDialogShows()) {
        event->ignore();
        return true;
    }
    return AppWindow::eventFilter(watched, event);
}

int PlayWindow::WindowWidth() const
{
    return ContentSize().width();
}

int PlayWindow::TableWidth() const
{
    return mTable->width();
}

void PlayWindow::SetTableWidth(int width)
{
    mTableRightMargin = WindowWidth() - width;
    LayOutTable();
}

void PlayWindow::LayOutTable()
{
    const QSize size = ContentSize();
    mTable->setGeometry(0, 0, std::max(0, size.width() - mTableRightMargin),
                        std::max(0, size.height() - kTableBottomMargin));
}

GameClass* PlayWindow::CurrentGame() const
{
    return mTable ? mTable->mCurrentGame.get() : nullptr;
}

bool PlayWindow::GameInProgress() const
{
    const GameClass* game = CurrentGame();
    return game && game->mStarted && !game->mWon;
}

// ---- Title and Window menu

void PlayWindow::SetTitle(const QString& title)
{
    setWindowTitle(title);
    if (mWindowMenuItem)
        mWindowMenuItem->setText(title);
}

QAction* PlayWindow::WindowMenuEntry() const
{
    return mWindowMenuItem.get();
}

// ---- Status line

// A part changed repaints the line; an unchanged one costs nothing.
void PlayWindow::SetStatusPart(QString& part, const QString& text)
{
    if (part == text)
        return;
    part = text;
    ResetStatusText();
}

void PlayWindow::SetMovesText(const QString& text)
{
    SetStatusPart(mMovesText, QStringLiteral("Moves: ") + text);
}

void PlayWindow::SetScoreText(const QString& text)
{
    SetStatusPart(mScoreText, QStringLiteral("Score: ") + text);
}

void PlayWindow::SetTimerText(const QString& text)
{
    SetStatusPart(mTimerText, QStringLiteral("Time: ") + text);
}

void PlayWindow::SetStockText(const QString& text)
{
    SetStatusPart(mStockText, QStringLiteral("Stock: ") + text);
}

void PlayWindow::ClearStockText()
{
    if (mStockText.isEmpty())
        return;
    mStockText.clear();
    ResetStatusText();
}

void PlayWindow::SetStackText(const QString& text)
{
    // Compared as sent: a text with the marker never equals the filled-in part,
    // so the number is fetched afresh every time.
    if (text == mStackText)
        return;
    QString part = text;
    const qsizetype marker = part.indexOf(kRedealMarker);
    if (marker >= 0) {
        if (GameClass* game = CurrentGame())
            part.replace(marker, kRedealMarker.size(), QString::number(game->GetNumRedealsLeft()));
    }
    mStackText = part;
    ResetStatusText();
}

void PlayWindow::ResetStatusText()
{
    QString line;
    if (!gPrefs || gPrefs->GetShowMoves())
        line += mMovesText + kStatusSeparator;
    if (!gPrefs || gPrefs->GetShowScore())
        line += mScoreText + kStatusSeparator;
    if (!gPrefs || gPrefs->GetShowTimer())
        line += mTimerText + kStatusSeparator;
    if (!mStockText.isEmpty())
        line += mStockText + kStatusSeparator;
    line += mStackText;
    if (line == mStatusString)
        return;
    mStatusText->setText(line);
    mStatusText->repaint();
    mStatusString = line;
}

// ---- Rules drawer

void PlayWindow::RulesPaddedEditField_Open()
{
    mRulesPaddedEditField->setVisible(ShowRulesSidebarPref());
    mRulesPaddedEditField->SetBackgroundColor(0xD2D2D2);
    mRulesPaddedEditField->SetPadding(15, 7, 12, 0);
    mRulesPaddedEditField->SetBorderLeftColor(0x666666);
}

void PlayWindow::SetRulesText(const QString& text)
{
    mRulesPaddedEditField->SetStyledText(text);
}

void PlayWindow::ToggleRulesDrawer()
{
    // isHidden, not isVisible: the drawer of a window not shown yet counts as
    // showing when it was made visible.
    if (mRulesPaddedEditField->isHidden())
        ShowRulesDrawer();
    else
        HideRulesDrawer();
}

void PlayWindow::ShowRulesDrawer()
{
    mRulesPaddedEditField->show();
    SetShowRulesSidebarPref(true);
    // The toggle shows where the drawer is heading, however the slide began.
    if (ToolButton* toggle = mPlayWindowToolbar->RulesSidebarToolItem)
        toggle->SetPushed(true);
    if (mRulesSidebarTimer)
        mRulesSidebarTimer->Start();
}

void PlayWindow::HideRulesDrawer()
{
    SetShowRulesSidebarPref(false);
    if (ToolButton* toggle = mPlayWindowToolbar->RulesSidebarToolItem)
        toggle->SetPushed(false);
    // An opening slide that has not moved the table yet has nothing to take
    // back, and the timer, finding the drawer wholly covered, would open it
    // against the toggle: the drawer is shut at once.
    if (TableWidth() == WindowWidth()) {
        if (mRulesSidebarTimer)
            mRulesSidebarTimer->stop();
        mRulesPaddedEditField->hide();
        return;
    }
    if (mRulesSidebarTimer)
        mRulesSidebarTimer->Start();
}

// ---- Toolbar

void PlayWindow::PlayWindowToolbar_Open()
{
    if (ShowRulesSidebarPref() && mPlayWindowToolbar->RulesSidebarToolItem)
        mPlayWindowToolbar->RulesSidebarToolItem->SetPushed(true);
}

void PlayWindow::PlayWindowToolbar_Action(ToolButton* item)
{
    const QString name = item->Name();
    const auto is = [&name](const char* itemName) {
        return SameName(name, QLatin1String(itemName));
    };
    if (is("GameFinderToolItem")) {
        if (gShell)
            gShell->ShowGameFinderWindow(-1);
    } else if (is("NewGameToolItem")) {
        if (GameClass* game = CurrentGame())
            TableNewGame(game->mName, 0);
    } else if (is("CardsSmallToolItem")) {
        mTable->ChangeCardSize(CardSize::Small);
    } else if (is("CardsMediumToolItem")) {
        mTable->ChangeCardSize(CardSize::Medium);
    } else if (is("CardsLargeToolItem")) {
        mTable->ChangeCardSize(CardSize::Large);
    } else if (is("UndoToolItem")) {
        mTable->GameUndo();
    } else if (is("AutoPlayToolItem")) {
        // No help tag floats over the cards while they fly to the foundations.
        const QPointer<ToolButton> button = item;
        const QString helpTag = item->HelpTag();
        item->SetHelpTag(QString());
        mTable->GameAutoPlay();
        if (button)
            button->SetHelpTag(helpTag);
    } else if (is("RulesSidebarToolItem")) {
        ToggleRulesDrawer();
    }
}

ToolButton* PlayWindow::GetToolbarButton(const QString& name) const
{
    for (ToolButton* item : mPlayWindowToolbar->Items()) {
        if (SameName(item->Name(), name))
            return item;
    }
    return nullptr;
}

void PlayWindow::EnableUndoButton()
{
    if (ToolButton* undo = GetToolbarButton(QStringLiteral("UndoToolItem")))
        undo->setEnabled(true);
}

void PlayWindow::DisableUndoButton()
{
    if (ToolButton* undo = GetToolbarButton(QStringLiteral("UndoToolItem")))
        undo->setEnabled(false);
}

void PlayWindow::SetAutoPlayButtonEnabled(bool enabled)
{
    if (ToolButton* autoPlay = GetToolbarButton(QStringLiteral("AutoPlayToolItem")))
        autoPlay->setEnabled(enabled);
}

void PlayWindow::RemoveToolbarItem(const QString& name)
{
    for (ToolButton* item : mPlayWindowToolbar->Items()) {
        if (SameName(item->Name(), name))
            mPlayWindowToolbar->RemoveItem(item);
    }
}

// ---- What the commands ask of the table

void PlayWindow::TableNewGame(const QString& name, int deal)
{
    mTable->NewGame(name, deal);
}

bool PlayWindow::TableCheckForClickLockCycle() const
{
    return mTable->CheckForClickLockCycle();
}

// ---- Menu commands

void PlayWindow::AddMenuHandlers()
{
    const std::pair<const char*, bool (PlayWindow::*)()> handlers[] = {
        {"WindowMinimize", &PlayWindow::_WindowMinimize_Action},
        {"EditUndo", &PlayWindow::_EditUndo_Action},
        {"GameNew", &PlayWindow::_GameNew_Action},
        {"GameRestart", &PlayWindow::_GameRestart_Action},
        {"HelpGameRules", &PlayWindow::_HelpGameRules_Action},
        {"ViewStatistics", &PlayWindow::_ViewStatistics_Action},
        {"ViewSmallCards", &PlayWindow::_ViewSmallCards_Action},
        {"ViewMediumCards", &PlayWindow::_ViewMediumCards_Action},
        {"ViewLargeCards", &PlayWindow::_ViewLargeCards_Action},
        {"GameCloseWindow", &PlayWindow::_GameCloseWindow_Action},
        {"EditAutoPlay", &PlayWindow::_EditAutoPlay_Action},
        {"GamePlayGameNumber", &PlayWindow::_GamePlayGameNumber_Action},
    };
    for (const auto& [name, handler] : handlers)
        AddMenuHandler(QString::fromLatin1(name), [this, handler] { return (this->*handler)(); });
}

bool PlayWindow::_WindowMinimize_Action()
{
    return Guarded([this] {
        showMinimized();
        mMinimized = true;
        if (mWindowMenuItem)
            mWindowMenuItem->setChecked(false);
        if (GameClass* game = CurrentGame())
            game->mTimer->Pause();
    });
}

bool PlayWindow::_EditUndo_Action()
{
    return Guarded([this] { mTable->GameUndo(); });
}

bool PlayWindow::_GameNew_Action()
{
    return Guarded([this] {
        if (GameClass* game = CurrentGame())
            TableNewGame(game->mName, 0);
    });
}

bool PlayWindow::_GameRestart_Action()
{
    return Guarded([this] { mTable->GameRestart(); });
}

bool PlayWindow::_HelpGameRules_Action()
{
    return Guarded([this] { ToggleRulesDrawer(); });
}

bool PlayWindow::_ViewStatistics_Action()
{
    return Guarded([this] {
        GameClass* game = CurrentGame();
        if (!game || !gShell)
            return;
        const QString name = game->mName;
        gShell->ShowGameFinderWindow(1);
        if (GameFinderInterface* finder = OpenGameFinderWindow())
            finder->SelectGame(name);
    });
}

bool PlayWindow::_ViewSmallCards_Action()
{
    return Guarded([this] { mTable->ChangeCardSize(CardSize::Small); });
}

bool PlayWindow::_ViewMediumCards_Action()
{
    return Guarded([this] { mTable->ChangeCardSize(CardSize::Medium); });
}

bool PlayWindow::_ViewLargeCards_Action()
{
    return Guarded([this] { mTable->ChangeCardSize(CardSize::Large); });
}

bool PlayWindow::_GameCloseWindow_Action()
{
    // Asked first: during the window's own close question Qt takes close()
    // for the close under way and returns without a word.
    return Guarded([this] {
        if (!RefuseWhileDialogShows())
            AppWindow::_GameCloseWindow_Action();
    });
}

bool PlayWindow::_EditAutoPlay_Action()
{
    return Guarded([this] { mTable->GameAutoPlay(); });
}

bool PlayWindow::_GamePlayGameNumber_Action()
{
    return Guarded([this] { PlayGameNumberWindow::Shared(this)->ShowWithin(); });
}

void PlayWindow::Event_EnableMenuItems()
{
    if (mMinimized)
        return;
    const GameClass* game = CurrentGame();
    SetItemEnabled("EditMenu", "EditUndo", game && !game->mUndo.empty());
    SetItemEnabled("EditMenu", "EditAutoPlay",
                   game && !game->mWon && game->mGameDetails && game->mGameDetails->mUsesAutoplay);
    SetItemEnabled("GameMenu", "GameRestart", !(game && game->mWon));
    SetItemEnabled("WindowMenu", "WindowMinimize", true);
    SetItemEnabled("HelpMenu", "HelpGameRules", true);
    if (!TableCheckForClickLockCycle())
        return;
    for (const auto& [menu, item] : kClickLockDisabled)
        SetItemEnabled(menu, item, false);
}

// ---- Minimise, restore, close

void PlayWindow::Event_Minimize()
{
    AppWindow::Event_Minimize();
    GameClass* game = CurrentGame();
    if (game && game->mStarted)
        game->mTimer->Pause();
}

void PlayWindow::Event_Restore()
{
    AppWindow::Event_Restore();
    // A won game's clock stays stopped, and one not started yet has not begun.
    if (GameInProgress())
        CurrentGame()->mTimer->Resume();
    const std::optional<int> version = SystemServices::Get().SystemVersion();
    if (version && *version >= kToolbarRedrawVersion) {
        mPlayWindowToolbar->setVisible(!mPlayWindowToolbar->isVisible());
        mPlayWindowToolbar->setVisible(!mPlayWindowToolbar->isVisible());
    }
}

bool PlayWindow::RefuseWhileDialogShows()
{
    if (!mModalDialogIsShowing)
        return false;
    BringToFront();
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
    SystemServices::Get().Beep();
    return true;
}

bool PlayWindow::Event_CancelClose(bool)
{
    if (RefuseWhileDialogShows())
        return true;
    // Quitting and closing settle the game alike.
    if (!GameInProgress())
        return false;
    if (!mTable->SettleGameInProgress(mNobodyToAsk ? TableClass::Leaving::WithNobodyToAsk
                                                   : TableClass::Leaving::WithTheWindow))
        return true;
    // After the game: when the store fails, the game's own message is the
    // first to say so, and the question does not wait for this write.
    if (gPrefsDatabase)
        gPrefsDatabase->SetCardSize(CurrentGame()->mName, mTable->mCardSize);
    return false;
}

void PlayWindow::Event_Close()
{
    StoreFrame(PrefKeys::PlayWindowFrame);
    if (mWindowMenuItem) {
        mWindowMenuItem->RemoveFromMenu();
        mWindowMenuItem.reset();
    }
    mRulesSidebarTimer.reset();
    // The cards and stacks link each other; the links go before the table,
    // which goes with the window.
    mTable->InitializeStacks();
    if (gTable == mTable)
        gTable = nullptr;
    if (gPlayWindow == this)
        gPlayWindow = nullptr;
}
