/*
 * Pins the behaviour of Random that deals rely on. It checks the exact first draws for seed 1,
 * that reseeding repeats a sequence, and that InRange stays inclusive within its bounds, even
 * across the whole int range. It also checks that an empty range returns low without using up a
 * draw, and that Number stays in [0, 1).
 */
#include "TestRegistry.h"
#include "platform/Random.h"

#include <QTest>

class RandomTest : public QObject
{
    Q_OBJECT

private slots:
    // Deals depend on this exact sequence: a change here changes every deal number.
    void sequenceIsPinned()
    {
        // InRange(0, 51) covers the 52 positions of a deck.
        Random random(1);
        QList<int> drawn;
        for (int i = 0; i < 6; ++i)
            drawn << random.InRange(0, 51);
        QCOMPARE(drawn, (QList<int>{45, 19, 14, 3, 5, 28}));
    }

    void reseedingRepeatsTheSequence()
    {
        Random random(123456789);
        QList<int> first;
        for (int i = 0; i < 100; ++i)
            first << random.InRange(1, 999999999);
        // Seeding again with the same value must restart the sequence from its first draw.
        random.Seed(123456789);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(random.InRange(1, 999999999), first[i]);
    }

    void rangesAreInclusiveAndCovered_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("one value") << 5 << 5;
        QTest::newRow("die") << 1 << 6;
        QTest::newRow("negative") << -3 << 3;
        // This span has 2^32 values; high - low in int would overflow, which is why the check
        // below widens to qint64.
        QTest::newRow("full int") << INT32_MIN << INT32_MAX;
    }
    void rangesAreInclusiveAndCovered()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        Random random(7);
        bool sawLow = false, sawHigh = false;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.InRange(low, high);
            QVERIFY(value >= low && value <= high);
            sawLow |= value == low;
            sawHigh |= value == high;
        }
        // Both ends are required only for spans under 100 values, where 2000 draws should hit each
        // end. For the full int range, hitting either end is not expected.
        if (qint64(high) - low < 100)
            QVERIFY(sawLow && sawHigh);
    }

    void emptyRangeGivesLowWithoutDrawing()
    {
        Random a(9), b(9);
        // With high below low the result is low, and a's next draw still equals b's first, so no
        // number was drawn.
        QCOMPARE(a.InRange(0, -1), 0);
        QCOMPARE(a.InRange(0, 1000), b.InRange(0, 1000));
    }

    void numberStaysBelowOne()
    {
        Random random(3);
        for (int i = 0; i < 1000; ++i) {
            const double value = random.Number();
            QVERIFY(value >= 0.0 && value < 1.0);
        }
    }
};

DECKHAVEN_TEST(RandomTest)
#include "RandomTest.moc"
