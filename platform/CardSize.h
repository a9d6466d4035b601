#pragma once

#include <QLatin1StringView>

// Card size codes and the picture sizes that belong to them. Every picture of
// one card size (faces, backs, masks, placeholders, markers) is drawn for the
// same card width, and its item name ends in that width: "cardMask_60".
namespace CardSize {

enum : int
{
    Small = 1,
    Medium = 2,
    Large = 3
};

constexpr bool IsValid(int size)
{
    return size >= Small && size <= Large;
}

// The card width in pixels that names the pictures of a size: "60", "80" or
// "110"; empty for a code outside 1..3.
constexpr QLatin1StringView PixelSuffix(int size)
{
    switch (size) {
    case Small:
        return QLatin1StringView("60");
    case Medium:
        return QLatin1StringView("80");
    case Large:
        return QLatin1StringView("110");
    default:
        return {};
    }
}

} // namespace CardSize
