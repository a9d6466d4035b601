// Times the undo of the largest game: one undo on a freshly dealt "Spider One
// Suit" table (416 cards, 312 of them on the off-table holder; large cards on
// a 1920 x 1200 table) - the deck rebuilt from the step, the restore and the
// full redraw flipped to the screen - and one undo step recorded on it.
//
// It uses the bundle's pictures when they are there, else card-sized pictures
// of its own, so it runs either way.
#include "BenchFigures.h"
#include "BenchPictures.h"
#include "cards/CardbackClass.h"
#include "cards/DeckClass.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackFullMarkerClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "games/GameFactory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const BenchPictures pictures;

    // The table as a new game leaves it: large cards, then the deck, the game
    // and its deal.
    TableClass table;
    table.resize(1920, 1200);
    table.Initialize();
    table.SetCardSize(3);
    table.mCardback->ChangeSize(3);
    table.mStackFullMarker->ChangeSize(3);
    for (const auto& placeholder : table.mPlaceholders)
        placeholder->ChangeSize(3);
    table.mDeck = std::make_unique<DeckClass>(8, 3);
    table.mDeck->Shuffle(4711);
    table.mCurrentGame = GameFactory::Create(GameType::SpiderOneSuit);
    GameClass& game = *table.mCurrentGame;
    game.Constructor();
    game.mGameNumber = 4711;
    game.InitialDeal();
    table.show();
    QApplication::processEvents();
    table.Draw(true);

    constexpr int kRuns = 101;
    std::vector<double> saves;
    std::vector<double> undos;
    std::vector<double> redraws;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        game.UndoSave();
        saves.push_back(Milliseconds(timer));
        timer.restart();
        table.GameUndo();
        undos.push_back(Milliseconds(timer));
        timer.restart();
        table.Draw(true);
        redraws.push_back(Milliseconds(timer));
    }

    // An undo that failed would leave no game, and the runs after it would
    // time nothing.
    if (!table.mCurrentGame) {
        std::fprintf(stderr, "the undo dropped the game\n");
        return 1;
    }
    const Figures save = Summarise(saves);
    const Figures undo = Summarise(undos);
    const Figures redraw = Summarise(redraws);
    std::printf("pictures: %s\n", pictures.Source());
    std::printf("cards: %d, stacks: %d\n", int(table.mDeck->mDeck.size()),
                int(table.mStacks.size()));
    std::printf("UndoSave (416 cards): median %.3f ms, min %.3f ms, max %.3f ms over %d runs\n",
                save.median, save.min, save.max, kRuns);
    std::printf("undo (rebuild, restore, full redraw): median %.3f ms, min %.3f ms, max %.3f ms "
                "over %d runs\n",
                undo.median, undo.min, undo.max, kRuns);
    std::printf("a full redraw alone, for comparison: median %.3f ms, min %.3f ms, max %.3f ms\n",
                redraw.median, redraw.min, redraw.max);
    return 0;
}
