#pragma once

#include "FakeSystem.h"
#include "cards/RectClass.h"

#include <QImage>
#include <QRgb>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TableClass;

// Small picture files for every card item, so drawing can be checked pixel by
// pixel: each face is one solid colour that names its card, each back one
// colour per code, the placeholders a white shape with a 2-pixel clear border,
// the marker a small yellow square. Cards are 22x30 (large), 18x24 (medium) and
// 14x20 (small).
class CardPictures
{
public:
    // Writes the pictures (or, with `faces` false, everything but the faces)
    // and points the resource items at them.
    explicit CardPictures(bool faces = true);
    // Points the resource items back where they pointed before; objects holding
    // pictures must be gone by then.
    ~CardPictures();

    static int Width(int size);
    static int Height(int size);
    static QRgb FaceColour(int rank, int suit);
    static QRgb BackColour(int code);
    static constexpr QRgb kMarker = 0xFFFFFF00;
    static constexpr int kMarkerSize = 8;

    QString Path() const { return mFolder.path(); }

private:
    QTemporaryDir mFolder;
    QString mPreviousFolder;
};

// Ticks that move on by one at every read, so animations finish at once.
// With mStepping off the clock stands still between waits (an animation still
// finishes, its waits move the clock), so a test can time clicks exactly.
class SteppingSystem : public FakeSystem
{
public:
    qint64 Ticks() const override { return mTicks + (mStepping ? mReads++ : mReads); }
    void WaitForTick(qint64 tick) override { mTicks = std::max(mTicks, tick - mReads); }
    mutable qint64 mReads = 0;
    bool mStepping = true;
};

// Makes gPrefs (without a database) when there is none and sets the card back
// and the table colour in it; ReleaseTablePrefs drops the preferences it made.
void SetTablePrefs(int cardBack, int colour);
void ReleaseTablePrefs();

// An initialised table of the given pixel size at a card size, the way a new
// game leaves it before dealing; the table is gTable while it lives.
std::unique_ptr<TableClass> MakeTable(int width, int height, int cardSize, int colour = 0x26400D,
                                      int cardBack = 0);
// Readies a new table (of a test's own subclass, say) as MakeTable does.
void SetUpTable(TableClass& table, int width, int height, int cardSize, int colour = 0x26400D,
                int cardBack = 0);

// Every card of every stack of `table`, bottom first:
// "stack:order rank/suit face @x,y".
QStringList TableLayout(const TableClass& table);

// A pixel of the table buffer (opaque, so alpha is always 0xFF).
QRgb Pixel(const TableClass& table, int x, int y);

Q_DECLARE_METATYPE(RectClass)

namespace QTest {
template <> inline char* toString(const RectClass& r)
{
    return qstrdup(QStringLiteral("(%1, %2, %3, %4)")
                       .arg(r.mPosX)
                       .arg(r.mPosY)
                       .arg(r.mWidth)
                       .arg(r.mHeight)
                       .toUtf8()
                       .constData());
}
} // namespace QTest
