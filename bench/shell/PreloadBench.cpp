// Times the start-up preload of all 225 card, placeholder, marker and back
// pictures from the bundle's Resources folder, afresh each run (the disk cache
// is warm): as start-up does it, from the picture pack, and as it does without
// a pack, decoding and masking the PNG files.
#include "platform/ResourceItems.h"
#include "shell/Globals.h"

#include "BenchFigures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

// Returns the number of preloaded pictures found.
int Time(const char* what, const QString& folder)
{
    constexpr int kRuns = 15;
    std::vector<double> times;
    int loaded = 0;
    for (int run = 0; run < kRuns; ++run) {
        ResourceItems::SetResourcesFolder(folder);
        QElapsedTimer timer;
        timer.start();
        Globals::PreloadPictures();
        times.push_back(timer.nsecsElapsed() / 1e6);
        loaded = 0;
        for (const QString& name : ResourceItems::PreloadOrder())
            loaded += ResourceItems::Picture(name) != nullptr;
    }
    const QByteArray label = QStringLiteral("preload of %1 pictures (%2 found) %3")
                                 .arg(ResourceItems::PreloadOrder().size())
                                 .arg(loaded)
                                 .arg(QLatin1String(what))
                                 .toUtf8();
    Print(label.constData(), times);
    return loaded;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString bundle = QStringLiteral(DECKHAVEN_BUNDLE_RESOURCES);
    const int packed = Time("from the picture pack", bundle);

    // The same files without the pack beside them.
    QTemporaryDir files;
    const QDir source(bundle);
    for (const QString& file : source.entryList({QStringLiteral("*.png")}, QDir::Files))
        QFile::link(source.filePath(file), files.filePath(file));
    const int decoded = Time("decoding the PNG files", files.path());

    const int all = int(ResourceItems::PreloadOrder().size());
    return packed == all && decoded == all ? 0 : 1;
}
