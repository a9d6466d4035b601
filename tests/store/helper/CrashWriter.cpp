// Writes preferences, statistics, saved games and deal lists to the preferences
// file given as its first argument, in an endless loop, until it is killed.
// Every value it writes carries a check, so a reader can tell a value that
// was written whole from a torn one. Prints "ready" after the first round.
#include "platform/MessageDialog.h"
#include "store/PrefsDatabaseClass.h"

#include <QCoreApplication>
#include <QtEndian>

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    MessageDialog::SetHandler([](const MessageDialog& dialog, QWidget*) {
        std::fprintf(stderr, "%s\n", qPrintable(dialog.mMessage));
        _exit(3);
        return MessageDialog::Button::Action;
    });

    PrefsDatabaseClass db(QString::fromLocal8Bit(argv[1]));
    for (int i = QByteArray(argv[2]).toInt();; ++i) {
        db.SetPref("Counter", QStringLiteral("%1:%2").arg(i).arg(i * 7 + 3));
        StatClass stats;
        for (int32_t* field :
             {&stats.mTotal, &stats.mWins, &stats.mShortestWinTime, &stats.mLongestWinTime,
              &stats.mLongestWinStreak, &stats.mLongestLossStreak, &stats.mCurrentStreak,
              &stats.mScore, &stats.mHighestScore, &stats.mLowestScore,
              &stats.mCurrentStreakDirection, &stats.mTotalWithoutUndo, &stats.mTotalGameTime,
              &stats.mTotalWinTime, &stats.mWinnableGamesWins, &stats.mFewestWinMoves,
              &stats.mMostWinMoves})
            *field = i;
        db.SetStats("Spider", stats);

        QByteArray record(100 + i % 500, '\0');
        for (int k = 0; k < record.size(); ++k)
            record[k] = char((i + k) & 0xff);
        qToBigEndian<qint32>(i, record.data());
        db.SetSaveGame("Free Cell", record, i, i % 2 == 1);

        QList<int> batch;
        for (int k = 1; k <= 50; ++k)
            batch.append(i * 50 + k);
        db.AddWinnableGames("Spider", batch);
        db.AddUnsyncedWinnableGame("Klondike Deal 1", i + 1);
        db.SetCardSize("Spider", i % 3 + 1);

        if (i == QByteArray(argv[2]).toInt()) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
}
