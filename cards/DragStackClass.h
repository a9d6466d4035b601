#pragma once

#include "cards/StackClass.h"

#include <QImage>
#include <QPointer>

class BufferedCanvasClass;

// The run of cards the player drags: the picked card and every card on it. It
// belongs to no place on the table and moves over the table buffer like a
// sprite, putting back the area it covered and saving the area it is about to
// cover, so nothing under it is redrawn while it moves.
//
// It works on the surface of the table it was made on and stops touching it
// once that surface is gone.
class DragStackClass : public StackClass
{
public:
    explicit DragStackClass(CardTableInterface* table);
    // Puts the saved background back at the last drawn place (into the buffer
    // only, no flip) while the surface still exists.
    ~DragStackClass() override;

    // Sets the fan (0.26 of the card height down from each face-up card),
    // remembers the card's stack in mStackFrom, and takes the card with the
    // cards on it.
    void AddCard(CardClass* card) override;
    // Restores the previous background, saves the one under the current place
    // and draws the run there (without laying it out again).
    void Draw() override;

    // Bottom card at (x, y), every other card one full fan step above the card
    // beneath it; no squeeze, nothing drawn.
    virtual void SetPosition(int x, int y);
    // Saves the table buffer under the run's rectangle.
    virtual void SetBuffer();
    // Draws the saved background at the place it was taken from.
    virtual void RestoreBuffer();
    virtual void Destructor();
    // Animates the run back onto mStackFrom and adds it there; no redraw.
    virtual void ReturnToStack();
    // Horizontal centre of the bottom card; -1 for an empty run.
    virtual int GetCenterPosX() const;
    // The run's top edge.
    virtual int GetCenterPosY() const;
    // SetPosition(x - mGrabPosX, y - mGrabPosY).
    virtual void SetPositionFromGrabPosition(int x, int y);
    // Makes the saved background the size of the run as it is drawn while
    // dragged: the run is laid out with full fan steps at its origin first, so a
    // run squeezed by AddCard is never taller than its saved background.
    virtual void CreateBuffer();

    StackClass* mStackFrom = nullptr;
    QImage mBuffer;
    int mBufferPosX = 0;
    int mBufferPosY = 0;
    int mGrabPosX = 0;
    int mGrabPosY = 0;

private:
    QPointer<BufferedCanvasClass> mSurface;
};
