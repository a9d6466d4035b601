// Times the start-up preload of all 225 card, placeholder, marker and back
// pictures from the bundle's Resources folder, cold cache each run.
#include "platform/ResourceItems.h"
#include "shell/Globals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int kRuns = 15;
    std::vector<double> times;
    int loaded = 0;
    for (int run = 0; run < kRuns; ++run) {
        ResourceItems::SetResourcesFolder(QStringLiteral(DECKHAVEN_BUNDLE_RESOURCES));
        QElapsedTimer timer;
        timer.start();
        Globals::PreloadPictures();
        times.push_back(timer.nsecsElapsed() / 1e6);
        loaded = 0;
        for (const QString& name : ResourceItems::PreloadOrder())
            loaded += ResourceItems::Picture(name) != nullptr;
    }
    std::sort(times.begin(), times.end());
    std::printf("preload of %d pictures (%d found): median %.2f ms, min %.2f ms, max %.2f ms over "
                "%d runs\n",
                int(ResourceItems::PreloadOrder().size()), loaded, times[kRuns / 2], times.front(),
                times.back(), kRuns);
    return loaded == ResourceItems::PreloadOrder().size() ? 0 : 1;
}
