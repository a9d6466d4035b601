/*
 * Table-driven Qt tests pin down RectClass geometry. IsPointInside counts both edges, so a
 * rectangle of width w spans w + 1 pixel columns and a zero-size one still holds its own point.
 * GetRectOverlap instead needs a shared area, so touching edges, zero-width rectangles and
 * negative-size rectangles give no result. Each overlap case is run both ways round and is checked
 * to leave both operands unchanged.
 */
#include "CardFixtures.h"
#include "TestRegistry.h"
#include "cards/RectClass.h"

#include <QTest>

class RectTest : public QObject
{
    Q_OBJECT

private slots:
    void pointTest_data()
    {
        QTest::addColumn<RectClass>("rect");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("inside");
        const RectClass r(10, 10, 20, 20);
        // The rectangle runs from 10 to 10 + 20 = 30 on each axis and 30 is still inside, so the
        // right and bottom edges are inclusive.
        QTest::newRow("far corner") << r << 30 << 30 << true;
        QTest::newRow("one past right") << r << 31 << 30 << false;
        QTest::newRow("one past bottom") << r << 30 << 31 << false;
        QTest::newRow("origin") << r << 10 << 10 << true;
        QTest::newRow("left of origin") << r << 9 << 10 << false;
        QTest::newRow("zero width: on its line") << RectClass(5, 5, 0, 10) << 5 << 9 << true;
        QTest::newRow("zero size: the point itself") << RectClass(5, 5, 0, 0) << 5 << 5 << true;
        QTest::newRow("zero size: next to it") << RectClass(5, 5, 0, 0) << 6 << 5 << false;
    }

    void pointTest()
    {
        QFETCH(RectClass, rect);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, inside);
        QCOMPARE(rect.IsPointInside(x, y), inside);
    }

    void overlap_data()
    {
        QTest::addColumn<RectClass>("a");
        QTest::addColumn<RectClass>("b");
        QTest::addColumn<bool>("overlaps");
        QTest::addColumn<RectClass>("expected");
        // Spans x 10 to 30 and 25 to 45 meet on 25 to 30, and y 10 to 30 and 0 to 15 meet on 10 to
        // 15, giving (25, 10, 5, 5).
        QTest::newRow("partial") << RectClass(10, 10, 20, 20) << RectClass(25, 0, 20, 15) << true
                                 << RectClass(25, 10, 5, 5);
        // Unlike IsPointInside, a common edge of zero thickness is not an overlap.
        QTest::newRow("shared edge")
            << RectClass(0, 0, 10, 10) << RectClass(10, 0, 10, 10) << false << RectClass();
        QTest::newRow("shared corner")
            << RectClass(0, 0, 10, 10) << RectClass(10, 10, 5, 5) << false << RectClass();
        QTest::newRow("zero width")
            << RectClass(5, 0, 0, 10) << RectClass(0, 0, 10, 10) << false << RectClass();
        QTest::newRow("inner") << RectClass(0, 0, 100, 100) << RectClass(10, 20, 30, 40) << true
                               << RectClass(10, 20, 30, 40);
        QTest::newRow("identical")
            << RectClass(3, 4, 5, 6) << RectClass(3, 4, 5, 6) << true << RectClass(3, 4, 5, 6);
        QTest::newRow("disjoint") << RectClass(0, 0, 5, 5) << RectClass(50, 50, 5, 5) << false
                                  << RectClass();
        QTest::newRow("negative size")
            << RectClass(10, 10, -5, 20) << RectClass(0, 0, 30, 30) << false << RectClass();
    }

    void overlap()
    {
        QFETCH(RectClass, a);
        QFETCH(RectClass, b);
        QFETCH(bool, overlaps);
        QFETCH(RectClass, expected);
        const RectClass aBefore = a;
        const RectClass bBefore = b;
        // Both call orders must agree, so the overlap is checked to be symmetric.
        for (const auto& result : {a.GetRectOverlap(b), b.GetRectOverlap(a)}) {
            QCOMPARE(result.has_value(), overlaps);
            if (overlaps)
                QCOMPARE(*result, expected);
        }
        // GetRectOverlap must not alter either rectangle it is given.
        QCOMPARE(a, aBefore);
        QCOMPARE(b, bBefore);
    }
};

DECKHAVEN_TEST(RectTest)
#include "RectTest.moc"
