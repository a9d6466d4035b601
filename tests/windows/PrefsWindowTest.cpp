#include "windows/PrefsWindow.h"
#include "CardFixtures.h"
#include "TestGlobals.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/DeckClass.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/PlayWindowInterface.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "playwindow/ColorWell.h"
#include "playwindow/ProgrammableCheckboxClass.h"
#include "playwindow/ProgrammableRadioButtonClass.h"
#include "shell/Globals.h"
#include "shell/MainMenuBar.h"
#include "store/PrefKeys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

#include <sqlite3.h>

namespace {

// A play window whose status line notes, each time it is composed, which
// parts the preferences show at that moment; it also keeps the scores sent.
class StatusLineRecorder final : public PlayWindowInterface
{
public:
    void SetScoreText(const QString& text) override { mScores << text; }
    void SetMovesText(const QString&) override {}
    void SetTimerText(const QString&) override {}
    void SetStockText(const QString&) override {}
    void ClearStockText() override {}
    void SetStackText(const QString&) override {}
    void ResetStatusText() override { mComposed << ShownParts(); }
    void SetTitle(const QString&) override {}
    void EnableUndoButton() override {}
    void DisableUndoButton() override {}
    void SetAutoPlayButtonEnabled(bool) override {}
    void SetRulesText(const QString&) override {}
    bool ModalDialogIsShowing() const override { return false; }
    void SetModalDialogIsShowing(bool) override {}
    void Show() override {}

    // "moves score time", less the parts switched off.
    static QString ShownParts()
    {
        QStringList parts;
        if (gPrefs->GetShowMoves())
            parts << QStringLiteral("moves");
        if (gPrefs->GetShowScore())
            parts << QStringLiteral("score");
        if (gPrefs->GetShowTimer())
            parts << QStringLiteral("time");
        return parts.join(QLatin1Char(' '));
    }

    QStringList mComposed;
    QStringList mScores;
};

// The shell for these tests, with the recorder as its play window while
// mPlayWindowOpen holds.
class RecordingShell final : public ShellInterface
{
public:
    RecordingShell() : mPrevious(gShell) { gShell = this; }
    ~RecordingShell() { gShell = mPrevious; }
    RecordingShell(const RecordingShell&) = delete;
    RecordingShell& operator=(const RecordingShell&) = delete;

    PlayWindowInterface* PlayWindow() override { return mPlayWindowOpen ? &mPlayWindow : nullptr; }
    GameFinderInterface* GameFinderWindow() override { return nullptr; }
    void ShowPlayWindow() override {}
    void ShowGameFinderWindow(int) override {}
    void ShowHelpWindow() override {}
    std::unique_ptr<GameClass> CreateGameObjectFromName(const QString&) override { return {}; }
    void SetMenuItemChecked(const QString&, const QString&, bool) override {}

    StatusLineRecorder mPlayWindow;
    bool mPlayWindowOpen = true;

private:
    ShellInterface* mPrevious = nullptr;
};

// Answers the colour picker from a script: a colour, or nothing for Cancel.
class ScriptedPicker
{
public:
    explicit ScriptedPicker(std::optional<int> answer)
    {
        ColorWell::SetPicker([answer](int, QWidget*) { return answer; });
    }
    ~ScriptedPicker() { ColorWell::SetPicker({}); }
};

// The six check boxes with their preference.
struct Switch
{
    const char* box;
    QLatin1StringView key;
    bool (GlobalPrefsClass::*get)() const;
    void (GlobalPrefsClass::*set)(bool);
    // The box decides a part of the status line.
    bool statusPart;
};

const Switch kSwitches[] = {
    {"ShowGameLoadedMessageCheckBox", PrefKeys::ShowGameLoadedMessage,
     &GlobalPrefsClass::GetShowGameLoadedMessage, &GlobalPrefsClass::SetShowGameLoadedMessage,
     false},
    {"ConfirmNewGameCheckBox", PrefKeys::ConfirmNewGame, &GlobalPrefsClass::GetConfirmNewGame,
     &GlobalPrefsClass::SetConfirmNewGame, false},
    {"UseClickLockCheckBox", PrefKeys::UseClickLock, &GlobalPrefsClass::GetUseClickLock,
     &GlobalPrefsClass::SetUseClickLock, false},
    {"ShowScoreCheckBox", PrefKeys::ShowScore, &GlobalPrefsClass::GetShowScore,
     &GlobalPrefsClass::SetShowScore, true},
    {"ShowTimerCheckBox", PrefKeys::ShowTimer, &GlobalPrefsClass::GetShowTimer,
     &GlobalPrefsClass::SetShowTimer, true},
    {"ShowMovesCheckBox", PrefKeys::ShowMoves, &GlobalPrefsClass::GetShowMoves,
     &GlobalPrefsClass::SetShowMoves, true},
};

const Switch& SwitchNamed(const QString& box)
{
    for (const Switch& candidate : kSwitches) {
        if (box == QLatin1String(candidate.box))
            return candidate;
    }
    qFatal("no check box %s", qPrintable(box));
}

const char* const kRadioNames[] = {"GreenRadioButton", "RedRadioButton", "BlueRadioButton",
                                   "CustomRadioButton"};

template <typename Control> Control* Find(const QString& name)
{
    auto* control = gPrefsWindow->findChild<Control*>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

QComboBox* SaveGamesPopup()
{
    return Find<QComboBox>(QStringLiteral("SaveGamesPopupMenu"));
}

QComboBox* ScorePopup()
{
    return Find<QComboBox>(QStringLiteral("ShowScorePopupMenu"));
}

ColorWell* Well()
{
    return Find<ColorWell>(QStringLiteral("BackgroundColorWell"));
}

QWidget* Chooser()
{
    return Find<QWidget>(QStringLiteral("CardbackSelectCanvas"));
}

// The one radio button turned on, or "" when none is.
QString CheckedRadio()
{
    QStringList on;
    for (const char* name : kRadioNames) {
        if (Find<QAbstractButton>(QLatin1String(name))->isChecked())
            on << QLatin1String(name);
    }
    return on.join(QLatin1Char(','));
}

// Picks a row the way a pick in the open list does: the row is selected and
// the list reports it chosen, also when it was the row already shown.
void Choose(QComboBox* popup, int row)
{
    popup->setCurrentIndex(row);
    emit popup->activated(row);
}

QImage ChooserImage()
{
    return Chooser()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Highlight()
{
    return gPrefsWindow->palette().color(QPalette::Active, QPalette::Highlight).rgb();
}

QRgb Opaque(int colour)
{
    return 0xFF000000 | QRgb(colour);
}

// Where the chooser frames each card-back code.
QPoint FrameCorner(int code)
{
    return code >= 0 && code <= 3 ? QPoint(3 + 76 * code, 3) : QPoint(0, 3);
}

// The chooser shows its frame with the top left corner at `corner`: a 2-pixel
// highlight outline of 64 x 86, with the picture's pixels just inside.
void VerifyFrameAt(const QImage& chooser, QPoint corner)
{
    const QRgb highlight = Highlight();
    QCOMPARE(chooser.pixel(corner), highlight);
    QCOMPARE(chooser.pixel(corner + QPoint(1, 1)), highlight);
    QCOMPARE(chooser.pixel(corner + QPoint(63, 85)), highlight);
    QCOMPARE(chooser.pixel(corner + QPoint(62, 84)), highlight);
    QCOMPARE(chooser.pixel(corner + QPoint(63, 40)), highlight);
    QCOMPARE(chooser.pixel(corner + QPoint(30, 84)), highlight);
    QCOMPARE(chooser.pixel(corner + QPoint(30, 85)), highlight);
    // Nothing of it outside the 64 x 86.
    QVERIFY(chooser.pixel(corner + QPoint(30, 86)) != highlight);
    QVERIFY(chooser.pixel(corner + QPoint(64, 40)) != highlight);
}

} // namespace

// The preferences window: what it shows of the stored preferences, that it
// writes nothing by itself, and that each change is stored at once and shown
// at once on the table, the status line and the score.
class PrefsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mPictures = std::make_unique<CardPictures>();
        mMenuBar = std::make_unique<MainMenuBar>();
    }

    void cleanupTestCase()
    {
        mMenuBar.reset();
        mPictures.reset();
    }

    void init()
    {
        mFolder = std::make_unique<QTemporaryDir>();
        mStore = std::make_unique<StoreGlobals>(DatabasePath());
        mShell = std::make_unique<RecordingShell>();
    }

    void cleanup()
    {
        delete gPrefsWindow.data();
        QVERIFY(!gPrefsWindow);
        mTable.reset();
        QVERIFY(!gTable);
        mShell.reset();
        mStore.reset();
        mFolder.reset();
    }

    void opensCentredAtItsDesignOnlyOnce()
    {
        QMenu* windowMenu = mMenuBar->Menu(QStringLiteral("WindowMenu"));
        const int entries = windowMenu->actions().size();

        Globals::ShowPrefsWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gPrefsWindow));
        PrefsWindow* first = gPrefsWindow;
        QCOMPARE(first->windowTitle(), QStringLiteral("Deckhaven Preferences"));
        QCOMPARE(first->ContentSize(), QSize(354, 506));
        QCOMPARE(first->minimumSize(), first->maximumSize());
        QCOMPARE(windowMenu->actions().size(), entries);

        QStringList captions;
        for (const char* name :
             {"GameGroupBox", "StatusBarGroupBox", "BackgroundColorGroupBox", "CardBackGroupBox"})
            captions << Find<QGroupBox>(QLatin1String(name))->title();
        captions << Find<QLabel>(QStringLiteral("SaveGamesStaticText"))->text();
        for (const Switch& box : kSwitches)
            captions << Find<QAbstractButton>(QLatin1String(box.box))->text();
        for (const char* name : kRadioNames)
            captions << Find<QAbstractButton>(QLatin1String(name))->text();
        for (QComboBox* popup : {SaveGamesPopup(), ScorePopup()}) {
            for (int row = 0; row < popup->count(); ++row)
                captions << popup->itemText(row);
        }
        QCOMPARE(captions, QStringList({"Game",
                                        "Status Bar",
                                        "Background Color",
                                        "Card Back",
                                        "Save games:",
                                        "Show Game Loaded message",
                                        "Confirm before starting new games",
                                        "Use click lock (best for trackpad)",
                                        "Show score:",
                                        "Show time",
                                        "Show moves",
                                        "Basic Green",
                                        "Basic Red",
                                        "Basic Blue",
                                        "Custom:",
                                        "Always",
                                        "Never",
                                        "Ask me",
                                        "Running Total",
                                        "Individual Game"}));
        QCOMPARE(Well()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(Chooser()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(Well()->size(), QSize(50, 30));
        // Centred on the screen, give or take the window's own frame.
        const QPointF offset =
            QRectF(first->geometry()).center() -
            QRectF(QGuiApplication::primaryScreen()->availableGeometry()).center();
        QVERIFY2(qAbs(offset.x()) <= 3 && qAbs(offset.y()) <= 3,
                 qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));

        // Asking again brings the same window forward.
        Globals::ShowPrefsWindow();
        QCOMPARE(gPrefsWindow.data(), first);
        QCOMPARE(windowMenu->actions().size(), entries);

        // "Close Window" closes it; the next request builds a window that reads
        // the preferences afresh.
        first->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(first));
        QVERIFY(mMenuBar->Choose(QStringLiteral("GameCloseWindow")));
        QVERIFY(!gPrefsWindow);
        gPrefs->SetSaveGames(1);
        Globals::ShowPrefsWindow();
        QVERIFY(gPrefsWindow);
        QCOMPARE(SaveGamesPopup()->currentIndex(), 1);
    }

    void opensShowingTheStoredColour_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("well");

        QTest::newRow("green") << 0x26400D << "GreenRadioButton" << 0x000000;
        QTest::newRow("red") << 0x591212 << "RedRadioButton" << 0x000000;
        QTest::newRow("blue") << 0x13214D << "BlueRadioButton" << 0x000000;
        QTest::newRow("black") << 0x000000 << "CustomRadioButton" << 0x000000;
        QTest::newRow("next to green") << 0x26400E << "CustomRadioButton" << 0x26400E;
    }

    void opensShowingTheStoredColour()
    {
        QFETCH(int, colour);
        QFETCH(QString, radio);
        QFETCH(int, well);

        gPrefs->SetBackgroundColor(colour);
        OpenWritingNothing();
        QCOMPARE(CheckedRadio(), radio);
        QCOMPARE(Well()->GetColor(), well);
    }

    void opensShowingTheStoredSettings_data()
    {
        QTest::addColumn<int>("saveGames");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("on");

        QTest::newRow("defaults") << 2 << 2 << true;
        QTest::newRow("always, every other switch turned") << 0 << 0 << false;
        QTest::newRow("never") << 1 << 1 << true;
        QTest::newRow("damaged mode 3") << 3 << 0 << false;
        QTest::newRow("damaged mode -1") << -1 << 0 << true;
    }

    void opensShowingTheStoredSettings()
    {
        QFETCH(int, saveGames);
        QFETCH(int, row);
        QFETCH(bool, on);

        // `on` is each switch's default; the rows without it turn every one.
        gPrefs->SetSaveGames(saveGames);
        for (const Switch& box : kSwitches) {
            const bool byDefault = box.key != PrefKeys::UseClickLock;
            (gPrefs->*box.set)(on ? byDefault : !byDefault);
        }
        gPrefs->SetShowScoreCumulative(on);

        OpenWritingNothing();
        QCOMPARE(SaveGamesPopup()->currentIndex(), row);
        for (const Switch& box : kSwitches)
            QCOMPARE(Find<QAbstractButton>(QLatin1String(box.box))->isChecked(),
                     (gPrefs->*box.get)());
        QCOMPARE(ScorePopup()->currentIndex(), on ? 0 : 1);
        QCOMPARE(ScorePopup()->isEnabled(), gPrefs->GetShowScore());
        // A damaged mode is only shown as "Always"; it stays stored as it was.
        QCOMPARE(gPrefs->GetSaveGames(), saveGames);
        QCOMPARE(StoredInteger(PrefKeys::SaveGames), saveGames);
    }

    void openingAndClosingWriteNothing_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("nothing stored") << false;
        QTest::newRow("everything off its default") << true;
    }

    void openingAndClosingWriteNothing()
    {
        QFETCH(bool, stored);

        if (stored) {
            gPrefs->SetBackgroundColor(0x123456);
            gPrefs->SetCardBack(7);
            gPrefs->SetSaveGames(5);
            gPrefs->SetShowScoreCumulative(false);
            for (const Switch& box : kSwitches)
                (gPrefs->*box.set)(!(gPrefs->*box.get)());
        }
        // Any write, even of the value already stored, moves a row's timestamp.
        QVERIFY(AgeTimestamps());
        const QStringList before = PrefRows();
        QCOMPARE(before.isEmpty(), !stored);

        Globals::ShowPrefsWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gPrefsWindow));
        QTest::qWait(20);
        gPrefsWindow->close();
        QVERIFY(!gPrefsWindow);
        QCOMPARE(PrefRows(), before);
        QCOMPARE(gPrefs->GetSaveGames(), stored ? 5 : 2);
        QCOMPARE(gPrefs->GetCardBack(), stored ? 7 : 0);
    }

    void checkBoxChangeIsStoredAndShown_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("from");
        for (const Switch& box : kSwitches) {
            for (bool from : {true, false})
                QTest::addRow("%s %s", box.box, from ? "off" : "on") << box.box << from;
        }
    }

    void checkBoxChangeIsStoredAndShown()
    {
        QFETCH(QString, box);
        QFETCH(bool, from);
        const Switch& entry = SwitchNamed(box);

        (gPrefs->*entry.set)(from);
        gPrefs->SetShowScoreCumulative(false);
        Globals::ShowPrefsWindow();
        auto* button = Find<ProgrammableCheckboxClass>(box);
        QCOMPARE(button->isChecked(), from);

        button->click();
        QCOMPARE(button->isChecked(), !from);
        QCOMPARE((gPrefs->*entry.get)(), !from);
        QCOMPARE(StoredBoolean(entry.key), !from);
        // A status part is composed again once, with the new value already
        // stored; the other switches leave the status line alone.
        const QStringList composed =
            entry.statusPart ? QStringList{StatusLineRecorder::ShownParts()} : QStringList();
        QCOMPARE(mShell->mPlayWindow.mComposed, composed);
        // The score pop-up follows "Show score:" and keeps its row.
        QCOMPARE(ScorePopup()->isEnabled(), gPrefs->GetShowScore());
        QCOMPARE(ScorePopup()->currentIndex(), 1);
    }

    void saveGamesPopupStoresTheRowPicked_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("row");

        QTest::newRow("ask me to always") << 2 << 0;
        QTest::newRow("always to never") << 0 << 1;
        QTest::newRow("never to ask me") << 1 << 2;
        // The damaged mode shows as "Always"; picking that row stores it.
        QTest::newRow("damaged 9, always picked") << 9 << 0;
    }

    void saveGamesPopupStoresTheRowPicked()
    {
        QFETCH(int, from);
        QFETCH(int, row);

        gPrefs->SetSaveGames(from);
        Globals::ShowPrefsWindow();
        Choose(SaveGamesPopup(), row);
        QCOMPARE(gPrefs->GetSaveGames(), row);
        QCOMPARE(StoredInteger(PrefKeys::SaveGames), row);
        QVERIFY(mShell->mPlayWindow.mComposed.isEmpty());
    }

    void scorePopupShowsTheScoreAtOnce_data()
    {
        QTest::addColumn<bool>("from");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("game");
        QTest::addColumn<QStringList>("scores");

        // The game has 10 points now and carried 40 in when it was made.
        QTest::newRow("individual game") << true << 1 << true << QStringList{"-30"};
        QTest::newRow("running total") << false << 0 << true << QStringList{"10"};
        QTest::newRow("no current game") << true << 1 << false << QStringList();
    }

    void scorePopupShowsTheScoreAtOnce()
    {
        QFETCH(bool, from);
        QFETCH(int, row);
        QFETCH(bool, game);
        QFETCH(QStringList, scores);

        gPrefs->SetShowScoreCumulative(from);
        MakePlayTable();
        if (game) {
            mTable->mCurrentGame = std::make_unique<GameClass>();
            mTable->mCurrentGame->mScore = std::make_unique<GameScoreClass>();
            mTable->mCurrentGame->mScore->mScore = 10;
            mTable->mCurrentGame->mScore->mStartingScore = 40;
        }
        Globals::ShowPrefsWindow();
        Choose(ScorePopup(), row);
        QCOMPARE(gPrefs->GetShowScoreCumulative(), row == 0);
        QCOMPARE(StoredBoolean(PrefKeys::ShowScoreCumulative), row == 0);
        QCOMPARE(mShell->mPlayWindow.mScores, scores);
    }

    void colourChoicePaintsTheTable_data()
    {
        QTest::addColumn<int>("from");
        // "green", "red", "blue" and "custom" click a radio button; "pick" picks
        // 0xABCDEF in the colour well, "cancel" cancels the well's picker.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("radio");

        const int custom = 0x123456;
        QTest::newRow("basic green")
            << 0x591212 << QStringList{"green"} << 0x26400D << "GreenRadioButton";
        QTest::newRow("basic red")
            << 0x26400D << QStringList{"red"} << 0x591212 << "RedRadioButton";
        QTest::newRow("basic blue")
            << custom << QStringList{"blue"} << 0x13214D << "BlueRadioButton";
        // Nothing picked yet: the well's black.
        QTest::newRow("custom before a pick")
            << 0x26400D << QStringList{"custom"} << 0x000000 << "CustomRadioButton";
        QTest::newRow("custom again after a basic colour")
            << custom << QStringList{"blue", "custom"} << custom << "CustomRadioButton";
        QTest::newRow("pick while a basic colour is on")
            << 0x26400D << QStringList{"pick"} << 0xABCDEF << "CustomRadioButton";
        QTest::newRow("pick while custom is on")
            << custom << QStringList{"pick"} << 0xABCDEF << "CustomRadioButton";
        QTest::newRow("cancelled pick")
            << 0x591212 << QStringList{"cancel"} << 0x591212 << "RedRadioButton";
    }

    void colourChoicePaintsTheTable()
    {
        QFETCH(int, from);
        QFETCH(QStringList, steps);
        QFETCH(int, colour);
        QFETCH(QString, radio);

        gPrefs->SetBackgroundColor(from);
        MakePlayTable();
        Globals::ShowPrefsWindow();
        for (const QString& step : steps) {
            if (step == QLatin1String("pick") || step == QLatin1String("cancel")) {
                const ScriptedPicker picker(
                    step == QLatin1String("pick") ? std::optional<int>(0xABCDEF) : std::nullopt);
                Well()->click();
            } else {
                const QString name = step.left(1).toUpper() + step.mid(1) + "RadioButton";
                Find<QAbstractButton>(name)->click();
            }
        }

        QCOMPARE(CheckedRadio(), radio);
        QCOMPARE(gPrefs->GetBackgroundColor(), colour);
        QCOMPARE(StoredColour(), colour);
        QCOMPARE(Pixel(*mTable, 5, 5), Opaque(colour));
        // The placeholder of the empty stack is tinted for the new colour.
        QCOMPARE(Pixel(*mTable, 12, 62), Opaque(PlaceholderClass::TintFor(colour)));
        // A change reaches the screen at once.
        QVERIFY(!mTable->mDirtyRect);
    }

    void chooserPicksByTheClickX_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("code");

        QTest::newRow("0") << 0 << 40 << 0;
        QTest::newRow("78") << 78 << 0 << 0;
        QTest::newRow("79") << 79 << 92 << 1;
        QTest::newRow("154") << 154 << 2 << 1;
        QTest::newRow("155") << 155 << 50 << 2;
        QTest::newRow("230") << 230 << 91 << 2;
        QTest::newRow("231") << 231 << 5 << 3;
        QTest::newRow("297") << 297 << 60 << 3;
    }

    void chooserPicksByTheClickX()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, code);

        const int from = 3 - code;
        gPrefs->SetCardBack(from);
        MakePlayTable();
        Globals::ShowPrefsWindow();
        QCOMPARE(ChooserImage().pixel(FrameCorner(from)), Highlight());

        QTest::mouseClick(Chooser(), Qt::LeftButton, {}, QPoint(x, y));
        QCOMPARE(gPrefs->GetCardBack(), code);
        QCOMPARE(StoredInteger(PrefKeys::CardBack), code);
        const QImage chooser = ChooserImage();
        VerifyFrameAt(chooser, FrameCorner(code));
        QVERIFY(chooser.pixel(FrameCorner(from)) != Highlight());
        // Each small back stands 2 pixels inside its frame.
        for (int back = 0; back < 4; ++back)
            QCOMPARE(chooser.pixel(FrameCorner(back) + QPoint(2, 2)),
                     CardPictures::BackColour(back));
        // The face-down card on the table shows the new back at once.
        QCOMPARE(Pixel(*mTable, 60, 30), CardPictures::BackColour(code));
        QVERIFY(!mTable->mDirtyRect);
    }

    void damagedCardBackIsFramedAsideUntilAClick()
    {
        gPrefs->SetCardBack(7);
        MakePlayTable();
        Globals::ShowPrefsWindow();
        const QImage stray = ChooserImage();
        VerifyFrameAt(stray, QPoint(0, 3));
        for (int code = 1; code < 4; ++code)
            QVERIFY(stray.pixel(FrameCorner(code)) != Highlight());

        QTest::mouseClick(Chooser(), Qt::LeftButton, {}, QPoint(200, 40));
        QCOMPARE(StoredInteger(PrefKeys::CardBack), 2);
        VerifyFrameAt(ChooserImage(), FrameCorner(2));
        QCOMPARE(Pixel(*mTable, 60, 30), CardPictures::BackColour(2));
    }

    void everyChangeOutlivesTheStore()
    {
        // Without a play window or table each change is only stored.
        mShell->mPlayWindowOpen = false;
        Globals::ShowPrefsWindow();
        Choose(SaveGamesPopup(), 1);
        Choose(ScorePopup(), 1);
        for (const Switch& box : kSwitches)
            Find<QAbstractButton>(QLatin1String(box.box))->click();
        Find<QAbstractButton>(QStringLiteral("BlueRadioButton"))->click();
        {
            const ScriptedPicker picker(0xABCDEF);
            Well()->click();
        }
        QTest::mouseClick(Chooser(), Qt::LeftButton, {}, QPoint(240, 10));
        gPrefsWindow->close();
        QVERIFY(mShell->mPlayWindow.mComposed.isEmpty());

        // The database goes first, so the preferences cannot write themselves
        // on their way out: only what the window wrote is in the file.
        mStore->ReleaseDatabase();
        mStore.reset();
        mStore = std::make_unique<StoreGlobals>(DatabasePath());
        gPrefs->LoadPrefs();

        QCOMPARE(gPrefs->GetSaveGames(), 1);
        QCOMPARE(gPrefs->GetShowGameLoadedMessage(), false);
        QCOMPARE(gPrefs->GetConfirmNewGame(), false);
        QCOMPARE(gPrefs->GetUseClickLock(), true);
        QCOMPARE(gPrefs->GetShowScore(), false);
        QCOMPARE(gPrefs->GetShowTimer(), false);
        QCOMPARE(gPrefs->GetShowMoves(), false);
        QCOMPARE(gPrefs->GetShowScoreCumulative(), false);
        QCOMPARE(gPrefs->GetBackgroundColor(), 0xABCDEF);
        QCOMPARE(gPrefs->GetCardBack(), 3);
        // Nothing else was written.
        QCOMPARE(gPrefs->GetAlwaysAutoPlay(), false);
        QCOMPARE(PrefRows().size(), 10);

        // A new window shows them.
        Globals::ShowPrefsWindow();
        QCOMPARE(CheckedRadio(), QStringLiteral("CustomRadioButton"));
        QCOMPARE(Well()->GetColor(), 0xABCDEF);
        QCOMPARE(ScorePopup()->currentIndex(), 1);
        QVERIFY(!ScorePopup()->isEnabled());
        VerifyFrameAt(ChooserImage(), FrameCorner(3));
    }

private:
    // Opens the window and checks that no preference row changed: any write,
    // even of the value already stored, moves a row's timestamp.
    void OpenWritingNothing()
    {
        QVERIFY(AgeTimestamps());
        const QStringList before = PrefRows();
        Globals::ShowPrefsWindow();
        QVERIFY(gPrefsWindow);
        QCOMPARE(PrefRows(), before);
    }

    QString DatabasePath() const { return mFolder->filePath(QStringLiteral("test.prefs")); }

    // A play table with a face-down card at (60, 30) and an empty stack at
    // (10, 60), drawn in the stored colour and back; the rest is bare table.
    void MakePlayTable()
    {
        mTable = MakeTable(120, 100, 3, gPrefs->GetBackgroundColor(), gPrefs->GetCardBack());
        mTable->mDeck = std::make_unique<DeckClass>(1, 3);
        StackClass* cards = mTable->CreateStack(0);
        cards->mPosX = 60;
        cards->mPosY = 30;
        cards->AddCard(mTable->mDeck->mDeck[0].get());
        StackClass* empty = mTable->CreateStack(1);
        empty->mPosX = 10;
        empty->mPosY = 60;
        mTable->Draw(false);
        mTable->mDirtyRect.reset();
    }

    bool StoredBoolean(QLatin1StringView key)
    {
        return PrefsDatabaseClass::PrefToBoolean(gPrefsDatabase->GetPref(key));
    }

    int StoredColour()
    {
        return PrefsDatabaseClass::PrefToColor(gPrefsDatabase->GetPref(PrefKeys::BackgroundColor));
    }

    // Runs `sql` on a connection of its own, beside the store's.
    bool Exec(const char* sql, const std::function<void(sqlite3_stmt*)>& row = {})
    {
        sqlite3* db = nullptr;
        bool ok = sqlite3_open_v2(DatabasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                                  nullptr) == SQLITE_OK;
        sqlite3_stmt* statement = nullptr;
        ok = ok && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
        int rc = SQLITE_DONE;
        while (ok && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (row)
                row(statement);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return ok && rc == SQLITE_DONE;
    }

    bool AgeTimestamps() { return Exec("UPDATE Prefs SET Timestamp = '2001-01-01 00:00:00'"); }

    // Every row of the preferences table: name, timestamp and value as stored.
    QStringList PrefRows()
    {
        QStringList rows;
        const bool ok =
            Exec("SELECT PrefName, Timestamp, quote(PrefValue) FROM Prefs ORDER BY PrefName",
                 [&rows](sqlite3_stmt* statement) {
                     QStringList columns;
                     for (int i = 0; i < 3; ++i)
                         columns << QString::fromUtf8(
                             reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
                     rows << columns.join(QLatin1Char('|'));
                 });
        if (!ok)
            qWarning("cannot read the preference rows");
        return rows;
    }

    std::unique_ptr<CardPictures> mPictures;
    std::unique_ptr<MainMenuBar> mMenuBar;
    std::unique_ptr<QTemporaryDir> mFolder;
    std::unique_ptr<StoreGlobals> mStore;
    std::unique_ptr<RecordingShell> mShell;
    std::unique_ptr<TableClass> mTable;
};

DECKHAVEN_TEST(PrefsWindowTest)
#include "PrefsWindowTest.moc"
