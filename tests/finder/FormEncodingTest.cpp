/*
 * Data-driven Qt tests for the sync service's text handling: FormPostClient's form encoding of
 * single strings and of whole request bodies, SyncService's web names and list of games, and its
 * reading of replies as plain decimals. Each `_data` slot fills a table of rows and the slot of
 * the same name fetches one row at a time and compares. Encoded text is also fed back through
 * FakeSyncService::FormDecode, so the encoder and the fake service's decoder must stay inverse to
 * each other.
 */
#include "FakeSyncService.h"
#include "TestRegistry.h"
#include "finder/SyncService.h"
#include "platform/FormPostClient.h"

#include <QTest>

// The service's form encoding, the games' web names and the reading of plain
// decimal numbers in replies.
class FormEncodingTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows cover escaped punctuation, a space becoming '+' while a literal '+' is escaped, escaped
    // line ends, characters passed through unchanged (a tab among them), and non-ASCII text sent
    // as raw UTF-8 bytes rather than as escapes.
    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("web name") << "Free_Cell" << QByteArray("Free%5FCell");
        QTest::newRow("deal list") << "17,204" << QByteArray("17%2C204");
        QTest::newRow("every escaped character")
            << "%&=,/\\][{}`~-_()*^$#!+;<>"
            << QByteArray(
                   "%25%26%3D%2C%2F%5C%5D%5B%7B%7D%60%7E%2D%5F%28%29%2A%5E%24%23%21%2B%3B%3C%3E");
        // The percent sign is itself escaped, so text that already looks encoded is encoded again
        // rather than passed through; without this the decode round trip below would not give the
        // text back.
        QTest::newRow("percent escaped once") << "%2C" << QByteArray("%252C");
        QTest::newRow("space and plus") << "a b+c" << QByteArray("a+b%2Bc");
        QTest::newRow("line ends") << "a\r\nb" << QByteArray("a%0D%0Ab");
        QTest::newRow("kept as they are") << "Az09.?@'\"|:\t" << QByteArray("Az09.?@'\"|:\t");
        // Only the space is turned into '+'; the UTF-8 bytes of the two non-ASCII characters go
        // out unescaped.
        QTest::newRow("non-ASCII as UTF-8")
            << QStringLiteral("Caf\u00e9 \u2019") << QByteArray("Caf\xC3\xA9+\xE2\x80\x99");
        QTest::newRow("empty") << "" << QByteArray();
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(FormPostClient::FormEncode(text), encoded);
        // The service's decoding gives the text back.
        QCOMPARE(FakeSyncService::FormDecode(encoded), text);
    }

    void bodyJoinsEncodedPairsInOrder()
    {
        // Pairs are joined with '&' in the order given, and each key and value is encoded
        // separately: the space in "Start ID" becomes '+', the '=' inside the key "a=b" is
        // escaped, and an empty value still leaves its trailing '='.
        QCOMPARE(FormPostClient::FormBody(
                     {{"GameName", "Spider_One_Suit"}, {"Start ID", "1"}, {"a=b", ""}}),
                 QByteArray("GameName=Spider%5FOne%5FSuit&Start+ID=1&a%3Db="));
        // An empty list gives an empty body with no stray separators.
        QCOMPARE(FormPostClient::FormBody({}), QByteArray());
    }

    // A web name is the list's own spelling with spaces turned into underscores; the lookup
    // ignores case, and a name not in the list gives an empty string rather than a converted one.
    void webName_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("webName");
        QTest::newRow("Klondike Deal 1") << "Klondike Deal 1"
                                         << "Klondike_Deal_1";
        QTest::newRow("Klondike Deal 3") << "Klondike Deal 3"
                                         << "Klondike_Deal_3";
        QTest::newRow("Free Cell") << "Free Cell"
                                   << "Free_Cell";
        QTest::newRow("Spider") << "Spider"
                                << "Spider";
        QTest::newRow("Spider One Suit") << "Spider One Suit"
                                         << "Spider_One_Suit";
        QTest::newRow("Spider Two Suits") << "Spider Two Suits"
                                          << "Spider_Two_Suits";
        QTest::newRow("any case") << "free cell"
                                  << "Free_Cell";
        QTest::newRow("no game of that name") << "Tom's Game" << "";
    }
    void webName()
    {
        QFETCH(QString, game);
        QFETCH(QString, webName);
        QCOMPARE(SyncService::GameWebName(game), webName);
    }

    // This order is also the order of the Game Finder's pop-up, whose row numbers the window tests
    // rely on.
    void gamesInListOrder()
    {
        QCOMPARE(SyncService::GameNames(),
                 (QStringList{"Klondike Deal 1", "Klondike Deal 3", "Free Cell", "Spider",
                              "Spider One Suit", "Spider Two Suits"}));
    }

    // Only ASCII digits are accepted, with white space around them trimmed. The limit is on the
    // value, not the length: the leading-zeros row has 22 characters and passes, while 19 digits
    // are rejected even though the number fits in a qint64.
    void plainDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value"); // -1: not a plain decimal
        QTest::newRow("zero") << "0" << 0LL;
        QTest::newRow("white space around") << " 42\r\n" << 42LL;
        QTest::newRow("leading zeros") << "0000000000000000000007" << 7LL;
        QTest::newRow("beyond 32 bits") << "2147483648" << 2147483648LL;
        QTest::newRow("18 digits") << "999999999999999999" << 999999999999999999LL;
        QTest::newRow("19 digits") << "1000000000000000000" << -1LL;
        QTest::newRow("empty") << "" << -1LL;
        QTest::newRow("blank") << "  " << -1LL;
        QTest::newRow("minus") << "-1" << -1LL;
        QTest::newRow("plus") << "+1" << -1LL;
        QTest::newRow("exponent") << "1e3" << -1LL;
        QTest::newRow("trailing word") << "12abc" << -1LL;
        QTest::newRow("inner space") << "1 2" << -1LL;
        QTest::newRow("hex") << "0x10" << -1LL;
        // A digit from another script, which QChar::isDigit would accept, is rejected.
        QTest::newRow("other script's digit") << QStringLiteral("\u0663") << -1LL;
        QTest::newRow("html") << "<html>5</html>" << -1LL;
    }
    void plainDecimal()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        const std::optional<qint64> parsed = SyncService::ParsePlainDecimal(text);
        // value_or(-1) turns a refused text into -1; since a minus sign is never accepted, no
        // accepted text can collide with that value.
        QCOMPARE(parsed.value_or(-1), value);
    }
};

// The class is declared with Q_OBJECT inside this .cpp file, so its moc output is included right
// after it.
DECKHAVEN_TEST(FormEncodingTest)
#include "FormEncodingTest.moc"
