#pragma once

#include <cstdint>

// The seedable random number generator behind deals and random choices.
//
// The algorithm (SplitMix64) and the mapping onto a range are our own and fixed,
// so one seed gives one sequence on every build, compiler and library version:
// a deal number must always give the same deal.
class Random
{
public:
    // Seeded from the system's entropy, like a freshly created framework generator.
    Random();
    explicit Random(std::int64_t seed);

    void Seed(std::int64_t seed);
    // A whole number from low to high, both included. With high below low the
    // range is empty and low is returned without drawing.
    std::int32_t InRange(std::int32_t low, std::int32_t high);
    // A number from 0 (included) to 1 (excluded).
    double Number();

private:
    std::uint64_t Next();

    std::uint64_t mState = 0;
};

// The shared generator, from start-up to shut-down; the application owns it.
extern Random* gRandom;
