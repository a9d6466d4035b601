/*
 * Shows one game type at a time: a header with its name, three tabs (rules, statistics, winnable
 * deals) and a pop-up of game names with a Play button. SetGameInfo is the hub: it records
 * mSelectedGame and refills the rules text, the statistics list and the winnable-deal text, and
 * the pop-up, SelectGame and the window's opening all reach it. The actions (Play, Play Winnable,
 * Reset, Sync) read mSelectedGame, not the pop-up's row. Figures come from gPrefsDatabase and
 * games start through gShell and gTable, each checked for null before use. Event_Open restores the
 * frame and the selected tab, and Event_Close stores both again.
 */
#include "finder/GameFinderWindow.h"

#include "engine/GameClass.h"
#include "engine/GameDetailsClass.h"
#include "engine/GameTypes.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "finder/StatisticsListBox.h"
#include "finder/SyncWindow.h"
#include "platform/MessageDialog.h"
#include "platform/Random.h"
#include "platform/ResourceItems.h"
#include "platform/TextFormat.h"
#include "shell/EdgeLockLayout.h"
#include "shell/MainMenuBar.h"
#include "store/PrefKeys.h"
#include "store/PrefsDatabaseClass.h"
#include "store/StatClass.h"
#include "windows/HelpWindow.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

// A QPointer turns null by itself when the window object is destroyed; Event_Close also clears it
// while the window still exists.
QPointer<GameFinderWindow> gGameFinderWindow;

namespace {

// The design size: the content's minimum and starting size, and the frame handed to
// EdgeLockLayout, in whose coordinates every rectangle placed below is given.
constexpr int kDesignWidth = 450;
constexpr int kDesignHeight = 400;
// Tab indices follow the order of the titles added in CreateControls; kTabCount bounds the loops
// over mTabControls and the check in SetTab.
constexpr int kRulesTab = 0;
constexpr int kStatisticsTab = 1;
constexpr int kWinnableDealsTab = 2;
constexpr int kTabCount = 3;

// The window's own line ending joins the paragraphs of the winnable-deal text.
const QString kParagraphBreak = QStringLiteral("\n\n");

QString IntegerText(int value)
{
    return QString::number(value);
}

// Minutes are not capped at 59 and nothing is padded: 3725 seconds are 62m 5s.
QString MinutesSecondsText(int seconds)
{
    return QString::number(seconds / 60) + QStringLiteral("m ") + QString::number(seconds % 60) +
           QStringLiteral("s");
}

// The share of games won with two decimals and no digit before the point when
// the whole part is 0 ("33.33%", ".00%"); "0%" before any game. Worked out in
// whole hundredths of a percent, so that a half is exact and rounds away from
// zero (1 of 32 is 3.125%, shown 3.13%) rather than falling either way in
// binary floating point.
QString PercentText(int wins, int total)
{
    // No games means no division: the text is "0%" whatever wins holds.
    if (total < 1)
        return QStringLiteral("0%");
    const bool negative = wins < 0;
    // The magnitude is taken in 64 bits, so multiplying by 10000 cannot overflow an int count of
    // wins.
    const qint64 scaled = (negative ? -qint64(wins) : qint64(wins)) * 10000;
    // Rounding half up on the remainder: 1 of 3 gives 10000 / 3 = 3333 with remainder 1, and 2 < 3
    // keeps 3333, "33.33%"; 1 of 32 gives 312 with remainder 16, and 32 >= 32 makes it 313,
    // "3.13%".
    qint64 hundredths = scaled / total;
    if ((scaled % total) * 2 >= total)
        ++hundredths;
    // The minus sign goes only on a value that is still nonzero after rounding, so a tiny negative
    // share shows ".00%".
    QString text = negative && hundredths > 0 ? QStringLiteral("-") : QString();
    // The whole part is written only from 1% up: 50 hundredths give ".50%", 1250 give "12.50%".
    if (hundredths >= 100)
        text += QString::number(hundredths / 100);
    // The fraction is padded to two digits, so 305 hundredths read "3.05%", not "3.5%".
    return text + QLatin1Char('.') +
           QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0')) + QLatin1Char('%');
}

QString StreakText(int streak, int direction)
{
    // A zero streak is a bare "0" with no unit, whatever the direction.
    if (streak == 0)
        return QStringLiteral("0");
    const bool one = streak == 1;
    QString unit;
    // Direction 2 reads as a winning streak; every other value, not only one meaning losses, reads
    // as a losing streak. 1 with direction 2 gives "1 win", 3 with direction 0 gives "3 losses".
    if (direction == 2)
        unit = one ? QStringLiteral(" win") : QStringLiteral(" wins");
    else
        unit = one ? QStringLiteral(" loss") : QStringLiteral(" losses");
    return IntegerText(streak) + unit;
}

QString Bold(const QString& text)
{
    return QStringLiteral("<b>") + text + QStringLiteral("</b>");
}

// What the store knows of a game's winnable deals, as up to five paragraphs
// with the markup of bold runs.
QString WinnableDealsText(const QString& game, int known, int open, int waiting)
{
    // The deals played are those known minus those still open: 10 known with 4 open gives "You
    // have played 6 of them." and "4 are available for play."
    const int played = known - open;
    QStringList paragraphs;
    paragraphs << Bold(QStringLiteral("Deckhaven Community Project: Winnable Deals"));

    if (known == 0)
        paragraphs << QStringLiteral("No winnable deals of ") + game +
                          QStringLiteral(" have been identified by players yet.");
    else if (known == 1)
        paragraphs << Bold(QStringLiteral("1")) + QStringLiteral(" winnable deal of ") + game +
                          QStringLiteral(" has been identified by players.");
    else
        paragraphs << Bold(Globals::GroupedNumberText(known)) +
                          QStringLiteral(" winnable deals of ") + game +
                          QStringLiteral(" have been identified by players.");

    if (known != 0) {
        if (played == 0)
            paragraphs << (known == 1 ? QStringLiteral("You have not played it.")
                                      : QStringLiteral("You have not played any of them."));
        else if (played == known)
            paragraphs << (played == 1 ? QStringLiteral("You have played it.")
                                       : QStringLiteral("You have played all of them."));
        else
            paragraphs << QStringLiteral("You have played ") +
                              Bold(Globals::GroupedNumberText(played)) +
                              QStringLiteral(" of them.");

        // The availability paragraph appears only when some but not all deals are open; with all
        // open the player has played none, and with none open all were played, which the paragraph
        // before already says.
        if (open >= 1 && open < known)
            paragraphs << (open == 1 ? Bold(QStringLiteral("1")) +
                                           QStringLiteral(" is available for play.")
                                     : Bold(Globals::GroupedNumberText(open)) +
                                           QStringLiteral(" are available for play."));
    }

    // Wins waiting for upload are counted apart from the known deals, so this paragraph can follow
    // even the "No winnable deals" one.
    if (waiting == 1)
        paragraphs << QStringLiteral("You have ") + Bold(QStringLiteral("1")) +
                          QStringLiteral(" win that has not been uploaded to the server.");
    else if (waiting >= 2)
        paragraphs << QStringLiteral("You have ") + Bold(Globals::GroupedNumberText(waiting)) +
                          QStringLiteral(" wins that have not been uploaded to the server.");

    // Paragraphs are joined with the window's own break and handed, bold markup included, to
    // Globals::SetStyledText by SetWinnableDeals.
    return paragraphs.join(kParagraphBreak);
}

QTextEdit* MakeTextArea(QWidget* parent, const QString& name)
{
    // Read-only but selectable by mouse and keyboard, so text can be copied. The vertical bar is
    // always on so the wrap width does not change when a longer text arrives, and the 12-pixel
    // font with black on white is set whatever the platform palette holds.
    auto* area = new QTextEdit(parent);
    area->setObjectName(name);
    area->setReadOnly(true);
    area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setLineWrapMode(QTextEdit::WidgetWidth);
    QFont font = area->font();
    font.setPixelSize(12);
    area->setFont(font);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    area->setPalette(palette);
    return area;
}

QPushButton* MakeSmallButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(AppWindow::SmallSystemFont());
    return button;
}

// A round "?" button; like the platform's help buttons it takes no focus.
QToolButton* MakeHelpButton(QWidget* parent, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("?"));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid #8a8a8a; border-radius: 10px; color: black;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dedede); }"
        "QToolButton:pressed { background: #c4c4c4; }"));
    return button;
}

} // namespace

// The order matters: the controls must exist before Event_Open, whose SetTab works on the tab
// panel, and before the menu handlers that also call SetTab.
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

    // The tab panel's pages stay empty: the controls of a tab stand on the
    // window at their design places above the panel, and are shown while their
    // tab is selected. So every position is the window's, as designed.
    mGameFinderTabPanel = new QTabWidget(content);
    mGameFinderTabPanel->setObjectName(QStringLiteral("GameFinderTabPanel"));
    mGameFinderTabPanel->setFont(SmallSystemFont());
    mGameFinderTabPanel->setDocumentMode(false);
    for (const char* title : {"Rules", "Statistics", "Winnable Deals"})
        mGameFinderTabPanel->addTab(new QWidget, QString::fromLatin1(title));
    layout->Place(mGameFinderTabPanel, QRect(20, 88, 410, 263), L::All);

    mRulesEditField = MakeTextArea(content, QStringLiteral("RulesEditField"));
    // The rules area, the statistics list and the winnable-deal area share nearly the same
    // rectangle; only the one of the selected tab is visible at a time.
    layout->Place(mRulesEditField, QRect(36, 119, 378, 185), L::All);

    mStatisticsListBox = new StatisticsListBox(content);
    mStatisticsListBox->setObjectName(QStringLiteral("StatisticsListBox"));
    layout->Place(mStatisticsListBox, QRect(34, 117, 378, 185), L::All);

    mStatisticsResetButton = MakeSmallButton(content, QStringLiteral("StatisticsResetButton"),
                                             QStringLiteral("Reset..."));
    layout->Place(mStatisticsResetButton, QRect(354, 316, 58, 17), L::Right | L::Bottom);

    mWinnableDealsEditField = MakeTextArea(content, QStringLiteral("WinnableDealsEditField"));
    layout->Place(mWinnableDealsEditField, QRect(36, 119, 378, 185), L::All);

    mPlayWinnableButton = MakeSmallButton(content, QStringLiteral("PlayWinnableButton"),
                                          QStringLiteral("Play Winnable"));
    mPlayWinnableButton->setEnabled(false);
    layout->Place(mPlayWinnableButton, QRect(320, 316, 93, 17), L::Right | L::Bottom);

    mSyncButton =
        MakeSmallButton(content, QStringLiteral("SyncButton"), QStringLiteral("Sync All"));
    layout->Place(mSyncButton, QRect(229, 316, 79, 17), L::Right | L::Bottom);

    mWinnableDealsHelpButton = MakeHelpButton(content, QStringLiteral("WinnableDealsHelpButton"));
    // The three help buttons share one rectangle too; each belongs to its own tab and opens its
    // own help topic.
    layout->Place(mWinnableDealsHelpButton, QRect(36, 314, 22, 23), L::Left | L::Bottom);
    mRulesHelpButton = MakeHelpButton(content, QStringLiteral("RulesHelpButton"));
    layout->Place(mRulesHelpButton, QRect(36, 314, 22, 23), L::Left | L::Bottom);
    mStatisticsHelpButton = MakeHelpButton(content, QStringLiteral("StatisticsHelpButton"));
    layout->Place(mStatisticsHelpButton, QRect(36, 314, 22, 23), L::Left | L::Bottom);

    // Each tab's list names the controls shown with it. A control placed on the window for a tab
    // must be listed here, or ShowControlsOfTab never hides it and it shows on every tab.
    mTabControls[kRulesTab] = {mRulesEditField, mRulesHelpButton};
    mTabControls[kStatisticsTab] = {mStatisticsListBox, mStatisticsResetButton,
                                    mStatisticsHelpButton};
    mTabControls[kWinnableDealsTab] = {mWinnableDealsEditField, mPlayWinnableButton, mSyncButton,
                                       mWinnableDealsHelpButton};
    connect(mGameFinderTabPanel, &QTabWidget::currentChanged, this,
            [this](int index) { ShowControlsOfTab(index); });
    // currentChanged fires only on a change, so the first tab's controls are shown here by hand;
    // without it every tab's controls would stand on top of one another until the first switch.
    ShowControlsOfTab(mGameFinderTabPanel->currentIndex());

    // The header: the game picture and the name of the game shown. Positions
    // inside the group box are its own.
    auto* groupBox = new QGroupBox(content);
    groupBox->setObjectName(QStringLiteral("GroupBox1"));
    layout->Place(groupBox, QRect(20, 14, 410, 65), L::Left | L::Top | L::Right);
    mGameNameStaticText = new QLabel(QStringLiteral("Game Name"), groupBox);
    mGameNameStaticText->setObjectName(QStringLiteral("GameNameStaticText"));
    QFont nameFont = mGameNameStaticText->font();
    nameFont.setPixelSize(18);
    nameFont.setBold(true);
    mGameNameStaticText->setFont(nameFont);
    QPalette namePalette = mGameNameStaticText->palette();
    namePalette.setColor(QPalette::WindowText, Qt::black);
    mGameNameStaticText->setPalette(namePalette);
    mGameNameStaticText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The group box's design origin (20, 14) is subtracted from the window design coordinates, as
    // its children are placed in the box's own coordinates.
    mGameNameStaticText->setGeometry(103 - 20, 36 - 14, 260, 22);
    mCanvas1 = new QLabel(groupBox);
    mCanvas1->setObjectName(QStringLiteral("Canvas1"));
    mCanvas1->setGeometry(33 - 20, 16 - 14, 60, 60);
    mCanvas1->setPixmap(ResourceItems::Pixmap(QStringLiteral("icon60shadow")));

    auto* gameLabel = new QLabel(QStringLiteral("Game:"), content);
    gameLabel->setObjectName(QStringLiteral("GameLabelStaticText"));
    gameLabel->setFont(SmallSystemFont());
    layout->Place(gameLabel, QRect(20, 365, 38, 15), L::Left | L::Bottom);

    mPlayButton = new QPushButton(QStringLiteral("Play"), content);
    mPlayButton->setObjectName(QStringLiteral("PlayButton"));
    // As the default button Play is the one Return would press; keyPressEvent also routes Return
    // and Enter to it.
    mPlayButton->setDefault(true);
    layout->Place(mPlayButton, QRect(362, 363, 68, 20), L::Right | L::Bottom);

    mGamesListPopupMenu = new QComboBox(content);
    mGamesListPopupMenu->setObjectName(QStringLiteral("GamesListPopupMenu"));
    mGamesListPopupMenu->setFont(SmallSystemFont());
    layout->Place(mGamesListPopupMenu, QRect(59, 364, 120, 20), L::Left | L::Bottom);

    connect(mStatisticsResetButton, &QPushButton::clicked, this,
            [this] { StatisticsResetButton_Action(); });
    connect(mPlayWinnableButton, &QPushButton::clicked, this,
            [this] { PlayWinnableButton_Action(); });
    connect(mSyncButton, &QPushButton::clicked, this, [this] { SyncButton_Action(); });
    connect(mWinnableDealsHelpButton, &QToolButton::clicked, this,
            [this] { ShowHelpTopic(QStringLiteral("Winnable Deals")); });
    connect(mRulesHelpButton, &QToolButton::clicked, this,
            [this] { ShowHelpTopic(QStringLiteral("Rules")); });
    connect(mStatisticsHelpButton, &QToolButton::clicked, this,
            [this] { ShowHelpTopic(QStringLiteral("Statistics")); });
    connect(mPlayButton, &QPushButton::clicked, this, [this] { PlayButton_Action(); });

    // The pop-up is filled and its row chosen before the activated signal is connected.
    GamesListPopupMenu_Open();
    // Only the user's choices: a row selected from code shows its game itself.
    connect(mGamesListPopupMenu, &QComboBox::activated, this,
            [this](int row) { GamesListPopupMenu_Change(row); });
}

void GameFinderWindow::ShowControlsOfTab(int index)
{
    // An index outside 0 to 2, such as -1 for a panel with no current tab, hides the controls of
    // every tab.
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (QWidget* control : mTabControls[tab])
            control->setVisible(tab == index);
    }
}

void GameFinderWindow::GamesListPopupMenu_Open()
{
    // Items are appended, so a second call would list every game twice; CreateControls calls it
    // once.
    mGamesListPopupMenu->addItems(GameTypes::Names());

    QString name;
    // The name comes from the game on the table first, then from the stored "CurrentGame"
    // preference, then from a fixed default when both give nothing.
    if (gTable && gTable->mCurrentGame)
        name = gTable->mCurrentGame->mName;
    else if (gPrefsDatabase) {
        const QVariant stored = gPrefsDatabase->GetPref(PrefKeys::CurrentGame);
        if (!stored.isNull())
            name = PrefsDatabaseClass::PrefToText(stored);
    }
    if (name.isEmpty())
        name = QStringLiteral("Klondike Deal 1");

    // Names are matched without regard to case; when none matches, row 0 is kept.
    int row = 0;
    for (int candidate = 0; candidate < mGamesListPopupMenu->count(); ++candidate) {
        if (mGamesListPopupMenu->itemText(candidate).compare(name, Qt::CaseInsensitive) == 0) {
            row = candidate;
            break;
        }
    }
    mGamesListPopupMenu->setCurrentIndex(row);
    // The game shown is the row shown: a damaged "CurrentGame" that names no
    // game must not leave the window (and Play) on a game that does not exist,
    // and a name in another case takes the list's spelling.
    SetGameInfo(mGamesListPopupMenu->itemText(row));
}

void GameFinderWindow::GamesListPopupMenu_Change(int row)
{
    // A row of -1, which a combo box reports for no current item, changes nothing.
    if (row >= 0)
        SetGameInfo(mGamesListPopupMenu->itemText(row));
}

void GameFinderWindow::SetGameInfo(const QString& name)
{
    // Every later refresh and every action reads this name, so it is set before the views that use
    // it are filled.
    mSelectedGame = name;
    GameDetailsClass details;
    details.SetGameDetails(name);
    mGameNameStaticText->setText(name);
    Globals::SetStyledText(details.mRules, mRulesEditField->document());
    // Each new game's rules are shown from the top, not at the scroll position left by the
    // previous game.
    mRulesEditField->moveCursor(QTextCursor::Start);
    mRulesEditField->verticalScrollBar()->setValue(0);
    SetStatistics();
    SetWinnableDeals();
}

void GameFinderWindow::SelectGame(const QString& name)
{
    // An empty name is ignored. A name is shown as given, without matching it against the pop-up,
    // whose row stays where it was.
    if (!name.isEmpty())
        SetGameInfo(name);
}

void GameFinderWindow::AddHeaderToListBox(const QString& header)
{
    // A blank row separates each header from the group before it; the first header gets none.
    if (mStatisticsListBox->rowCount() > 0)
        mStatisticsListBox->AddRow(QString(), QString());
    const int row = mStatisticsListBox->AddRow(header, QString());
    mStatisticsListBox->SetCellBold(row, 0);
}

void GameFinderWindow::AddStatToListBox(const QString& label, const QString& value)
{
    mStatisticsListBox->AddRow(label, value);
}

void GameFinderWindow::SetStatistics()
{
    // Without a store the figures are those of a default StatClass.
    const StatClass stats = gPrefsDatabase ? gPrefsDatabase->GetStats(mSelectedGame) : StatClass();
    // The list is rebuilt from scratch, so calling this after any change of figures never appends
    // a second copy.
    mStatisticsListBox->DeleteAllRows();

    AddHeaderToListBox(QStringLiteral("Plays"));
    AddStatToListBox(QStringLiteral("Games Played"), IntegerText(stats.mTotal));
    AddStatToListBox(QStringLiteral("Games Won"), IntegerText(stats.mWins));
    // Games lost are not stored but derived as total minus wins.
    AddStatToListBox(QStringLiteral("Games Lost"), IntegerText(stats.mTotal - stats.mWins));
    AddStatToListBox(QStringLiteral("Percent Won"), PercentText(stats.mWins, stats.mTotal));
    AddStatToListBox(QStringLiteral("Wins without Undo"), IntegerText(stats.mTotalWithoutUndo));
    AddStatToListBox(QStringLiteral("Winnable Deals Won"), IntegerText(stats.mWinnableGamesWins));

    AddHeaderToListBox(QStringLiteral("Times"));
    AddStatToListBox(QStringLiteral("Total Time Played"),
                     Globals::ConvertSecondsToTimeString(stats.mTotalGameTime));
    AddStatToListBox(
        QStringLiteral("Average Game Time"),
        MinutesSecondsText(stats.mTotal < 1 ? 0 : stats.mTotalGameTime / stats.mTotal));
    AddStatToListBox(QStringLiteral("Average Win Time"),
                     MinutesSecondsText(stats.mWins < 1 ? 0 : stats.mTotalWinTime / stats.mWins));
    AddStatToListBox(QStringLiteral("Shortest Win Time"),
                     MinutesSecondsText(stats.mShortestWinTime));
    AddStatToListBox(QStringLiteral("Longest Win Time"), MinutesSecondsText(stats.mLongestWinTime));

    AddHeaderToListBox(QStringLiteral("Moves"));
    AddStatToListBox(QStringLiteral("Fewest Winning Moves"), IntegerText(stats.mFewestWinMoves));
    AddStatToListBox(QStringLiteral("Most Winning Moves"), IntegerText(stats.mMostWinMoves));

    AddHeaderToListBox(QStringLiteral("Streaks"));
    AddStatToListBox(QStringLiteral("Current Streak"),
                     StreakText(stats.mCurrentStreak, stats.mCurrentStreakDirection));
    AddStatToListBox(QStringLiteral("Longest Win Streak"), IntegerText(stats.mLongestWinStreak));
    AddStatToListBox(QStringLiteral("Longest Loss Streak"), IntegerText(stats.mLongestLossStreak));

    AddHeaderToListBox(QStringLiteral("Scores"));
    AddStatToListBox(QStringLiteral("Highest Score"), IntegerText(stats.mHighestScore));
    AddStatToListBox(QStringLiteral("Lowest Score"), IntegerText(stats.mLowestScore));
}

void GameFinderWindow::SetWinnableDeals()
{
    // Without a store all three counts stay 0, giving the "No winnable deals" text and a disabled
    // Play Winnable button.
    int known = 0;
    int open = 0;
    int waiting = 0;
    if (gPrefsDatabase) {
        known = gPrefsDatabase->GetWinnableGameTotalCount(mSelectedGame);
        open = gPrefsDatabase->GetWinnableGameUnwonCount(mSelectedGame);
        waiting = gPrefsDatabase->GetUnsyncedWinnableGameCount(mSelectedGame);
    }
    Globals::SetStyledText(WinnableDealsText(mSelectedGame, known, open, waiting),
                           mWinnableDealsEditField->document());
    // Play Winnable is enabled only while some known deal is still open, the same figure that
    // gives its action a list to choose from.
    mPlayWinnableButton->setEnabled(open != 0);
}

void GameFinderWindow::StartNewGame(const QString& name, int deal)
{
    // The play window's table is gTable once it is shown.
    if (gShell)
        gShell->ShowPlayWindow();
    // Without a table after ShowPlayWindow, no game starts.
    if (gTable)
        gTable->NewGame(name, deal);
}

void GameFinderWindow::ShowHelpTopic(const QString& topic)
{
    if (gShell)
        gShell->ShowHelpWindow();
    // A help window that failed to open is skipped.
    if (gHelpWindow)
        gHelpWindow->SetSelection(0, topic);
}

void GameFinderWindow::PlayButton_Action()
{
    // Deal 0: a random deal of the game shown (not of the pop-up's row, which
    // SelectGame leaves as it was).
    StartNewGame(mSelectedGame, 0);
}

void GameFinderWindow::PlayWinnableButton_Action()
{
    const QList<int> deals =
        gPrefsDatabase ? gPrefsDatabase->GetWinnableGames(mSelectedGame) : QList<int>();
    if (deals.isEmpty())
        return;
    // Without gRandom the first deal of the list is played.
    const int index = gRandom ? gRandom->InRange(0, int(deals.size()) - 1) : 0;
    // A deal chosen by number is played as a winnable deal, so a win marks it won.
    StartNewGame(mSelectedGame, deals.at(index));
}

void GameFinderWindow::SyncButton_Action()
{
    // Every click of Sync All connects the sheet's signal afresh, so the winnable-deal text is
    // refilled whenever that sheet reports a change.
    SyncWindow* sheet = SyncWindow::Open(this);
    // Deals sent or received change what the winnable-deal text says.
    connect(sheet, &SyncWindow::WinnableDealsChanged, this, [this] { SetWinnableDeals(); });
}

void GameFinderWindow::StatisticsResetButton_Action()
{
    MessageDialog question;
    question.mIcon = MessageDialog::Icon::Caution;
    question.mMessage =
        QStringLiteral("Reset the statistics of ") + mSelectedGame + QLatin1Char('?');
    question.mExplanation = QStringLiteral("Every figure returns to zero, and the winnable deals "
                                           "you have won become available for play again.");
    question.mActionCaption = QStringLiteral("Reset");
    question.mCancelVisible = true;
    // Only the Reset button goes on; Cancel or any other way out of the dialog leaves the figures
    // as they are.
    if (question.ShowModal(this) != MessageDialog::Button::Action)
        return;

    // A game of this type on the table holds the figures it read when it was
    // made and would store them again, with its own result, when it ends. So
    // the reset goes through that game, whose ClearStats also stores the zeros.
    GameClass* live = gTable ? gTable->mCurrentGame.get() : nullptr;
    // The name is compared without regard to case, as the pop-up matches names.
    if (live && live->mName.compare(mSelectedGame, Qt::CaseInsensitive) == 0)
        live->ClearStats();
    else if (gPrefsDatabase)
        gPrefsDatabase->ClearStats(mSelectedGame);
    // Won winnable deals are cleared in both branches, so they count as open again as the dialog
    // promises.
    if (gPrefsDatabase)
        gPrefsDatabase->ClearWinnableGamesWon(mSelectedGame);
    // Both views are refilled from the store, since both the figures and the open count changed.
    SetStatistics();
    SetWinnableDeals();
}

void GameFinderWindow::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is ignored so Enter on the keypad counts like Return; any other modifier
    // passes the key on to AppWindow.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && others == Qt::NoModifier) {
        if (mPlayButton->isEnabled())
            mPlayButton->click();
        // The key is consumed even when Play is disabled, so it never reaches AppWindow's
        // handling.
        event->accept();
        return;
    }
    AppWindow::keyPressEvent(event);
}

void GameFinderWindow::Event_Open()
{
    // The Window-menu item of this window is looked up once when the window opens and kept.
    mWindowMenuItem = MainMenuBar::Instance().Item(QStringLiteral("WindowMenu"),
                                                   QStringLiteral("WindowGameFinder"));
    ApplyStoredFrame(PrefKeys::GameFinderWindowFrame);
    if (gPrefsDatabase) {
        // The stored tab goes through SetTab, whose range check keeps a bad stored index from
        // taking effect.
        const QVariant tab = gPrefsDatabase->GetPref(PrefKeys::GameFinderWindowTabIndex);
        if (!tab.isNull())
            SetTab(PrefsDatabaseClass::PrefToInteger(tab));
    }
}

void GameFinderWindow::SetTab(int index)
{
    // A damaged store or a stray caller must not leave the panel on no tab.
    if (index >= 0 && index < kTabCount)
        mGameFinderTabPanel->setCurrentIndex(index);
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
    SetTab(kStatisticsTab);
    return false;
}

bool GameFinderWindow::_HelpGameRules_Action()
{
    SetTab(kRulesTab);
    return false;
}

void GameFinderWindow::Event_EnableMenuItems()
{
    // While minimised the menu items are left as they are.
    if (mMinimized)
        return;
    MainMenuBar& bar = MainMenuBar::Instance();
    // View Statistics and Game Rules are disabled while their tab is already showing, as choosing
    // them would only select that tab.
    if (QAction* statistics =
            bar.Item(QStringLiteral("ViewMenu"), QStringLiteral("ViewStatistics")))
        statistics->setEnabled(CurrentTab() != kStatisticsTab);
    if (QAction* rules = bar.Item(QStringLiteral("HelpMenu"), QStringLiteral("HelpGameRules")))
        rules->setEnabled(CurrentTab() != kRulesTab);
    // Minimise stays enabled whenever the window is not minimised.
    if (QAction* minimize =
            bar.Item(QStringLiteral("WindowMenu"), QStringLiteral("WindowMinimize")))
        minimize->setEnabled(true);
}

void GameFinderWindow::Event_Close()
{
    // The frame and the tab index are stored under the same keys Event_Open reads them from.
    StoreFrame(PrefKeys::GameFinderWindowFrame);
    if (gPrefsDatabase)
        gPrefsDatabase->SetPref(PrefKeys::GameFinderWindowTabIndex, CurrentTab());
    // The global is cleared only when it still points at this window, so closing an older window
    // leaves a newer window's pointer in place.
    if (gGameFinderWindow == this)
        gGameFinderWindow = nullptr;
}
