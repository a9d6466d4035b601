#include "CardFixtures.h"
#include "CardPicturesTest.h"
#include "TestRegistry.h"
#include "cards/BufferedPictureClass.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/CardbackClass.h"
#include "cards/DeckClass.h"
#include "cards/DragStackClass.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackClass.h"
#include "engine/TableClass.h"
#include "shell/Globals.h"
#include "store/GlobalPrefsClass.h"

#include <QColor>
#include <QPaintEvent>
#include <QTest>

namespace {

constexpr QRgb kTable = 0xFF26400D;

// A table that remembers which areas its paint events were asked to copy.
class RecordingTable : public TableClass
{
public:
    QList<QRect> mPainted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        mPainted.append(event->rect());
        TableClass::paintEvent(event);
    }
};

// A table that remembers where each flight of a card or run ended.
class AimingTable : public TableClass
{
public:
    QList<QPoint> mAims;

    void AnimatePicture(const QImage* picture, int fromX, int fromY, int toX, int toY,
                        int ticks) override
    {
        mAims.append(QPoint(toX, toY));
        TableClass::AnimatePicture(picture, fromX, fromY, toX, toY, ticks);
    }

    void AnimateDragStack(int x, int y) override
    {
        mAims.append(QPoint(x, y));
        TableClass::AnimateDragStack(x, y);
    }
};

QImage Square(int size, QRgb colour)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

QRgb Rgb(int colour)
{
    return 0xFF000000 | QRgb(colour);
}

} // namespace

class DrawingTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void init()
    {
        mTable = MakeTable(200, 150, 3);
        mTable->mDeck = std::make_unique<DeckClass>(1, 3);
    }

    void cleanup() { mTable.reset(); }

    void singleCardIsDrawnWhole()
    {
        StackClass* stack = Stack(20, 20, 0.0, 0.26);
        Card(0)->mFace = 1;
        stack->AddCard(Card(0));
        stack->Draw();
        const QRgb face = CardPictures::FaceColour(1, 1);
        QCOMPARE(Pixel(*mTable, 20, 20), face);
        QCOMPARE(Pixel(*mTable, 41, 49), face);
        QCOMPARE(Pixel(*mTable, 42, 49), kTable);
        QCOMPARE(Pixel(*mTable, 41, 50), kTable);
        QCOMPARE(*mTable->mDirtyRect, RectClass(20, 20, 22, 30));
    }

    // A fanned card leaves out the two corner boxes (5 x 10 on large cards)
    // that face the card beneath, so that card's corners stay visible.
    void verticalFanLeavesOutTopCorners()
    {
        StackClass* stack = Stack(20, 20, 0.0, 0.5);
        for (int i : {0, 1}) {
            Card(i)->mFace = 1;
            stack->AddCard(Card(i));
        }
        stack->Draw();
        const QRgb lower = CardPictures::FaceColour(1, 1);
        const QRgb upper = CardPictures::FaceColour(2, 1);
        QCOMPARE(Card(1)->mPosY, 35);
        QCOMPARE(Pixel(*mTable, 20, 35), lower); // left corner box
        QCOMPARE(Pixel(*mTable, 24, 44), lower);
        QCOMPARE(Pixel(*mTable, 41, 35), lower); // right corner box
        QCOMPARE(Pixel(*mTable, 37, 44), lower);
        QCOMPARE(Pixel(*mTable, 25, 35), upper); // top band between them
        QCOMPARE(Pixel(*mTable, 36, 44), upper);
        QCOMPARE(Pixel(*mTable, 20, 45), upper); // full width below
        QCOMPARE(Pixel(*mTable, 41, 64), upper);
        QCOMPARE(Pixel(*mTable, 20, 65), kTable);
    }

    void horizontalFanLeavesOutLeftCorners()
    {
        StackClass* stack = Stack(20, 20, 0.5, 0.0);
        for (int i : {0, 1}) {
            Card(i)->mFace = 1;
            stack->AddCard(Card(i));
        }
        stack->Draw();
        const QRgb lower = CardPictures::FaceColour(1, 1);
        const QRgb upper = CardPictures::FaceColour(2, 1);
        QCOMPARE(Card(1)->mPosX, 31);
        QCOMPARE(Pixel(*mTable, 31, 20), lower); // top-left corner box
        QCOMPARE(Pixel(*mTable, 40, 24), lower);
        QCOMPARE(Pixel(*mTable, 31, 49), lower); // bottom-left corner box
        QCOMPARE(Pixel(*mTable, 40, 45), lower);
        QCOMPARE(Pixel(*mTable, 31, 25), upper); // left band
        QCOMPARE(Pixel(*mTable, 40, 44), upper);
        QCOMPARE(Pixel(*mTable, 41, 20), upper); // full height to the right
        QCOMPARE(Pixel(*mTable, 52, 49), upper);
        QCOMPARE(Pixel(*mTable, 53, 20), kTable);
    }

    void pileWithoutDisplacementDrawsOnlyTopCard()
    {
        StackClass* stack = Stack(20, 20, 0.0, 0.0);
        stack->AddCard(Card(0));
        stack->AddCard(Card(1));
        Card(1)->mFace = 1;
        mTable->mDirtyRect.reset();
        stack->Draw();
        QCOMPARE(Pixel(*mTable, 20, 20), CardPictures::FaceColour(2, 1));
        QCOMPARE(*mTable->mDirtyRect, RectClass(20, 20, 22, 30));
    }

    void faceDownCardDrawsTheBack_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("colourCode");
        QTest::newRow("blue") << 3 << 3;
        QTest::newRow("red") << 0 << 0;
        // A damaged preference shows the red back rather than nothing.
        QTest::newRow("code 7") << 7 << 0;
    }

    void faceDownCardDrawsTheBack()
    {
        QFETCH(int, code);
        QFETCH(int, colourCode);
        mTable.reset();
        mTable = MakeTable(200, 150, 3, 0x26400D, code);
        mTable->mDeck = std::make_unique<DeckClass>(1, 3);
        StackClass* stack = Stack(60, 30, 0.0, 0.0);
        stack->AddCard(Card(5));
        stack->Draw();
        QCOMPARE(Pixel(*mTable, 60, 30), CardPictures::BackColour(colourCode));
        QCOMPARE(Pixel(*mTable, 81, 59), CardPictures::BackColour(colourCode));
    }

    void emptyStackShowsTintedPlaceholder()
    {
        StackClass* empty = mTable->CreateStack(1);
        empty->mPosX = 50;
        empty->mPosY = 50;
        StackClass* none = mTable->CreateStack(18);
        none->mPosX = 100;
        none->mPosY = 50;
        mTable->Draw(false);
        const QRgb tint = Rgb(PlaceholderClass::TintFor(0x26400D));
        QCOMPARE(Pixel(*mTable, 52, 52), tint);
        QCOMPARE(Pixel(*mTable, 69, 77), tint);
        QCOMPARE(Pixel(*mTable, 51, 52), kTable); // outside the shape
        QCOMPARE(Pixel(*mTable, 102, 52), kTable);

        // The default colour's tint: same hue, saturation down and value up by 0.15.
        const QColor colour = QColor::fromRgb(tint);
        QVERIFY(qAbs(colour.hsvHueF() - 0.252) < 0.01);
        QVERIFY(qAbs(colour.hsvSaturationF() - 0.647) < 0.01);
        QVERIFY(qAbs(colour.valueF() - 0.401) < 0.01);

        // A new table colour re-tints every placeholder, shape and size kept.
        SetTablePrefs(0, 0xD0D0F0);
        mTable->SetBackgroundColor(0xD0D0F0);
        mTable->Draw(false);
        QCOMPARE(Pixel(*mTable, 52, 52), Rgb(PlaceholderClass::TintFor(0xD0D0F0)));
        QCOMPARE(Pixel(*mTable, 51, 52), Rgb(0xD0D0F0));
        QCOMPARE(mTable->mPlaceholders[1]->mWidth, 22);
        SetTablePrefs(0, 0x26400D);
    }

    // Saturation and value must stay within 0..1 before they make a colour; the
    // branch is decided on the exact channel values.
    void placeholderTint_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<double>("saturation");
        QTest::addColumn<double>("value");
        QTest::newRow("value exactly 0.8 is lightened") << 0xCC3333 << 0.6 << 0.95;
        QTest::newRow("brightest channel 205 is darkened") << 0xCD3333 << 0.851 << 0.704;
        QTest::newRow("grey stays grey, dark") << 0x404040 << 0.0 << 0.401;
        QTest::newRow("grey stays grey, light") << 0xE0E0E0 << 0.0 << 0.778;
        QTest::newRow("saturated light: saturation clamped") << 0xFF0000 << 1.0 << 0.9;
        QTest::newRow("nearly grey dark: saturation clamped") << 0x1A1A1B << 0.0 << 0.256;
        QTest::newRow("black") << 0x000000 << 0.0 << 0.15;
        QTest::newRow("white") << 0xFFFFFF << 0.0 << 0.9;
    }

    void placeholderTint()
    {
        QFETCH(int, colour);
        QFETCH(double, saturation);
        QFETCH(double, value);
        const QColor tint = QColor::fromRgb(Rgb(PlaceholderClass::TintFor(colour)));
        QVERIFY2(qAbs(tint.hsvSaturationF() - saturation) < 0.01,
                 qPrintable(QString::number(tint.hsvSaturationF())));
        QVERIFY2(qAbs(tint.valueF() - value) < 0.01, qPrintable(QString::number(tint.valueF())));
        if (saturation > 0)
            QVERIFY(qAbs(tint.hsvHueF() - QColor::fromRgb(Rgb(colour)).hsvHueF()) < 0.01);
    }

    void placeholderKindsWithoutPicture()
    {
        for (int kind : {18, 19}) {
            for (int size : {1, 2, 3}) {
                PlaceholderClass placeholder(kind, size);
                placeholder.SetContrast();
                QVERIFY(!placeholder.mPicture);
                QCOMPARE(placeholder.mWidth, 0);
                QCOMPARE(placeholder.mHeight, 0);
                QCOMPARE(placeholder.mPlaceholder, kind);
                mTable->mDirtyRect.reset();
                placeholder.Draw(mTable.get(), 10, 10);
                QVERIFY(!mTable->mDirtyRect);
            }
        }
        PlaceholderClass sized(13, 1);
        QCOMPARE(sized.mWidth, 14);
        sized.ChangeSize(1);
        QCOMPARE(sized.mWidth, 14);
        sized.ChangeSize(0);
        QVERIFY(!sized.mPicture);
    }

    void fullStackShowsMarker()
    {
        StackClass* foundation = Stack(100, 20, 0.0, 0.0);
        foundation->mFullNumCards = 3;
        StackClass* column = Stack(20, 20, 0.0, 0.26);
        for (int i = 0; i < 3; ++i) {
            Card(i)->mFace = 1;
            foundation->AddCard(Card(i));
            Card(10 + i)->mFace = 1;
            column->AddCard(Card(10 + i));
        }
        mTable->Draw(false);
        QCOMPARE(Pixel(*mTable, 100, 20), CardPictures::kMarker);
        QCOMPARE(Pixel(*mTable, 107, 27), CardPictures::kMarker);
        QCOMPARE(Pixel(*mTable, 108, 20), CardPictures::FaceColour(3, 1));
        // Full count 0: never a marker.
        QCOMPARE(Pixel(*mTable, 25, 40), CardPictures::FaceColour(13, 1));

        // One short of full: no marker. Empty: the placeholder only.
        mTable->mStacks[1]->AddCard(Card(2));
        mTable->Draw(false);
        QCOMPARE(Pixel(*mTable, 100, 20), CardPictures::FaceColour(2, 1));
        foundation->mFullNumCards = 0;
        StackClass* empty = Stack(150, 20, 0.0, 0.0);
        empty->mFullNumCards = 1;
        mTable->Draw(false);
        QCOMPARE(Pixel(*mTable, 150, 20), kTable);
        QCOMPARE(Pixel(*mTable, 152, 22), Rgb(PlaceholderClass::TintFor(0x26400D)));
    }

    void dirtyRectangleGrowsToTheBox()
    {
        const QImage big = Square(20, qRgb(1, 2, 3)).scaled(20, 30);
        const QImage small = Square(5, qRgb(1, 2, 3));
        mTable->DrawPicture(&big, 50, 50);
        QCOMPARE(*mTable->mDirtyRect, RectClass(50, 50, 20, 30));
        mTable->DrawPicture(&small, 40, 60);
        QCOMPARE(*mTable->mDirtyRect, RectClass(40, 50, 30, 30));
        mTable->EraseRect(5, 5, 0, 0);
        QCOMPARE(*mTable->mDirtyRect, RectClass(5, 5, 65, 75));

        // Neither the colour nor a copy out of the buffer draws anything.
        const QImage before = mTable->mBuffer.copy();
        mTable->SetBackgroundColor(0x112233);
        QImage saved = BufferedCanvasClass::NewOffscreenPicture(10, 10);
        mTable->CopyBufferToPicture(&saved, RectClass(45, 55, 10, 10));
        QCOMPARE(*mTable->mDirtyRect, RectClass(5, 5, 65, 75));
        QCOMPARE(mTable->mBuffer, before);
        QCOMPARE(saved.pixel(0, 0), kTable);
        QCOMPARE(saved.pixel(9, 9), qRgb(1, 2, 3));
        mTable->EraseRect(0, 0, 1, 1);
        QCOMPARE(Pixel(*mTable, 0, 0), Rgb(0x112233));
    }

    void flipCopiesTheDirtyBoxOrEverything()
    {
        mTable.reset();
        SetTablePrefs(0, 0x26400D);
        RecordingTable table;
        table.resize(200, 150);
        table.Initialize();
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.mPainted.clear();

        const QImage square = Square(10, qRgb(250, 0, 0));
        table.DrawPicture(&square, 0, 0);
        table.DrawPicture(&square, 100, 120);
        table.FlipBuffer();
        QCOMPARE(table.mPainted, QList<QRect>{QRect(0, 0, 110, 130)});
        QVERIFY(!table.mDirtyRect);
        // Nothing drawn since: the whole buffer.
        table.FlipBuffer();
        QCOMPARE(table.mPainted.last(), QRect(0, 0, 200, 150));
        // A box reaching past the edge copies the part inside.
        table.DrawPicture(&square, 195, 145);
        table.FlipBuffer();
        QCOMPARE(table.mPainted.last(), QRect(195, 145, 5, 5));

        // The screen shows the buffer.
        const QImage shown = table.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixel(5, 5), qRgb(250, 0, 0));
        QCOMPARE(shown.pixel(50, 50), kTable);
        QVERIFY(gTable == &table);
        table.hide();
    }

    void resizeRebuildsBufferAndRelaysOut()
    {
        mTable.reset();
        SetTablePrefs(0, 0x26400D);
        TableClass table;
        table.resize(200, 150);
        table.Initialize();
        table.mCardSize = 3;
        table.mDeck = std::make_unique<DeckClass>(1, 3);
        StackClass* column = table.CreateStack(0);
        column->mPosY = 10;
        column->mFaceUpDisplaceY = 0.5;
        for (int i = 0; i < 10; ++i) {
            table.mDeck->mDeck[i]->mFace = 1;
            column->AddCard(table.mDeck->mDeck[i].get());
        }
        // 10 cards from y 10, the top one 30 high, within 150 - 10 pixels:
        // steps of 11, not 15.
        QCOMPARE(column->mTopCard->mPosY, 10 + 9 * 11);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.resize(220, 100);
        QCoreApplication::processEvents();
        QCOMPARE(table.mBuffer.size(), QSize(220, 100));
        // Squeezed again to fit 100 - 10 pixels: steps of 5.
        QCOMPARE(column->mTopCard->mPosY, 10 + 9 * 5);
        QCOMPARE(Pixel(table, 10, 10 + 9 * 5), CardPictures::FaceColour(10, 1));
        table.InitializeStacks();
        table.hide();
    }

    void spriteRestoresWhatItCovered()
    {
        StackClass* stack = Stack(20, 20, 0.0, 0.0);
        Card(0)->mFace = 1;
        stack->AddCard(Card(0));
        stack->Draw();
        const QImage before = mTable->mBuffer.copy();
        const QImage red = Square(10, qRgb(250, 0, 0));
        {
            BufferedPictureClass sprite(mTable.get(), &red, 15, 15);
            QCOMPARE(mTable->mBuffer, before);
            mTable->mDirtyRect.reset();
            sprite.SetPosition(25, 25);
            QCOMPARE(mTable->mBuffer, before);
            QVERIFY(!mTable->mDirtyRect);
            sprite.Draw();
            QCOMPARE(Pixel(*mTable, 25, 25), qRgb(250, 0, 0));
            QCOMPARE(Pixel(*mTable, 15, 15), kTable);
            sprite.Draw(); // same place again: same picture
            QCOMPARE(Pixel(*mTable, 34, 34), qRgb(250, 0, 0));
            mTable->mDirtyRect.reset();
            sprite.SetPosition(30, 30); // overlapping the old place
            sprite.Draw();
            QCOMPARE(Pixel(*mTable, 25, 25), CardPictures::FaceColour(1, 1));
            QCOMPARE(*mTable->mDirtyRect, RectClass(25, 25, 15, 15));
        }
        QCOMPARE(mTable->mBuffer, before);
        QCOMPARE(*mTable->mDirtyRect, RectClass(25, 25, 15, 15));

        // Dropped without ever drawing: the buffer is as it was, the area dirty.
        mTable->mDirtyRect.reset();
        {
            BufferedPictureClass idle(mTable.get(), &red, 70, 80);
        }
        QCOMPARE(mTable->mBuffer, before);
        QCOMPARE(*mTable->mDirtyRect, RectClass(70, 80, 10, 10));
    }

    // Teardown must not draw into a table that is already gone.
    void spritesAndRunsOutliveTheirTable()
    {
        const QImage red = Square(10, qRgb(250, 0, 0));
        DeckClass cards(1, 3); // outlives the run that holds one of them
        auto sprite = std::make_unique<BufferedPictureClass>(mTable.get(), &red, 5, 5);
        sprite->Draw();
        auto run = std::make_unique<DragStackClass>(mTable.get());
        StackClass* stack = Stack(20, 20, 0.0, 0.26);
        stack->AddCard(cards.mDeck[0].get());
        run->AddCard(cards.mDeck[0].get());
        run->CreateBuffer();
        run->SetBuffer();
        mTable.reset();
        QVERIFY(!gTable);
        sprite.reset();
        run.reset();
    }

    // While a run is dragged it is laid out with full steps, also when picking
    // it up squeezed it to fit a short table; its saved background must cover
    // all of it, or its lowest rows smear across the table.
    void draggedRunLeavesNoSmear()
    {
        mTable.reset();
        mTable = MakeTable(200, 60, 1);
        mTable->mDeck = std::make_unique<DeckClass>(1, 1);
        StackClass* source = Stack(0, 0, 0.0, 0.26);
        for (int i = 0; i < 13; ++i) {
            Card(i)->mFace = 1;
            source->AddCard(Card(i));
        }
        mTable->Draw(false);
        mTable->mLastMouseDownX = 3;
        mTable->mLastMouseDownY = 4;
        mTable->CreateDragStack(Card(0));
        DragStackClass* run = mTable->mDragStack.get();
        QCOMPARE(run->mStackFrom, source);
        QVERIFY(source->IsEmpty());
        QCOMPARE(run->mGrabPosX, 3);
        QCOMPARE(run->mGrabPosY, 4);
        QCOMPARE(Card(5)->mStackID, -1);
        QCOMPARE(Card(5)->GetStack(), run);
        // 13 small cards, 5 pixels apart: 12 x 5 + 20.
        QCOMPARE(run->mBuffer.size(), QSize(14, 80));

        run->SetPositionFromGrabPosition(103, 4);
        run->Draw();
        QCOMPARE(Pixel(*mTable, 105, 58), CardPictures::FaceColour(12, 1));
        run->SetPosition(150, 0);
        run->Draw();
        for (int y = 0; y < 60; ++y)
            QCOMPARE(Pixel(*mTable, 105, y), kTable);
        QCOMPARE(Pixel(*mTable, 155, 59), CardPictures::FaceColour(12, 1));
        mTable->DestroyDragStack();
        QCOMPARE(Pixel(*mTable, 155, 59), kTable);
    }

    void dragStackLayout()
    {
        StackClass* source = Stack(0, 0, 0.0, 0.26);
        for (int i = 0; i < 3; ++i) {
            Card(i)->mFace = 1;
            Card(i)->mHeight = 100;
            source->AddCard(Card(i));
        }
        mTable->mLastMouseDownX = 12;
        mTable->mLastMouseDownY = 30;
        mTable->CreateDragStack(Card(0));
        DragStackClass* run = mTable->mDragStack.get();
        run->SetPositionFromGrabPosition(200, 150);
        QCOMPARE(QPoint(Card(0)->mPosX, Card(0)->mPosY), QPoint(188, 120));
        QCOMPARE(QPoint(Card(1)->mPosX, Card(1)->mPosY), QPoint(188, 146));
        QCOMPARE(QPoint(Card(2)->mPosX, Card(2)->mPosY), QPoint(188, 172));
        QCOMPARE(run->GetCenterPosX(), 188 + 11);
        QCOMPARE(run->GetCenterPosY(), 120);
        // Half a pixel goes to the nearest whole pixel, as everywhere on the
        // table, not towards zero.
        Card(0)->mWidth = 81;
        run->SetPosition(100, 10);
        QCOMPARE(run->GetCenterPosX(), 141);
        // A card lying on a face-down card of the run lies exactly on it.
        Card(1)->mFace = 2;
        run->SetPosition(10, 10);
        QCOMPARE(Card(2)->mPosY, Card(1)->mPosY);
        mTable->DestroyDragStack();
        DragStackClass empty(nullptr);
        QCOMPARE(empty.GetCenterPosX(), -1);
        QCOMPARE(empty.GetCenterPosY(), 0);
    }

    void dropCandidatesByOverlapArea()
    {
        std::vector<StackClass*> list{nullptr};
        mTable->GetStacksOverlappedByDragStack(list);
        QCOMPARE(list.size(), size_t(1)); // no drag stack: left as it was

        StackClass* source = Stack(0, 100, 0.0, 0.0);
        StackClass* small = Stack(30, 0, 0.0, 0.0);    // overlaps 2 columns
        StackClass* large = Stack(40, 20, 0.0, 0.0);   // overlaps 12 columns
        StackClass* touching = Stack(52, 0, 0.0, 0.0); // shares an edge only
        StackClass* fan = mTable->CreateStack(18);     // no picture, 0 by 0
        fan->mPosX = 45;
        fan->mPosY = 10;
        source->AddCard(Card(0));
        mTable->CreateDragStack(Card(0));
        mTable->mDragStack->SetPosition(30, 10);
        mTable->GetStacksOverlappedByDragStack(list);
        // Card at (30, 10) 22 x 30: small (30..52 x 0..30) overlaps 22 x 20,
        // large (40..62 x 20..50) 12 x 20.
        QCOMPARE(list, (std::vector<StackClass*>{large, small}));
        Q_UNUSED(touching);

        mTable->mDragStack->SetPosition(0, 95);
        mTable->GetStacksOverlappedByDragStack(list);
        QCOMPARE(list, std::vector<StackClass*>{source});
        mTable->mDragStack->SetPosition(150, 120);
        mTable->GetStacksOverlappedByDragStack(list);
        QVERIFY(list.empty());
        mTable->DestroyDragStack();
    }

    void dropAnimatesOntoTargetAndFlipsSource()
    {
        SteppingSystem clock;
        StackClass* source = Stack(10, 10, 0.0, 0.26);
        source->mAutoFlip = true;
        StackClass* target = Stack(100, 10, 0.0, 0.26);
        source->AddCard(Card(0)); // face down
        for (int i = 1; i < 3; ++i) {
            Card(i)->mFace = 1;
            source->AddCard(Card(i));
        }
        Card(5)->mFace = 1;
        target->AddCard(Card(5));
        mTable->CreateDragStack(Card(1));
        mTable->MoveSelectedCardTo(target);
        QVERIFY(!mTable->mDragStack);
        QCOMPARE(target->GetNumCards(3), 3);
        QCOMPARE(Card(1)->GetStack(), target);
        QCOMPARE(Card(1)->mStackID, target->mStackID);
        QCOMPARE(QPoint(Card(1)->mPosX, Card(1)->mPosY), QPoint(100, 18));
        QCOMPARE(Card(0)->mFace, 1);
        QVERIFY(clock.mReads >= 5);

        // A run that nobody takes goes back where it came from.
        mTable->CreateDragStack(Card(2));
        mTable->mDragStack->SetPosition(60, 90);
        mTable->mDragStack->ReturnToStack();
        QCOMPARE(Card(2)->GetStack(), target);
        QCOMPARE(target->mTopCard, Card(2));
        mTable->DestroyDragStack();

        // Also a run that the table does not hold (so nothing animates it)
        // keeps its source while it is drawn, and goes back there.
        {
            DragStackClass loose(mTable.get());
            loose.AddCard(Card(1));
            loose.CreateBuffer();
            loose.SetBuffer();
            loose.SetPosition(60, 90);
            loose.ReturnToStack();
            QCOMPARE(loose.mStackFrom, target);
            QVERIFY(loose.IsEmpty());
            QCOMPARE(target->mTopCard, Card(2));
            QCOMPARE(Card(1)->GetStack(), target);
        }
    }

    // A move draws one frame per tick and sleeps in between, never spinning
    // on the clock: here time only passes while the animation waits.
    void animationWaitsOneTickPerFrame()
    {
        struct WaitingClock : FakeSystem
        {
            void WaitForTick(qint64 tick) override
            {
                mWaits.append(tick - mTicks);
                FakeSystem::WaitForTick(tick);
            }
            QList<qint64> mWaits;
        } clock;
        StackClass* stock = Stack(10, 10, 0.0, 0.0);
        StackClass* waste = Stack(60, 10, 0.0, 0.0);
        stock->AddCard(Card(0));
        mTable->MoveCardToStackAnimated(Card(0), waste, 1);
        QCOMPARE(clock.mWaits, QList<qint64>(5, 1));
        QCOMPARE(waste->mTopCard, Card(0));
    }

    void singleCardMoveAnimated()
    {
        SteppingSystem clock;
        StackClass* stock = Stack(10, 10, 0.0, 0.0);
        StackClass* waste = Stack(60, 10, 0.0, 0.0);
        stock->AddCard(Card(0));
        stock->AddCard(Card(1));
        mTable->MoveCardToStackAnimated(Card(1), waste, 1);
        QCOMPARE(waste->mTopCard, Card(1));
        QCOMPARE(Card(1)->mFace, 1);
        QCOMPARE(stock->mTopCard, Card(0));
        mTable->MoveCardToStackAnimated(Card(0), waste, 0);
        QCOMPARE(Card(0)->mFace, 2);
        QCOMPARE(waste->GetNumCards(3), 2);
        QVERIFY(stock->IsEmpty());
        mTable->RedealStackToStack(waste, stock, 2);
        QCOMPARE(stock->mBottomCard, Card(0));
        QCOMPARE(stock->mTopCard, Card(1));
        QCOMPARE(Card(1)->mFace, 2);
        QCOMPARE(Pixel(*mTable, 10, 10), CardPictures::BackColour(0));
    }

    // On a squeezed column (150-pixel table, steps of 8 at most) each kind
    // of flight ends where the card then lies: one card, a dropped run, and
    // a run that goes back.
    void flightsLandWhereTheyAim()
    {
        SteppingSystem clock;
        mTable.reset();
        auto* table = new AimingTable;
        mTable.reset(table);
        SetUpTable(*table, 200, 150, 3);
        table->mDeck = std::make_unique<DeckClass>(1, 3);
        StackClass* column = Stack(100, 10, 0.0, 0.26);
        StackClass* other = Stack(10, 10, 0.0, 0.26);
        for (int i = 0; i < 21; ++i) {
            Card(i)->mFace = 1;
            (i < 17 ? column : other)->AddCard(Card(i));
        }
        const auto landed = [&](int index) {
            return QPoint(Card(index)->mPosX, Card(index)->mPosY);
        };

        // 18 cards: 10 + 17 x 5 + 30 = 125.
        table->MoveCardToStackAnimated(Card(20), column, Face::Up);
        QCOMPARE(table->mAims.size(), 1);
        QCOMPARE(table->mAims.last(), landed(20));
        QCOMPARE(landed(20), QPoint(100, 95));

        // 21 cards: 10 + 20 x 5 + 30 = 140.
        table->MoveStackToStackAnimated(Card(17), column);
        QCOMPARE(table->mAims.size(), 2);
        QCOMPARE(table->mAims.last(), landed(17));
        QCOMPARE(landed(17), QPoint(100, 100));

        // Lifted off, the column of 18 spreads to steps of 7 at the redraw;
        // the run goes back to where the squeeze of all 21 puts it.
        table->CreateDragStack(Card(17));
        table->mDragStack->SetPosition(150, 40);
        table->mDragStack->ReturnToStack();
        table->DestroyDragStack();
        QCOMPARE(table->mAims.size(), 3);
        QCOMPARE(table->mAims.last(), landed(17));
        QCOMPARE(landed(17), QPoint(100, 100));
    }

private:
    CardClass* Card(int index) { return mTable->mDeck->mDeck[index].get(); }

    StackClass* Stack(int x, int y, double upX, double upY)
    {
        StackClass* stack = mTable->CreateStack(0);
        stack->mPosX = x;
        stack->mPosY = y;
        stack->mFaceUpDisplaceX = upX;
        stack->mFaceUpDisplaceY = upY;
        return stack;
    }

    std::unique_ptr<TableClass> mTable;
};

DECKHAVEN_TEST(DrawingTest)
#include "DrawingTest.moc"
