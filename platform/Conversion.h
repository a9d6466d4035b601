#pragma once

#include <cmath>

// The one conversion from Double to Integer that the whole table uses, for
// stack layouts, fan steps and animation frames alike: the nearest whole pixel.
inline int ToInteger(double value)
{
    return int(std::lround(value));
}
