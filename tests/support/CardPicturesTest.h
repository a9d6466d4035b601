#pragma once

#include "CardFixtures.h"

#include <QObject>
#include <memory>

// A test class whose tables draw from the small card pictures: writes them
// before its first test and, after its last, removes them and drops the table
// preferences a test made.
class CardPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

private:
    std::unique_ptr<CardPictures> mPictures;
};
