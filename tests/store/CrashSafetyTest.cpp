#include "StoreFixture.h"
#include "TestRegistry.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtEndian>

// A writer is killed at random moments; after each kill the file must be sound
// and every row must hold a value that was written whole.
class CrashSafetyTest : public QObject
{
    Q_OBJECT

    // Checks the file that a killed writer left; `round` names the kill.
    void Check(const QString& path, int round)
    {
        const QByteArray where = "after kill " + QByteArray::number(round);
        RawDb raw(path);
        QVERIFY2(raw.IsOpen(), where);
        QVERIFY2(raw.Value("PRAGMA integrity_check") == QVariant("ok"), where);

        // A preference: "n:7n+3".
        const QStringList counter = raw.Value("SELECT PrefValue FROM Prefs WHERE PrefName = "
                                              "'Counter'")
                                        .toString()
                                        .split(':');
        QVERIFY2(counter.size() == 2, where);
        QVERIFY2(counter[1].toInt() == counter[0].toInt() * 7 + 3, where);

        // Statistics: all 17 columns from one write.
        const QList<QVariantList> stats = raw.Rows("SELECT * FROM Stats WHERE GameName = 'Spider'");
        QVERIFY2(stats.size() == 1 && stats[0].size() == 19, where);
        for (int column = 3; column < 19; ++column)
            QVERIFY2(stats[0][column] == stats[0][2], where);

        // The saved game is never lost between its deletion and its new insert.
        const QList<QVariantList> saved =
            raw.Rows("SELECT GameData, GameNumber, IsWinnable FROM SaveGame WHERE GameName = 'Free "
                     "Cell'");
        QVERIFY2(saved.size() == 1, where);
        const QByteArray record = QByteArray::fromBase64(saved[0][0].toString().toLatin1());
        const int number = saved[0][1].toInt();
        QVERIFY2(record.size() == 100 + number % 500, where);
        QVERIFY2(qFromBigEndian<qint32>(record.constData()) == number, where);
        for (int k = 4; k < record.size(); ++k)
            QVERIFY2(record[k] == char((number + k) & 0xff), where);
        QVERIFY2(saved[0][2].toInt() == number % 2, where);

        // Deal batches go in whole.
        QVERIFY2(raw.Count("WinnableGames") % 50 == 0, where);
    }

private slots:
    void killedWritersLeaveASoundFile()
    {
        StoreFolder folder;
        QRandomGenerator random(20240601);
        int start = 0;
        for (int round = 1; round <= 30; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(STORE_CRASH_WRITER),
                         {folder.mPath, QString::number(start)});
            QVERIFY(writer.waitForStarted());
            // Wait for one complete round of writes, then kill at a random moment.
            while (!writer.canReadLine()) {
                QVERIFY2(writer.state() == QProcess::Running, writer.readAllStandardError());
                writer.waitForReadyRead(5000);
            }
            QTest::qSleep(int(random.bounded(60)));
            writer.kill();
            QVERIFY(writer.waitForFinished());
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            QVERIFY2(writer.readAllStandardError().isEmpty(), "the writer saw a database error");
            Check(folder.mPath, round);
            if (QTest::currentTestFailed())
                return;
            start += 1000;
        }
    }
};

DECKHAVEN_TEST(CrashSafetyTest)
#include "CrashSafetyTest.moc"
