#pragma once

#include <QtGlobal>

// Deal numbers: each seeds the shuffle of one deal, and the same number always
// gives the same deal. 0 asks for a random one.
namespace DealNumber {

constexpr int kLowest = 1;
constexpr int kHighest = 999'999'999;

constexpr bool IsValid(qint64 number)
{
    return number >= kLowest && number <= kHighest;
}

} // namespace DealNumber
