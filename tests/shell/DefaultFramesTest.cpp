/*
 * Checks the default frames DefaultFrames computes from a screen and its available area, and the
 * settings key names it builds from a window name. Each data row gives the expected play and help
 * rectangles. The game finder's frame must come out the same in every row.
 */
#include "TestRegistry.h"
#include "shell/DefaultFrames.h"

#include <QTest>

class DefaultFramesTest : public QObject
{
    Q_OBJECT

private slots:
    void framesFollowTheScreen_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("play");
        QTest::addColumn<QRect>("help");
        // Play is 780x520, centred within the available size: x = (1024 - 780) / 2 = 122, y = (746
        // - 520) / 2 = 113. Help is centred on the screen width: (1024 - 500) / 2 = 262.
        QTest::newRow("1024x768 under a 22-pixel bar")
            << QRect(0, 0, 1024, 768) << QRect(0, 22, 1024, 746) << QRect(122, 113, 780, 520)
            << QRect(262, 149, 500, 320);
        // 639.5 - 390 = 249.5 rounds down.
        QTest::newRow("odd available width")
            << QRect(0, 0, 1280, 800) << QRect(0, 22, 1279, 778) << QRect(249, 129, 780, 520)
            << QRect(390, 160, 500, 320);
        // Left -40 is kept at the available left edge; top -10 lies above the
        // available area and drops to its top + 80.
        QTest::newRow("available area smaller than the window")
            << QRect(0, 0, 700, 522) << QRect(0, 22, 700, 500) << QRect(0, 102, 780, 520)
            << QRect(100, 67, 500, 320);
        // The left edge is centred within 0 .. available width, then only kept
        // from lying left of the available area.
        QTest::newRow("panel on the left")
            << QRect(0, 0, 1920, 1080) << QRect(300, 0, 1620, 1040) << QRect(420, 260, 780, 520)
            << QRect(710, 253, 500, 320);
        // Play x = (640 - 780) / 2 = -70 is kept at 0. Play y = (200 - 520) / 2 = -160 drops to 0
        // + 80. The help window keeps its top of -40.
        QTest::newRow("screen shorter than the help window")
            << QRect(0, 0, 640, 200) << QRect(0, 0, 640, 200) << QRect(0, 80, 780, 520)
            << QRect(70, -40, 500, 320);
    }

    void framesFollowTheScreen()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, available);
        QFETCH(QRect, play);
        QFETCH(QRect, help);
        QCOMPARE(DefaultFrames::PlayWindow(screen, available), play);
        QCOMPARE(DefaultFrames::HelpWindow(screen, available), help);
        // The game finder ignores both rectangles.
        QCOMPARE(DefaultFrames::GameFinderWindow(screen, available), QRect(10, 50, 450, 400));
    }

    // Each key is the window name with PosX, PosY, Width or Height appended.
    void keysNameTheFourParts()
    {
        QCOMPARE(DefaultFrames::KeyPosX(QStringLiteral("HelpWindow")), QStringLiteral("HelpWindowPosX"));
        QCOMPARE(DefaultFrames::KeyPosY(QStringLiteral("PlayWindow")), QStringLiteral("PlayWindowPosY"));
        QCOMPARE(DefaultFrames::KeyWidth(QStringLiteral("GameFinderWindow")),
                 QStringLiteral("GameFinderWindowWidth"));
        QCOMPARE(DefaultFrames::KeyHeight(QStringLiteral("GameFinderWindow")),
                 QStringLiteral("GameFinderWindowHeight"));
    }
};

DECKHAVEN_TEST(DefaultFramesTest)
#include "DefaultFramesTest.moc"
