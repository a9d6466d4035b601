// Times a whole sync against the fake service in this process: six games, one
// of which has 100,000 new winnable deals, fetched in batches of 1,000 and
// stored in a fresh preferences file (next to the build, with SQLite's default
// durability) on every run.
#include "BenchFigures.h"
#include "FakeSyncService.h"
#include "finder/SyncService.h"
#include "finder/SyncWindow.h"
#include "platform/FormPostClient.h"
#include "platform/MessageDialog.h"
#include "store/PrefsDatabaseClass.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The count every run must reach: the result label's text, the store's total for Spider and the
// number of requests made are all checked against it.
constexpr int kDeals = 100'000;

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FormPostClient::SetModulePath(QStringLiteral(DECKHAVEN_NETWORK_MODULE));
    bool failed = false;
    // Any dialog during a sync is printed and marks the benchmark as failed; answering it with the
    // action button lets the run go on without waiting.
    MessageDialog::SetHandler([&failed](const MessageDialog& dialog, QWidget*) {
        std::fprintf(stderr, "%s\n", qPrintable(dialog.mMessage));
        failed = true;
        return MessageDialog::Button::Action;
    });

    FakeSyncService service;
    service.mBatchSize = 1000;
    QList<int> deals;
    deals.reserve(kDeals);
    for (int i = 0; i < kDeals; ++i)
        deals.append(1 + int((i * 7919LL) % 999'999'999));
    service.AddDeals(QStringLiteral("Spider"), deals);
    SyncService::SetBaseUrlForTesting(service.BaseUrl());

    QWidget host;
    host.resize(450, 400);
    host.show();

    std::vector<double> times;
    // Seven runs, stopping after the first failed one.
    for (int run = 0; run < 7 && !failed; ++run) {
        // A fresh folder and store each run, so every run stores all the deals into an empty file.
        QTemporaryDir dir(QCoreApplication::applicationDirPath() + "/sync-bench-XXXXXX");
        auto store = std::make_unique<PrefsDatabaseClass>(dir.filePath("bench.prefs"));
        gPrefsDatabase = store.get();
        service.mRequests.clear();

        QEventLoop loop;
        QElapsedTimer timer;
        timer.start();
        SyncWindow* sheet = SyncWindow::Open(&host);
        // The loop ends when the window reports new winnable deals, or after 60 seconds; the time
        // covers opening the window through that point.
        QObject::connect(sheet, &SyncWindow::WinnableDealsChanged, &loop, &QEventLoop::quit);
        QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
        loop.exec();
        times.push_back(timer.nsecsElapsed() / 1e6);

        const QString text = sheet->findChild<QLabel*>("SyncResultStaticText")->text();
        if (!text.endsWith(QStringLiteral("100,000 deals received.")) ||
            gPrefsDatabase->GetWinnableGameTotalCount(QStringLiteral("Spider")) != kDeals ||
            service.mRequests.size() != 6 + kDeals / 1000 + 1) {
            std::fprintf(stderr, "run %d: the sync did not fetch every deal\n", run);
            failed = true;
        }
        delete sheet;
        gPrefsDatabase = nullptr;
    }
    if (!times.empty())
        Print("sync fetching 100,000 deals in batches of 1,000", times);
    SyncService::SetBaseUrlForTesting(QString());
    return failed ? 1 : 0;
}
