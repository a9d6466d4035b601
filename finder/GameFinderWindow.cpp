#include "finder/GameFinderWindow.h"

#include "engine/GameClass.h"
#include "engine/GameDetailsClass.h"
#include "engine/GameTypes.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "platform/ResourceItems.h"
#include "platform/TextFormat.h"
#include "shell/EdgeLockLayout.h"
#include "shell/MainMenuBar.h"
#include "store/PrefKeys.h"
#include "store/PrefsDatabaseClass.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<GameFinderWindow> gGameFinderWindow;

namespace {

constexpr int kDesignWidth = 450;
constexpr int kDesignHeight = 400;

QTextEdit* MakeTextArea(QWidget* parent)
{
    auto* area = new QTextEdit(parent);
    area->setReadOnly(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    area->setPalette(palette);
    return area;
}

QToolButton* MakeHelpButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("?"));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setFixedSize(22, 23);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

GameFinderWindow::GameFinderWindow()
{
    setObjectName(QStringLiteral("GameFinderWindow"));
    setWindowTitle(QStringLiteral("Deckhaven Game Finder"));
    SetMinimumContentSize(kDesignWidth, kDesignHeight);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    SetContentSize(kDesignWidth, kDesignHeight);
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

void GameFinderWindow::CreateControls()
{
    QWidget* content = Content();
    auto* layout = new EdgeLockLayout(content, QSize(kDesignWidth, kDesignHeight));
    using L = EdgeLockLayout;

    mGameFinderTabPanel = new QTabWidget(content);
    mGameFinderTabPanel->setObjectName(QStringLiteral("GameFinderTabPanel"));
    mGameFinderTabPanel->setFont(SmallSystemFont());
    layout->Place(mGameFinderTabPanel, QRect(20, 88, 410, 263), L::All);

    // Rules.
    auto* rulesPage = new QWidget;
    auto* rulesLayout = new QVBoxLayout(rulesPage);
    mRulesEditField = MakeTextArea(rulesPage);
    mRulesEditField->setObjectName(QStringLiteral("RulesEditField"));
    rulesLayout->addWidget(mRulesEditField);
    auto* rulesButtons = new QHBoxLayout;
    QToolButton* rulesHelp = MakeHelpButton(rulesPage);
    rulesHelp->setObjectName(QStringLiteral("RulesHelpButton"));
    rulesButtons->addWidget(rulesHelp);
    rulesButtons->addStretch();
    rulesLayout->addLayout(rulesButtons);
    mGameFinderTabPanel->addTab(rulesPage, QStringLiteral("Rules"));

    // Statistics.
    auto* statisticsPage = new QWidget;
    auto* statisticsLayout = new QVBoxLayout(statisticsPage);
    mStatisticsListBox = new QListWidget(statisticsPage);
    mStatisticsListBox->setObjectName(QStringLiteral("StatisticsListBox"));
    statisticsLayout->addWidget(mStatisticsListBox);
    auto* statisticsButtons = new QHBoxLayout;
    QToolButton* statisticsHelp = MakeHelpButton(statisticsPage);
    statisticsHelp->setObjectName(QStringLiteral("StatisticsHelpButton"));
    statisticsButtons->addWidget(statisticsHelp);
    statisticsButtons->addStretch();
    mStatisticsResetButton = new QPushButton(QStringLiteral("Reset..."), statisticsPage);
    mStatisticsResetButton->setObjectName(QStringLiteral("StatisticsResetButton"));
    statisticsButtons->addWidget(mStatisticsResetButton);
    statisticsLayout->addLayout(statisticsButtons);
    mGameFinderTabPanel->addTab(statisticsPage, QStringLiteral("Statistics"));

    // Winnable Deals.
    auto* winnablePage = new QWidget;
    auto* winnableLayout = new QVBoxLayout(winnablePage);
    mWinnableDealsEditField = MakeTextArea(winnablePage);
    mWinnableDealsEditField->setObjectName(QStringLiteral("WinnableDealsEditField"));
    winnableLayout->addWidget(mWinnableDealsEditField);
    auto* winnableButtons = new QHBoxLayout;
    QToolButton* winnableHelp = MakeHelpButton(winnablePage);
    winnableHelp->setObjectName(QStringLiteral("WinnableDealsHelpButton"));
    winnableButtons->addWidget(winnableHelp);
    winnableButtons->addStretch();
    mSyncButton = new QPushButton(QStringLiteral("Sync All"), winnablePage);
    mSyncButton->setObjectName(QStringLiteral("SyncButton"));
    winnableButtons->addWidget(mSyncButton);
    mPlayWinnableButton = new QPushButton(QStringLiteral("Play Winnable"), winnablePage);
    mPlayWinnableButton->setObjectName(QStringLiteral("PlayWinnableButton"));
    mPlayWinnableButton->setEnabled(false);
    winnableButtons->addWidget(mPlayWinnableButton);
    winnableLayout->addLayout(winnableButtons);
    mGameFinderTabPanel->addTab(winnablePage, QStringLiteral("Winnable Deals"));

    for (QToolButton* help : {rulesHelp, statisticsHelp, winnableHelp})
        connect(help, &QToolButton::clicked, this, [this] { HelpButton_Action(); });

    // The header: the game picture and the name of the game shown.
    auto* groupBox = new QGroupBox(content);
    groupBox->setObjectName(QStringLiteral("GroupBox1"));
    layout->Place(groupBox, QRect(20, 14, 410, 65), L::Left | L::Top | L::Right);
    mCanvas1 = new QLabel(groupBox);
    mCanvas1->setObjectName(QStringLiteral("Canvas1"));
    mCanvas1->setGeometry(33 - 20, 16 - 14, 60, 60);
    if (const QImage* icon = ResourceItems::Picture(QStringLiteral("icon60shadow")))
        mCanvas1->setPixmap(QPixmap::fromImage(*icon));
    mGameNameStaticText = new QLabel(QStringLiteral("Game Name"), groupBox);
    mGameNameStaticText->setObjectName(QStringLiteral("GameNameStaticText"));
    QFont nameFont = mGameNameStaticText->font();
    nameFont.setPixelSize(18);
    nameFont.setBold(true);
    mGameNameStaticText->setFont(nameFont);
    mGameNameStaticText->setGeometry(103 - 20, 36 - 14 - 6, 300, 30);

    auto* gameLabel = new QLabel(QStringLiteral("Game:"), content);
    gameLabel->setObjectName(QStringLiteral("GameLabelStaticText"));
    gameLabel->setFont(SmallSystemFont());
    layout->Place(gameLabel, QRect(20, 363, 40, 22), L::Left | L::Bottom);

    mGamesListPopupMenu = new QComboBox(content);
    mGamesListPopupMenu->setObjectName(QStringLiteral("GamesListPopupMenu"));
    mGamesListPopupMenu->setFont(SmallSystemFont());
    layout->Place(mGamesListPopupMenu, QRect(59, 362, 140, 24), L::Left | L::Bottom);

    mPlayButton = new QPushButton(QStringLiteral("Play"), content);
    mPlayButton->setObjectName(QStringLiteral("PlayButton"));
    mPlayButton->setDefault(true);
    mPlayButton->setAutoDefault(true);
    layout->Place(mPlayButton, QRect(350, 360, 80, 26), L::Right | L::Bottom);
    connect(mPlayButton, &QPushButton::clicked, this, [this] { PlayButton_Action(); });

    GamesListPopupMenu_Open();
    connect(mGamesListPopupMenu, &QComboBox::activated, this,
            [this](int row) { SetGameInfo(mGamesListPopupMenu->itemText(row)); });
}

void GameFinderWindow::GamesListPopupMenu_Open()
{
    mGamesListPopupMenu->addItems(GameTypes::Names());
    QString name;
    if (gTable && gTable->mCurrentGame)
        name = gTable->mCurrentGame->mName;
    else if (gPrefsDatabase) {
        const QVariant stored = gPrefsDatabase->GetPref(PrefKeys::CurrentGame);
        if (!stored.isNull())
            name = PrefsDatabaseClass::PrefToText(stored);
    }
    if (name.isEmpty())
        name = QStringLiteral("Klondike Deal 1");
    for (int row = 0; row < mGamesListPopupMenu->count(); ++row) {
        if (mGamesListPopupMenu->itemText(row).compare(name, Qt::CaseInsensitive) == 0) {
            mGamesListPopupMenu->setCurrentIndex(row);
            break;
        }
    }
    SetGameInfo(name);
}

void GameFinderWindow::SetGameInfo(const QString& name)
{
    mSelectedGame = name;
    GameDetailsClass details;
    details.SetGameDetails(name);
    mGameNameStaticText->setText(name);
    Globals::SetStyledText(details.mRules, mRulesEditField->document());
    mRulesEditField->moveCursor(QTextCursor::Start);
}

void GameFinderWindow::SelectGame(const QString& name)
{
    if (!name.isEmpty())
        SetGameInfo(name);
}

void GameFinderWindow::PlayButton_Action()
{
    if (gShell)
        gShell->ShowPlayWindow();
    // Starting the game itself belongs to the table's new-game road.
}

void GameFinderWindow::HelpButton_Action()
{
    if (gShell)
        gShell->ShowHelpWindow();
}

void GameFinderWindow::Event_Open()
{
    mWindowMenuItem = MainMenuBar::Instance().Item(QStringLiteral("WindowMenu"),
                                                   QStringLiteral("WindowGameFinder"));
    ApplyStoredFrame(PrefKeys::GameFinderWindowFrame);
    if (gPrefsDatabase) {
        const QVariant tab = gPrefsDatabase->GetPref(PrefKeys::GameFinderWindowTabIndex);
        if (!tab.isNull())
            SetTab(PrefsDatabaseClass::PrefToInteger(tab));
    }
}

void GameFinderWindow::SetTab(int tab)
{
    if (tab >= 0 && tab < mGameFinderTabPanel->count())
        mGameFinderTabPanel->setCurrentIndex(tab);
}

int GameFinderWindow::CurrentTab() const
{
    return mGameFinderTabPanel->currentIndex();
}

void GameFinderWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("WindowMinimize"), [this] { return _WindowMinimize_Action(); });
    AddMenuHandler(QStringLiteral("ViewStatistics"), [this] { return _ViewStatistics_Action(); });
    AddMenuHandler(QStringLiteral("HelpGameRules"), [this] { return _HelpGameRules_Action(); });
}

bool GameFinderWindow::_WindowMinimize_Action()
{
    // The minimise event sets mMinimized and unchecks the Window-menu item.
    showMinimized();
    return false;
}

bool GameFinderWindow::_ViewStatistics_Action()
{
    SetTab(1);
    return false;
}

bool GameFinderWindow::_HelpGameRules_Action()
{
    SetTab(0);
    return false;
}

void GameFinderWindow::Event_EnableMenuItems()
{
    if (mMinimized)
        return;
    MainMenuBar& bar = MainMenuBar::Instance();
    if (QAction* statistics =
            bar.Item(QStringLiteral("ViewMenu"), QStringLiteral("ViewStatistics")))
        statistics->setEnabled(CurrentTab() != 1);
    if (QAction* rules = bar.Item(QStringLiteral("HelpMenu"), QStringLiteral("HelpGameRules")))
        rules->setEnabled(CurrentTab() != 0);
    if (QAction* minimize =
            bar.Item(QStringLiteral("WindowMenu"), QStringLiteral("WindowMinimize")))
        minimize->setEnabled(true);
}

void GameFinderWindow::Event_Close()
{
    StoreFrame(PrefKeys::GameFinderWindowFrame);
    if (gPrefsDatabase)
        gPrefsDatabase->SetPref(PrefKeys::GameFinderWindowTabIndex, CurrentTab());
    if (gGameFinderWindow == this)
        gGameFinderWindow = nullptr;
}
