#pragma once

class BufferedCanvasClass;
class DragStackClass;
class QImage;
class Random;
class StackFullMarkerClass;

// What the cards and stacks need of the table they lie on: the surface they
// draw onto (whose size the fans squeeze into), the card back of face-down
// cards, the stack-full marker, the generator and deal number a stack shuffle
// uses, and the table's drag stack. The play table implements it and hands
// itself to every stack it creates.
class CardTableInterface
{
public:
    virtual BufferedCanvasClass* Surface() = 0;
    // The picture every face-down card shows; nullptr without one.
    virtual const QImage* CardbackPicture() const = 0;
    virtual StackFullMarkerClass* StackFullMarker() = 0;
    // The deck's generator and the deal number that seeds it; nullptr and 0
    // while there is no deck or game.
    virtual Random* DeckRandom() = 0;
    virtual int DealNumber() const = 0;
    // The run the player is dragging, or nullptr; only that run animates back
    // onto its stack.
    virtual const DragStackClass* DragStack() const = 0;
    virtual void AnimateDragStack(int x, int y) = 0;

protected:
    ~CardTableInterface() = default;
};
