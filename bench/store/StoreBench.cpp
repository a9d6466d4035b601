// Times the two writes that users wait for: one preference write (select,
// insert or update, commit) and one batch of 10,000 winnable deals, both with
// SQLite's default durability, on a file in a temporary folder.
#include "BenchFigures.h"
#include "platform/MessageDialog.h"
#include "store/PrefsDatabaseClass.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bool failed = false;
    MessageDialog::SetHandler([&failed](const MessageDialog& dialog, QWidget*) {
        std::fprintf(stderr, "%s\n", qPrintable(dialog.mMessage));
        failed = true;
        return MessageDialog::Button::Action;
    });
    // Next to the build, so the file lies on the same disk as real preferences would.
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + "/store-bench-XXXXXX");
    PrefsDatabaseClass db(dir.filePath("bench.prefs"));

    std::vector<double> prefWrites;
    for (int run = 0; run < 200; ++run) {
        QElapsedTimer timer;
        timer.start();
        db.SetPref(QStringLiteral("ShowScore"), run % 2 == 0);
        prefWrites.push_back(timer.nsecsElapsed() / 1e6);
    }
    Print("preference write (update)", prefWrites);

    std::vector<double> prefInserts;
    for (int run = 0; run < 100; ++run) {
        QElapsedTimer timer;
        timer.start();
        db.SetPref(QStringLiteral("Key%1").arg(run), run);
        prefInserts.push_back(timer.nsecsElapsed() / 1e6);
    }
    Print("preference write (insert)", prefInserts);

    std::vector<double> batches;
    for (int run = 0; run < 15; ++run) {
        QList<int> numbers;
        numbers.reserve(10000);
        for (int i = 0; i < 10000; ++i)
            numbers.append(run * 10000 + i + 1);
        QElapsedTimer timer;
        timer.start();
        db.AddWinnableGames(QStringLiteral("Spider"), numbers);
        batches.push_back(timer.nsecsElapsed() / 1e6);
    }
    Print("batch of 10,000 winnable deals", batches);

    if (db.GetWinnableGameTotalCount(QStringLiteral("Spider")) != 150000)
        failed = true;
    return failed ? 1 : 0;
}
