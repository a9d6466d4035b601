#include "shell/DefaultFrames.h"

#include <cmath>

namespace DefaultFrames {

namespace {
constexpr int kPlayWidth = 780;
constexpr int kPlayHeight = 520;
constexpr int kFinderWidth = 450;
constexpr int kFinderHeight = 400;
constexpr int kHelpWidth = 500;
constexpr int kHelpHeight = 320;

int FloorToInt(double value)
{
    return int(std::floor(value));
}
} // namespace

QRect PlayWindow(const QRect&, const QRect& available)
{
    // Centred within 0 .. available width (not within the available area), then
    // kept from lying left of it; a top edge above the available area drops
    // below it with a margin.
    int left = FloorToInt(available.width() / 2.0 - kPlayWidth / 2.0);
    if (left < available.left())
        left = available.left();
    int top = FloorToInt(available.height() / 2.0 - kPlayHeight / 2.0);
    if (top < available.top())
        top = available.top() + 80;
    return QRect(left, top, kPlayWidth, kPlayHeight);
}

QRect GameFinderWindow(const QRect&, const QRect&)
{
    return QRect(10, 50, kFinderWidth, kFinderHeight);
}

QRect HelpWindow(const QRect& screen, const QRect&)
{
    const int left = FloorToInt(screen.width() / 2.0 - kHelpWidth / 2.0);
    const int top = FloorToInt((screen.height() - kHelpHeight) / 3.0);
    return QRect(left, top, kHelpWidth, kHelpHeight);
}

QString KeyPosX(const QString& prefix)
{
    return prefix + QStringLiteral("PosX");
}

QString KeyPosY(const QString& prefix)
{
    return prefix + QStringLiteral("PosY");
}

QString KeyWidth(const QString& prefix)
{
    return prefix + QStringLiteral("Width");
}

QString KeyHeight(const QString& prefix)
{
    return prefix + QStringLiteral("Height");
}

} // namespace DefaultFrames
