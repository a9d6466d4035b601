#include "cards/DragStackClass.h"

#include "cards/BufferedCanvasClass.h"
#include "cards/CardClass.h"
#include "cards/CardTableInterface.h"
#include "platform/Conversion.h"

DragStackClass::DragStackClass(CardTableInterface* table)
    : mSurface(table ? table->Surface() : nullptr)
{
    mTable = table;
}

DragStackClass::~DragStackClass()
{
    DragStackClass::Destructor();
    // A run still held when the drag stack goes must not keep naming it.
    Destroy();
}

void DragStackClass::Destructor()
{
    RestoreBuffer();
}

void DragStackClass::AddCard(CardClass* card)
{
    if (!card)
        return;
    mFaceUpDisplaceX = 0.0;
    mFaceUpDisplaceY = 0.26;
    mStackFrom = card->GetStack();
    StackClass::AddCard(card);
    mBufferPosX = mPosX;
    mBufferPosY = mPosY;
}

void DragStackClass::Draw()
{
    if (IsEmpty() || !mSurface)
        return;
    RestoreBuffer();
    SetBuffer();
    DrawPile();
    mBufferPosX = mPosX;
    mBufferPosY = mPosY;
}

void DragStackClass::SetPosition(int x, int y)
{
    mPosX = x;
    mPosY = y;
    if (mBottomCard)
        LayOut(GetFanSteps(mBottomCard->mWidth, mBottomCard->mHeight));
}

void DragStackClass::SetPositionFromGrabPosition(int x, int y)
{
    SetPosition(x - mGrabPosX, y - mGrabPosY);
}

void DragStackClass::CreateBuffer()
{
    // AddCard may have squeezed the run to fit the table, but every drag frame
    // lays it out with full steps: size the background from that layout, or
    // the rows below a squeezed run's background would smear.
    SetPosition(mPosX, mPosY);
    const RectClass area = GetRectangle();
    mBuffer = BufferedCanvasClass::NewOffscreenPicture(area.mWidth, area.mHeight);
}

void DragStackClass::SetBuffer()
{
    if (mSurface)
        mSurface->CopyBufferToPicture(&mBuffer, GetRectangle());
}

void DragStackClass::RestoreBuffer()
{
    if (mSurface && !mBuffer.isNull())
        mSurface->DrawPicture(&mBuffer, mBufferPosX, mBufferPosY);
}

void DragStackClass::ReturnToStack()
{
    if (!mStackFrom || !mBottomCard)
        return;
    int x = 0;
    int y = 0;
    mStackFrom->GetNextTopCardPosition(x, y, mBottomCard);
    if (mSurface && mTable->DragStack() == this) {
        mTable->AnimateDragStack(x, y);
    } else {
        SetPosition(x, y);
        Draw();
        if (mSurface)
            mSurface->FlipBuffer();
    }
    mStackFrom->AddCard(mBottomCard);
}

int DragStackClass::GetCenterPosX() const
{
    if (!mBottomCard)
        return -1;
    return ToInteger(mPosX + mBottomCard->mWidth / 2.0);
}

int DragStackClass::GetCenterPosY() const
{
    return mPosY;
}
