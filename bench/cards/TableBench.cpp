// Times the two drawing paths of the play table that must stay fast: a full
// redraw of a Spider table (104 large cards on a 1920 x 1200 table, flipped to
// the screen) and one drag frame of a 13-card run moving across it.
//
// It uses the bundle's pictures when they are there, else card-sized pictures
// of its own, so it runs either way.
#include "BenchFigures.h"
#include "BenchPictures.h"
#include "cards/CardClass.h"
#include "cards/CardbackClass.h"
#include "cards/DeckClass.h"
#include "cards/DragStackClass.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackClass.h"
#include "cards/StackFullMarkerClass.h"
#include "engine/TableClass.h"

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

    TableClass table;
    table.resize(1920, 1200);
    table.Initialize();
    table.mCardSize = 3;
    table.mCardback->ChangeSize(3);
    table.mStackFullMarker->ChangeSize(3);
    for (const auto& placeholder : table.mPlaceholders)
        placeholder->ChangeSize(3);
    table.mDeck = std::make_unique<DeckClass>(2, 3);
    table.mDeck->Shuffle(1);
    const int cardWidth = table.GetCardWidth();

    // Ten columns holding all 104 cards: face down first, the last eight
    // of each column face up (the first column holds 13 face-up cards for the
    // drag).
    std::vector<StackClass*> columns;
    for (int i = 0; i < 10; ++i) {
        StackClass* column = table.CreateStack(0);
        column->mPosX = 10 + i * (cardWidth + 12);
        column->mPosY = 20;
        column->mFaceDownDisplaceY = 0.07;
        column->mFaceUpDisplaceY = 0.26;
        columns.push_back(column);
    }
    for (int i = 0; i < 10; ++i) {
        const int count = i == 0 ? 14 : (i < 6 ? 10 : 10);
        for (int k = 0; k < count; ++k) {
            CardClass* card = table.mDeck->DrawCard();
            if (!card)
                break;
            card->mFace = (i == 0 ? k >= 1 : k >= 2) ? 1 : 2;
            columns[i]->AddCard(card);
        }
    }
    table.show();
    QApplication::processEvents();

    constexpr int kRuns = 51;
    std::vector<double> redraws;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        table.Draw(true);
        redraws.push_back(timer.nsecsElapsed() / 1e6);
    }

    // Pick up the 13 face-up cards of the first column and drag them across.
    CardClass* grabbed = columns[0]->mBottomCard->mNextCard;
    table.mLastMouseDownX = grabbed->mPosX + 20;
    table.mLastMouseDownY = grabbed->mPosY + 10;
    table.CreateDragStack(grabbed);
    DragStackClass* run = table.mDragStack.get();
    int runLength = run->GetNumCards(3);
    std::vector<double> frames;
    for (int frame = 0; frame < 400; ++frame) {
        const int x = 40 + (frame * 7) % 1700;
        const int y = 60 + (frame * 3) % 500;
        QElapsedTimer timer;
        timer.start();
        run->SetPositionFromGrabPosition(x, y);
        run->Draw();
        table.FlipBuffer();
        frames.push_back(timer.nsecsElapsed() / 1e6);
    }
    table.DestroyDragStack();

    const Figures redraw = Summarise(redraws);
    const Figures drag = Summarise(frames);
    std::printf("pictures: %s\n", pictures.Source());
    std::printf("full redraw of a Spider table (104 large cards, 1920 x 1200): median %.3f ms, "
                "min %.3f ms, max %.3f ms over %d runs\n",
                redraw.median, redraw.min, redraw.max, kRuns);
    std::printf("drag frame of a %d-card run: median %.3f ms, min %.3f ms, max %.3f ms over %d "
                "frames\n",
                runLength, drag.median, drag.min, drag.max, int(frames.size()));
    table.InitializeStacks();
    return 0;
}
