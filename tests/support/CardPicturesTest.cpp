/*
 * Pictures are made once per test class, dropped after its last.
 */
#include "CardPicturesTest.h"

void CardPicturesTest::initTestCase()
{
    mPictures = std::make_unique<CardPictures>();
}

void CardPicturesTest::cleanupTestCase()
{
    mPictures.reset();
    ReleaseTablePrefs();
}
