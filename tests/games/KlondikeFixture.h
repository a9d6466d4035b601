#pragma once

#include "GameFixture.h"

// A Klondike game ("Klondike Deal 1", or "Klondike Deal 3" with deal3) dealt
// on a play table: see GameFixture.
class KlondikeFixture : public GameFixture
{
public:
    struct Options
    {
        bool deal3 = false;
        int deal = 1;
        int cardSize = 3;
        int width = 400;
        int height = 600;
    };

    KlondikeFixture() : KlondikeFixture(Options()) {}
    explicit KlondikeFixture(const Options& options) : GameFixture(Convert(options)) {}

private:
    static GameFixture::Options Convert(const Options& options)
    {
        GameFixture::Options converted;
        converted.type = options.deal3 ? GameType::Klondike3 : GameType::Klondike1;
        converted.deal = options.deal;
        converted.cardSize = options.cardSize;
        converted.width = options.width;
        converted.height = options.height;
        return converted;
    }
};
