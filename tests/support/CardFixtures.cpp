/*
 * Writes small solid-colour picture files into a temporary folder and points the resource folder
 * at them, so card items load predictable pixels. The table helpers create a shared preferences
 * object when there is none, then size, initialise and draw a table. Other helpers read back its
 * card layout and buffer pixels. A CardPictures object must outlive every table that draws from
 * it. ReleaseTablePrefs undoes SetTablePrefs only while gPrefs still points at the object
 * SetTablePrefs made.
 */
#include "CardFixtures.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/CardbackClass.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackClass.h"
#include "cards/StackFullMarkerClass.h"
#include "engine/TableClass.h"
#include "platform/ResourceItems.h"
#include "store/GlobalPrefsClass.h"

#include <QtTest>

namespace {

// Indexed by rank - 1 and suit - 1 when face files are named, so rank 10 with suit 4 gives
// "card_10S".
const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const char* const kSuits[] = {"C", "D", "H", "S"};
// Pixel labels for card sizes 1 to 3, used in every file name; size 2 gives the suffix "_80".
const char* const kPixels[] = {"60", "80", "110"};
// Each token names one placeholder picture, and all of them share the same bordered shape.
const char* const kTokens[] = {"Blank", "A",  "2", "3", "4", "5", "6", "7", "8",
                               "9",     "10", "J", "Q", "K", "X", "O", "R", "Redeal"};
const char* const kColours[] = {"red", "black", "green", "blue"};

// Stops the whole test process when a picture cannot be written, and names the file.
void Save(const QImage& image, const QString& path)
{
    if (!image.save(path))
        qFatal("cannot write fixture %s", qPrintable(path));
}

QImage Solid(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

CardPictures::CardPictures(bool faces) : mPreviousFolder(ResourceItems::ResourcesFolder())
{
    const QString dir = mFolder.path() + QLatin1Char('/');
    for (int size = 1; size <= 3; ++size) {
        const int w = Width(size);
        const int h = Height(size);
        const QString px = QLatin1String(kPixels[size - 1]);
        // Large faces (size 3) carry no pixel suffix, so size 3 writes "card_AC.png" while size 1
        // writes "card_AC_60.png".
        const QString faceSuffix = size == 3 ? QString() : QLatin1Char('_') + px;
        Save(Solid(w, h, qRgb(255, 255, 255)), dir + "cardMask_" + px + ".png");
        if (faces)
            for (int suit = 1; suit <= 4; ++suit)
                for (int rank = 1; rank <= 13; ++rank)
                    Save(Solid(w, h, FaceColour(rank, suit)),
                         dir + "card_" + kRanks[rank - 1] + kSuits[suit - 1] + faceSuffix + ".png");
        for (int code = 0; code < 4; ++code)
            Save(Solid(w, h, BackColour(code)),
                 dir + "cardBack_" + kColours[code] + "_" + px + ".png");
        // A black frame two pixels wide around a white interior; on a 14x20 card the white spans x
        // 2..11 and y 2..17.
        QImage shape = Solid(w, h, qRgb(0, 0, 0));
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < w - 2; ++x)
                shape.setPixel(x, y, qRgb(255, 255, 255));
        for (const char* token : kTokens)
            Save(shape, dir + "placeholder" + token + "_" + px + ".png");
        Save(Solid(kMarkerSize, kMarkerSize, kMarker), dir + "stackFullMarker_" + px + ".png");
        Save(Solid(kMarkerSize, kMarkerSize, qRgb(255, 255, 255)),
             dir + "stackFullMarkerMask_" + px + ".png");
    }
    // The resource folder is switched only after every size's files are written.
    ResourceItems::SetResourcesFolder(mFolder.path());
}

CardPictures::~CardPictures()
{
    ResourceItems::SetResourcesFolder(mPreviousFolder);
}

int CardPictures::Width(int size)
{
    // Size 1 is small, 2 medium and 3 large; any other value falls through to the small width.
    return size == 3 ? 22 : size == 2 ? 18 : 14;
}

int CardPictures::Height(int size)
{
    return size == 3 ? 30 : size == 2 ? 24 : 20;
}

QRgb CardPictures::FaceColour(int rank, int suit)
{
    // Each of the 52 faces gets its own colour: rank raises red in steps of 18 and suit raises
    // green in steps of 40, so rank 13 with suit 4 gives (244, 160, 77).
    return qRgb(10 + rank * 18, 40 * suit, 77);
}

QRgb CardPictures::BackColour(int code)
{
    static const QRgb kBacks[] = {qRgb(200, 0, 0), qRgb(20, 20, 20), qRgb(0, 150, 0),
                                  qRgb(0, 0, 200)};
    // code is an index from 0 to 3, the same codes the back files are written for.
    return kBacks[code];
}

namespace {
// Owns the preferences SetTablePrefs makes, while gPrefs only points at them.
std::unique_ptr<GlobalPrefsClass> gTablePrefs;
} // namespace

void SetTablePrefs(int cardBack, int colour)
{
    // An existing gPrefs, set up by the test or by an earlier call, is reused, and only its back
    // and colour change.
    if (!gPrefs) {
        gTablePrefs = std::make_unique<GlobalPrefsClass>();
        gPrefs = gTablePrefs.get();
    }
    gPrefs->SetCardBack(cardBack);
    gPrefs->SetBackgroundColor(colour);
}

std::unique_ptr<TableClass> MakeTable(int width, int height, int cardSize, int colour, int cardBack)
{
    auto table = std::make_unique<TableClass>();
    SetUpTable(*table, width, height, cardSize, colour, cardBack);
    return table;
}

void SetUpTable(TableClass& table, int width, int height, int cardSize, int colour, int cardBack)
{
    // The card back and colour are in gPrefs before the table initialises and draws.
    SetTablePrefs(cardBack, colour);
    table.resize(width, height);
    table.Initialize();
    // The size is set after Initialize and pushed into the back, the marker and every placeholder
    // before the first draw.
    table.mCardSize = cardSize;
    table.mCardback->ChangeSize(cardSize);
    table.mStackFullMarker->ChangeSize(cardSize);
    for (const auto& placeholder : table.mPlaceholders)
        placeholder->ChangeSize(cardSize);
    table.Draw(false);
    // Forgets the area the first draw marked, so a test sees only what changes afterwards.
    table.mDirtyRect.reset();
}

QStringList TableLayout(const TableClass& table)
{
    QStringList layout;
    for (const auto& stack : table.mStacks) {
        // Walks each stack from its bottom card through mNextCard; a face-up rank 1, suit 2 card
        // of order 0 in stack 3 at (10, 20) reads "3:0 1/2 U @10,20".
        for (const CardClass* card = stack->mBottomCard; card; card = card->mNextCard) {
            layout << QStringLiteral("%1:%2 %3/%4 %5 @%6,%7")
                          .arg(stack->mStackID)
                          .arg(card->mStackOrder)
                          .arg(card->mRank)
                          .arg(card->mSuit)
                          .arg(card->mFace == Face::Up ? 'U' : 'D')
                          .arg(card->mPosX)
                          .arg(card->mPosY);
        }
    }
    return layout;
}

QRgb Pixel(const TableClass& table, int x, int y)
{
    return table.mBuffer.pixel(x, y);
}

void ReleaseTablePrefs()
{
    // Clears gPrefs only when it still points at the object made here, so preferences installed
    // elsewhere stay.
    if (gPrefs == gTablePrefs.get())
        gPrefs = nullptr;
    gTablePrefs.reset();
}
