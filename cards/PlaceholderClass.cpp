/*
 * Builds the picture an empty stack shows. A grey shape file is read from the resources and turned
 * into an alpha mask of black pixels. SetContrast then colours it with a tint derived from the
 * table colour through an HSV round trip. Kinds outside 0..17 or a bad size give no picture and a
 * zero size. Construction only builds the mask, so the shape stays black until SetContrast runs;
 * ChangeSize calls it after reloading.
 */
#include "cards/PlaceholderClass.h"

#include "cards/BufferedCanvasClass.h"
#include "cards/CardCodes.h"
#include "cards/CardPrefs.h"
#include "platform/CardSize.h"
#include "platform/ResourceItems.h"

#include <algorithm>
#include <cmath>

namespace {

struct Hsv
{
    double h = 0; // 0..1
    double s = 0;
    double v = 0;
};

// Hue, saturation and value in double from the 8-bit channels, so a threshold
// like "value above 0.8" decides on the exact channel values.
Hsv ToHsv(int colour)
{
    const double r = ((colour >> 16) & 0xFF) / 255.0;
    const double g = ((colour >> 8) & 0xFF) / 255.0;
    const double b = (colour & 0xFF) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    Hsv hsv;
    hsv.v = max;
    hsv.s = max > 0 ? delta / max : 0.0;
    // A zero delta is a grey: hue and saturation both stay 0.
    if (delta > 0) {
        double h;
        if (max == r)
            h = (g - b) / delta;
        else if (max == g)
            h = 2.0 + (b - r) / delta;
        else
            h = 4.0 + (r - g) / delta;
        // The six-sector hue becomes a fraction. A negative value from the red sector wraps, so
        // -0.5 / 6 becomes about 0.917.
        h /= 6.0;
        if (h < 0)
            h += 1.0;
        hsv.h = h;
    }
    return hsv;
}

int FromHsv(const Hsv& hsv)
{
    const double s = hsv.s;
    const double v = hsv.v;
    double r = v, g = v, b = v;
    if (s > 0) {
        const double h6 = std::fmod(hsv.h, 1.0) * 6.0;
        // Sector 0..5 picks which channel gets v, p, q or t; sector 5 falls to the default case.
        const int sector = int(std::floor(h6));
        const double f = h6 - sector;
        const double p = v * (1 - s);
        const double q = v * (1 - s * f);
        const double t = v * (1 - s * (1 - f));
        switch (sector) {
        case 0:
            r = v;
            g = t;
            b = p;
            break;
        case 1:
            r = q;
            g = v;
            b = p;
            break;
        case 2:
            r = p;
            g = v;
            b = t;
            break;
        case 3:
            r = p;
            g = q;
            b = v;
            break;
        case 4:
            r = t;
            g = p;
            b = v;
            break;
        default:
            r = v;
            g = p;
            b = q;
            break;
        }
    }
    // Each channel is clamped and rounded so it lands in 0..255 even after small floating-point
    // errors.
    auto channel = [](double c) { return int(std::lround(std::clamp(c, 0.0, 1.0) * 255.0)); };
    return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

const char* Token(int kind)
{
    // The array is indexed by kind itself, so kinds 1..13 map to rank tokens, while 18 and up give
    // nullptr.
    static const char* const kTokens[] = {"Blank", "A",  "2", "3", "4", "5", "6", "7", "8",
                                          "9",     "10", "J", "Q", "K", "X", "O", "R", "Redeal"};
    return kind >= PlaceholderKind::Blank && kind <= PlaceholderKind::Redeal ? kTokens[kind]
                                                                             : nullptr;
}

} // namespace

PlaceholderClass::PlaceholderClass(int kind, int size)
{
    PlaceholderClass::Constructor(kind, size);
}

QString PlaceholderClass::PictureName(int kind, int size)
{
    const char* token = Token(kind);
    if (!token || !CardSize::IsValid(size))
        return {};
    return QStringLiteral("placeholder") + QLatin1String(token) + QLatin1Char('_') +
           CardSize::PixelSuffix(size);
}

int PlaceholderClass::TintFor(int colour)
{
    Hsv hsv = ToHsv(colour);
    // This is remembered before the shift because a grey has hue 0, and adding saturation would
    // turn it red.
    const bool grey = hsv.s == 0.0;
    // The default 0x26400D has s about 0.80 and v about 0.25, so the else branch gives s about
    // 0.65 and v about 0.40, a lighter, duller colour of the same hue. White goes to v 0.9 with s
    // kept at 0, a light grey.
    if (hsv.v > 0.8) {
        hsv.s += 0.1;
        hsv.v -= 0.1;
    } else {
        hsv.s -= 0.15;
        hsv.v += 0.15;
    }
    if (grey)
        hsv.s = 0.0;
    // Near-white saturated and near-grey dark colours push the saturation out of
    // range; the colour model is only defined from 0 to 1.
    hsv.s = std::clamp(hsv.s, 0.0, 1.0);
    hsv.v = std::clamp(hsv.v, 0.0, 1.0);
    return FromHsv(hsv);
}

void PlaceholderClass::Constructor(int kind, int size)
{
    SetPicture(kind, size);
}

void PlaceholderClass::SetPicture(int kind, int size)
{
    const QString name = PictureName(kind, size);
    const QImage* source = name.isEmpty() ? nullptr : ResourceItems::Picture(name);
    // Stored even when there is no picture, so ChangeSize retries the same kind.
    mPlaceholder = kind;
    if (source) {
        // The file is only a shape: its grey level (where it is not
        // transparent) says how much of the tint shows. It becomes the
        // picture's alpha; SetContrast gives the colour.
        const QImage straight = source->convertToFormat(QImage::Format_ARGB32);
        mPicture = std::make_unique<QImage>(straight.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < straight.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(mPicture->scanLine(y));
            // Each pixel is black, with alpha equal to grey times the file's own alpha: grey 128
            // at alpha 255 gives 128, and a transparent pixel gives 0.
            for (int x = 0; x < straight.width(); ++x)
                out[x] = qRgba(0, 0, 0, qGray(in[x]) * qAlpha(in[x]) / 255);
        }
        mWidth = mPicture->width();
        mHeight = mPicture->height();
    } else {
        // With no picture, width and height are 0, so the stack takes no room.
        mPicture.reset();
        mWidth = 0;
        mHeight = 0;
    }
}

void PlaceholderClass::Draw(BufferedCanvasClass* surface, int x, int y)
{
    if (!mPicture || !surface)
        return;
    surface->DrawPicture(mPicture.get(), x, y);
}

void PlaceholderClass::ChangeSize(int size)
{
    // SetPicture rebuilds a black mask, so the tint must be applied again after it.
    SetPicture(mPlaceholder, size);
    SetContrast();
}

void PlaceholderClass::SetContrast()
{
    if (!mPicture)
        return;
    // The preference is read on each call, so calling again after the table colour changes retints
    // the picture.
    const int tint = TintFor(CardPrefs::BackgroundColor());
    const int r = (tint >> 16) & 0xFF;
    const int g = (tint >> 8) & 0xFF;
    const int b = tint & 0xFF;
    // The shape stays in the alpha channel; only the colour changes.
    for (int y = 0; y < mPicture->height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(mPicture->scanLine(y));
        // Only alpha is read back, so repeated calls keep the shape and the last tint wins.
        for (int x = 0; x < mPicture->width(); ++x)
            out[x] = qPremultiply(qRgba(r, g, b, qAlpha(out[x])));
    }
}
