/*
 * A single 64-bit state, advanced by Next, feeds both InRange and Number, so a seed fixes every
 * later result.
 */
#include "platform/Random.h"

#include <QRandomGenerator>

Random* gRandom = nullptr;

Random::Random() : mState(QRandomGenerator::system()->generate64()) {}

Random::Random(std::int64_t seed)
{
    Seed(seed);
}

void Random::Seed(std::int64_t seed)
{
    mState = static_cast<std::uint64_t>(seed);
}

std::uint64_t Random::Next()
{
    mState += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = mState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::int32_t Random::InRange(std::int32_t low, std::int32_t high)
{
    if (high < low)
        return low;
    // Computed in 64 bits: from INT32_MIN to INT32_MAX the span is 2^32, which does not fit in 32
    // bits.
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t(high) - low) + 1;
    // Reject the top sliver of the 64-bit range so that every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<std::int32_t>(low + std::int64_t(draw % span));
}

double Random::Number()
{
    // The top 53 bits fill a double's mantissa exactly, so the largest result is 1 − 2^-53.
    return double(Next() >> 11) * 0x1.0p-53;
}
