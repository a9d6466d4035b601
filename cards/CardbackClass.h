#pragma once

class QImage;

// The table's one card back, drawn for every face-down card. Chosen by the
// card-back code (0 red, 1 black, 2 green, 3 blue) and the card size code.
class CardbackClass
{
public:
    CardbackClass() = default;
    // Same as Constructor(cardback, size).
    CardbackClass(int cardback, int size);
    virtual ~CardbackClass() = default;

    virtual void Constructor(int cardback, int size);

protected:
    // Loads the back of mCardback and mSize; a missing file gives no picture.
    // A size outside 1..3 keeps the picture. A colour code outside 0..3 (a damaged
    // preference) keeps the colour shown so far, or shows red when there is none
    // yet, so face-down cards never go invisible.
    virtual void SetPicture();

public:
    // Reloads only when the size differs.
    virtual void ChangeSize(int size);
    // Reloads only when the code differs.
    virtual void ChangeCardback(int cardback);

    // The item name of a back, or "" for codes out of range.
    static const char* ColourName(int cardback);

    const QImage* mPicture = nullptr;
    int mCardback = 0;
    int mSize = 0;

private:
    // The colour of mPicture: mCardback unless that is out of range.
    int mShownCardback = 0;
};
