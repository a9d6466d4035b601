/*
 * Checks how the play window builds its status line from the moves, score, timer, stock and stack
 * help parts. Each test opens a fresh window through the fixture, sets preferences through gPrefs,
 * feeds parts through the window's setters and reads back mStatusString and the status label. The
 * data rows pin the exact line, with kGap after each part except the help text. Other tests check
 * that hidden parts keep their values, that the redeal marker is filled from the current game,
 * that the label repaints only on a change, and that a dealt game's state reaches the window.
 */
#include "PlayWindowFixture.h"
#include "TestRegistry.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "store/GlobalPrefsClass.h"

#include <QLabel>
#include <QTest>

namespace {

// Eight spaces, the separator the expected lines put after each moves, score, timer and stock
// part; the help text ends the line with no gap after it.
const QString kGap(8, QLatin1Char(' '));

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    // Installs itself as an event filter, so every event the widget gets passes through
    // eventFilter first; it only watches and takes no ownership of the widget.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    // Paint events seen so far; tests compare it before and after a call to tell whether the label
    // was repainted.
    int mPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++mPaints;
        // Returning false lets the paint go on to the widget, so counting changes nothing that is
        // drawn.
        return false;
    }
};

// A game whose number of redeals left is not the base class's 0, so that the
// number can be told from the marker's other uses.
class RedealingGame : public GameClass
{
public:
    // Two, so the filled marker reads as 2 and cannot be mistaken for the base class's 0.
    int GetNumRedealsLeft() override { return 2; }
};

} // namespace

// The status line: its parts, their labels and order, the preferences that
// hide them, the stack help text and when the line is repainted.
class StatusLineTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init() and dropped by cleanup() around each test function.
    std::unique_ptr<PlayWindowFixture> f;

private slots:
    void init() { f = std::make_unique<PlayWindowFixture>(); }
    void cleanup() { f.reset(); }

    // Each value is set unless it is a null string.
    void composesTheLine_data()
    {
        QTest::addColumn<bool>("showMoves");
        QTest::addColumn<bool>("showScore");
        QTest::addColumn<bool>("showTimer");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("timer");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("stack");
        QTest::addColumn<QString>("line");

        // The help text appears as it is at the line's end, with no label and no gap after it.
        const QString waste = QStringLiteral("Waste: Holds cards dealt from stock.");
        QTest::newRow("every part") << true << true << true << "12"
                                    << "35"
                                    << "1:07"
                                    << "20" << waste
                                    << "Moves: 12" + kGap + "Score: 35" + kGap + "Time: 1:07" +
                                           kGap + "Stock: 20" + kGap + waste;
        // Null values mean no setter is called; the three parts shown by default still leave their
        // gaps, but stock and help text add nothing.
        QTest::newRow("nothing set yet: the shown parts leave their gaps")
            << true << true << true << QString() << QString() << QString() << QString() << QString()
            << kGap + kGap + kGap;
        QTest::newRow("score hidden, with its gap")
            << true << false << true << "3"
            << "-52"
            << "0:09" << QString() << QString() << "Moves: 3" + kGap + "Time: 0:09" + kGap;
        QTest::newRow("all three hidden, no stock: the help text alone")
            << false << false << false << "3"
            << "-52"
            << "0:09" << QString() << waste << waste;
        QTest::newRow("all three hidden, no stock, no help text")
            << false << false << false << "3"
            << "-52"
            << "0:09" << QString() << QString() << QString();
        // An empty but non-null stock value still goes through SetStockText, and the line keeps
        // the "Stock: " label with nothing after it.
        QTest::newRow("an empty stock value keeps its label")
            << false << false << false << QString() << QString() << QString() << "" << QString()
            << "Stock: " + kGap;
        QTest::newRow("negative score, clock past an hour")
            << false << true << true << QString() << "-104"
            << "1:02:09" << QString() << QString() << "Score: -104" + kGap + "Time: 1:02:09" + kGap;
    }

    void composesTheLine()
    {
        QFETCH(bool, showMoves);
        QFETCH(bool, showScore);
        QFETCH(bool, showTimer);
        QFETCH(QString, moves);
        QFETCH(QString, score);
        QFETCH(QString, timer);
        QFETCH(QString, stock);
        QFETCH(QString, stack);
        QFETCH(QString, line);

        gPrefs->SetShowMoves(showMoves);
        gPrefs->SetShowScore(showScore);
        gPrefs->SetShowTimer(showTimer);
        // Preferences are set before Open, so the window starts with them.
        PlayWindow* window = f->Open();
        if (!moves.isNull())
            window->SetMovesText(moves);
        if (!score.isNull())
            window->SetScoreText(score);
        if (!timer.isNull())
            window->SetTimerText(timer);
        if (!stock.isNull())
            window->SetStockText(stock);
        if (!stack.isNull())
            window->SetStackText(stack);
        // Recomposes explicitly, so the compared line reflects every part set above, whatever the
        // setters do on their own.
        window->ResetStatusText();
        QCOMPARE(window->mStatusString, line);
        // The label must show exactly the string the window composed.
        QCOMPARE(window->StatusText()->text(), line);
    }

    void hiddenPartsKeepTheirLatestValue()
    {
        PlayWindow* window = f->Open();
        window->SetScoreText(QStringLiteral("5"));
        gPrefs->SetShowScore(false);
        window->ResetStatusText();
        QVERIFY(!window->mStatusString.contains(QStringLiteral("Score")));

        window->SetScoreText(QStringLiteral("9"));
        // A setter alone does not bring a hidden part back into the line.
        QVERIFY(!window->mStatusString.contains(QStringLiteral("Score")));
        gPrefs->SetShowScore(true);
        window->ResetStatusText();
        // The score set while hidden, 9 rather than 5, shows once the preference is on again and
        // the line is recomposed.
        QVERIFY(window->mStatusString.contains(QStringLiteral("Score: 9") + kGap));
    }

    void theStockPartEmptiesBetweenGames()
    {
        PlayWindow* window = f->Open();
        window->SetStockText(QStringLiteral("24"));
        // SetStockText recomposes the line by itself, with no ResetStatusText call.
        QVERIFY(window->mStatusString.contains(QStringLiteral("Stock: 24")));
        window->ClearStockText();
        QVERIFY(window->mStockText.isEmpty());
        // With the stock cleared, only the gaps of the three default-shown parts remain, as in the
        // "nothing set yet" row.
        QCOMPARE(window->mStatusString, kGap + kGap + kGap);
    }

    void theRedealMarkerIsFilledOnce_data()
    {
        QTest::addColumn<bool>("withGame");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a game: its redeals, first marker only")
            << true << "Stock: 2 redeals left of <REDEAL_TEXT>.";
        QTest::newRow("no game: the marker stays")
            << false << "Stock: <REDEAL_TEXT> redeals left of <REDEAL_TEXT>.";
    }

    void theRedealMarkerIsFilledOnce()
    {
        QFETCH(bool, withGame);
        QFETCH(QString, shown);
        PlayWindow* window = f->Open();
        if (withGame)
            window->Table()->mCurrentGame = std::make_unique<RedealingGame>();
        window->SetStackText(QStringLiteral("Stock: <REDEAL_TEXT> redeals left of <REDEAL_TEXT>."));
        QCOMPARE(window->mStackText, shown);
        // The stack text ends the status line, so the filled text must be its tail.
        QVERIFY(window->mStatusString.endsWith(shown));
    }

    void repaintsOnlyWhenTheLineChanges()
    {
        PlayWindow* window = f->Open();
        const PaintCounter counter(window->StatusText());
        window->SetMovesText(QStringLiteral("1"));
        const int afterFirst = counter.mPaints;
        // The first change must repaint at least once; its count is the baseline.
        QVERIFY(afterFirst > 0);

        // The same values again, and a recomposition that gives the same line.
        window->SetMovesText(QStringLiteral("1"));
        // A null stack text and an explicit recomposition must both leave the same line, and so
        // add no paint.
        window->SetStackText(QString());
        window->ResetStatusText();
        QCOMPARE(counter.mPaints, afterFirst);

        // A part that its preference hides changes nothing that shows.
        gPrefs->SetShowTimer(false);
        // Recomposing after hiding the timer takes the timer out of the line; the count after that
        // is the new baseline.
        window->ResetStatusText();
        const int afterHiding = counter.mPaints;
        window->SetTimerText(QStringLiteral("0:01"));
        // Setting the hidden timer changes no shown text, so the label must not paint.
        QCOMPARE(counter.mPaints, afterHiding);

        window->SetStackText(QStringLiteral("Foundation: Builds upward in suit."));
        // A new help text changes the line and repaints it.
        QVERIFY(counter.mPaints > afterHiding);
    }

    void theGameReportsThroughTheWindow()
    {
        PlayWindow* window = f->Open();
        // Dealing makes the game report its state to the window itself.
        GameClass* game = f->Deal(QStringLiteral("Klondike Deal 1"));
        game->mMoves->AddMove();
        // One timer action gives the 0:01 checked below.
        game->mTimer->Event_Action();
        QCOMPARE(window->mMovesText, QStringLiteral("Moves: 1"));
        // The stored parts carry their labels, unlike the bare values passed to the setters in the
        // other tests.
        QCOMPARE(window->mScoreText, QStringLiteral("Score: -52"));
        QCOMPARE(window->mTimerText, QStringLiteral("Time: 0:01"));
        QCOMPARE(window->mStockText, QStringLiteral("Stock: 24"));
    }
};

// Registers the class with the test runner so its slots run.
DECKHAVEN_TEST(StatusLineTest)
#include "StatusLineTest.moc"
