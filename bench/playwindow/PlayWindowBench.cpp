// Times the play window at the large card size on a busy Spider table:
//  - one drag step: a synthesized mouse move on the table while a 13-card run
//    is dragged, until the table's flip has painted;
//  - one full resize: the window resized, the table laid out anew and redrawn.
//
// Until the table handles the mouse itself, the run is lifted the way the
// table lifts it, and the drag step is the table's own drawing of the moved run
// (place, draw, flip), run from the mouse-move event.
//
// It uses the bundle's pictures when they are there, else card-sized pictures
// of its own, so it runs either way.
#include "BenchFigures.h"
#include "BenchPictures.h"
#include "cards/CardClass.h"
#include "cards/DeckClass.h"
#include "cards/DragStackClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "games/GameFactory.h"
#include "games/GameSetup.h"
#include "games/SpiderClass.h"
#include "playwindow/PlayWindow.h"
#include "shell/App.h"
#include "shell/Globals.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefsDatabaseClass.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Counts the table's paints, so that a step that painted nothing is caught.
class PaintCounter : public QObject
{
public:
    int mPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++mPaints;
        return false;
    }
};

// A mouse event on the table with the left button held down (`button` is the
// one that changed, if any).
void SendMouse(TableClass* table, QEvent::Type type, const QPoint& at, Qt::MouseButton button)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), table->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(table, &event);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const BenchPictures pictures;
    QTemporaryDir folder;

    App app;
    GlobalPrefsClass prefs;
    gPrefs = &prefs;
    auto database = std::make_unique<PrefsDatabaseClass>(folder.path() + "/bench.prefs");
    gPrefsDatabase = database.get();

    Globals::ShowPlayWindow();
    PlayWindow* window = gPlayWindow;
    window->SetContentSize(1400, 900);
    Globals::ShowPlayWindow();
    QApplication::processEvents();
    TableClass* table = window->Table();

    // A dealt Spider game at the large size, with one column holding a whole
    // suit from king to ace face up.
    table->ChangeCardSize(3);
    table->mDeck = std::make_unique<DeckClass>(2, 3);
    table->mDeck->Shuffle(4711);
    table->mCurrentGame = GameFactory::Create(GameType::Spider);
    auto* game = static_cast<SpiderClass*>(table->mCurrentGame.get());
    game->Constructor();
    game->mGameNumber = 4711;
    game->InitialDeal();
    std::vector<CardClass*> run;
    for (int rank = 13; rank >= 1; --rank) {
        for (const auto& card : table->mDeck->mDeck) {
            if (card->mRank == rank && card->mSuit == 4 &&
                std::find(run.begin(), run.end(), card.get()) == run.end()) {
                run.push_back(card.get());
                break;
            }
        }
    }
    for (const auto& stack : table->mStacks)
        GameSetup::EmptyStack(stack.get());
    for (const auto& card : table->mDeck->mDeck) {
        card->mNextCard = nullptr;
        card->mStack = nullptr;
    }
    StackClass* columns[] = {game->tableau1, game->tableau2, game->tableau3, game->tableau4,
                             game->tableau5, game->tableau6, game->tableau7, game->tableau8,
                             game->tableau9, game->tableau10};
    for (CardClass* card : run) {
        card->mFace = 1;
        columns[0]->AddCard(card);
    }
    int dealt = 0;
    for (const auto& card : table->mDeck->mDeck) {
        if (std::find(run.begin(), run.end(), card.get()) != run.end())
            continue;
        StackClass* target = dealt < 54 ? columns[1 + dealt % 9] : game->stock;
        card->mFace = dealt < 54 && dealt >= 45 ? 1 : 2;
        target->AddCard(card.get());
        ++dealt;
    }
    table->Event_Paint();

    PaintCounter paints;
    table->installEventFilter(&paints);

    // The run picked up by its king and dragged with the button held.
    CardClass* king = run.front();
    const QPoint grab(king->mPosX + king->mWidth / 2, king->mPosY + 10);
    SendMouse(table, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    SendMouse(table, QEvent::MouseMove, grab + QPoint(3, 3), Qt::NoButton);
    if (!table->mDragStack) {
        std::fprintf(stderr, "the table did not lift the run\n");
        return 1;
    }

    constexpr int kSteps = 401;
    std::vector<double> steps;
    const int paintsBefore = paints.mPaints;
    for (int i = 0; i < kSteps; ++i) {
        // A wandering path over the table, 7 pixels a step.
        const QPoint at = grab + QPoint((i * 7) % 600, (i * 5) % 300);
        QElapsedTimer timer;
        timer.start();
        SendMouse(table, QEvent::MouseMove, at, Qt::NoButton);
        steps.push_back(Milliseconds(timer));
    }
    const int stepPaints = paints.mPaints - paintsBefore;
    // Back where it came from.
    SendMouse(table, QEvent::MouseButtonRelease, grab, Qt::LeftButton);
    table->Event_Paint();

    constexpr int kResizes = 101;
    std::vector<double> resizes;
    int missed = 0;
    for (int i = 0; i < kResizes; ++i) {
        const QSize size = i % 2 ? QSize(1400, 900) : QSize(1320, 860);
        const int before = paints.mPaints;
        QElapsedTimer timer;
        timer.start();
        window->SetContentSize(size.width(), size.height());
        resizes.push_back(Milliseconds(timer));
        if (table->size() != QSize(size.width(), size.height() - 30) || paints.mPaints == before)
            ++missed;
        QApplication::processEvents();
    }

    // For comparison: the table's own part, its re-layout and redraw.
    std::vector<double> redraws;
    for (int i = 0; i < kResizes; ++i) {
        QElapsedTimer timer;
        timer.start();
        table->Event_Paint();
        redraws.push_back(Milliseconds(timer));
    }

    const Figures step = Summarise(steps);
    const Figures resize = Summarise(resizes);
    std::printf("pictures: %s\n", pictures.Source());
    std::printf("Spider, large cards, %d x %d table, 13-card run dragged\n", table->width(),
                table->height());
    std::printf("drag step (mouse move to painted flip): median %.3f ms, min %.3f ms, max %.3f ms "
                "over %d moves, %d paints\n",
                step.median, step.min, step.max, kSteps, stepPaints);
    std::printf("full resize (window, layout, table redraw): median %.3f ms, min %.3f ms, "
                "max %.3f ms over %d resizes%s\n",
                resize.median, resize.min, resize.max, kResizes,
                missed ? " (some did not reach the table at once)" : "");

    const Figures redraw = Summarise(redraws);
    std::printf(
        "the table's re-layout and redraw alone: median %.3f ms, min %.3f ms, max %.3f ms\n",
        redraw.median, redraw.min, redraw.max);

    gPrefs = nullptr;
    gPrefsDatabase = nullptr;
    delete gPlayWindow.data();
    gTable = nullptr;
    database.reset();
    return stepPaints < kSteps || missed ? 1 : 0;
}
