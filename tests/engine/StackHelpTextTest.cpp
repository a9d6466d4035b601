#include "CardPicturesTest.h"
#include "GameTableFixture.h"
#include "TestRegistry.h"
#include "cards/RectClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "store/GlobalPrefsClass.h"

#include <QCursor>
#include <QTest>

// The stack help text when the cards change under a pointer that does not
// move: it names what the pointer is over now, or nothing when the pointer
// is off the table.
class StackHelpTextTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void followsTheCards_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("onTable");
        // The pointer is on the lowest strip of this stack of the game on the
        // table before the command.
        QTest::addColumn<int>("stack");
        QTest::addColumn<QString>("text");
        QTest::newRow("new deal, pointer away") << "new deal" << false << 5 << QString();
        QTest::newRow("another game, pointer away") << "another game" << false << 5 << QString();
        // A foundation of Free Cell, where Spider One Suit has a column.
        QTest::newRow("another game, pointer on a column of it")
            << "another game" << true << 1 << "Tableau: Builds downward.";
        QTest::newRow("saved game, pointer away") << "saved game" << false << 5 << QString();
        // The pointer is on the moved card, below the end of its column after
        // the command.
        QTest::newRow("restart, pointer away") << "restart" << false << 5 << QString();
        QTest::newRow("restart, pointer on the table") << "restart" << true << 5 << QString();
        QTest::newRow("undo, pointer away") << "undo" << false << 5 << QString();
        QTest::newRow("undo, pointer on the table") << "undo" << true << 5 << QString();
    }

    void followsTheCards()
    {
        QFETCH(QString, command);
        QFETCH(bool, onTable);
        QFETCH(int, stack);
        QFETCH(QString, text);
        GameTableFixture f;
        TableClass& table = f.Table();
        QCursor::setPos(QPoint(-100, -100));
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        gPrefs->SetSaveGames(0);
        if (command == QLatin1String("saved game")) {
            // Free Cell is saved when Spider One Suit takes its place.
            table.NewGame(QStringLiteral("Free Cell"), 4711);
            f.Move(4, 12);
            f.Game().Start();
            table.NewGame(QStringLiteral("Spider One Suit"), 5);
        } else {
            table.NewGame(QStringLiteral("Free Cell"), 4711);
        }
        if (command == QLatin1String("restart") || command == QLatin1String("undo"))
            f.Move(4, 5);
        const StackClass* under = table.GetStackFromID(stack);
        const RectClass area = under->GetRectangle();
        const QPoint point(area.mPosX + 5, area.mPosY + area.mHeight - 3);
        // Away from the table, the text is one that leaving the table did not
        // clear (as under click lock).
        if (onTable)
            QCursor::setPos(table.mapToGlobal(point));
        else
            table.Event_MouseMove(point.x(), point.y());
        QTRY_COMPARE(f.Window().mStackText, under->mHelpText);

        if (command == QLatin1String("new deal")) {
            table.NewGame(QStringLiteral("Free Cell"), 0);
        } else if (command == QLatin1String("another game")) {
            table.NewGame(QStringLiteral("Spider One Suit"), 5);
        } else if (command == QLatin1String("saved game")) {
            table.NewGame(QStringLiteral("Free Cell"), 0);
            QCOMPARE(f.Game().mUndo.size(), size_t(1));
        } else if (command == QLatin1String("restart")) {
            table.GameRestart();
        } else {
            table.GameUndo();
        }

        QCOMPARE(f.Window().mStackText, text);
    }
};

DECKHAVEN_TEST(StackHelpTextTest)
#include "StackHelpTextTest.moc"
