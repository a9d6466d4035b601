/*
 * Keeps controls placed relative to a container's edges. Place records each control with its
 * design rectangle and locks, and positions it at once. The event filter installed on the
 * container then runs every recorded placement through Locate again on each resize.
 */
#include "shell/EdgeLockLayout.h"

#include <QEvent>

EdgeLockLayout::EdgeLockLayout(QWidget* container, QSize designSize)
    : QObject(container), mContainer(container), mDesignSize(designSize)
{
    container->installEventFilter(this);
}

void EdgeLockLayout::Place(QWidget* control, const QRect& designRect, int locks)
{
    mPlacements.push_back({control, designRect, locks});
    control->setGeometry(Locate(designRect, locks, mDesignSize, mContainer->size()));
}

// Example: with a 400x300 design and a 500x350 container, dx is 100. A rectangle at (300,10) that
// is 80 wide and locked Right moves to x 400; locked Left and Right it becomes 180 wide. Locks on
// Left only, Top only or none leave it unchanged.
QRect EdgeLockLayout::Locate(const QRect& designRect, int locks, QSize designSize, QSize size)
{
    const int dx = size.width() - designSize.width();
    const int dy = size.height() - designSize.height();
    QRect rect = designRect;
    if ((locks & Right) && (locks & Left))
        rect.setWidth(rect.width() + dx);
    else if (locks & Right)
        rect.translate(dx, 0);
    if ((locks & Bottom) && (locks & Top))
        rect.setHeight(rect.height() + dy);
    else if (locks & Bottom)
        rect.translate(0, dy);
    return rect;
}

bool EdgeLockLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mContainer && event->type() == QEvent::Resize)
        Apply();
    return QObject::eventFilter(watched, event);
}

void EdgeLockLayout::Apply()
{
    for (const Placement& placement : mPlacements)
        placement.control->setGeometry(
            Locate(placement.designRect, placement.locks, mDesignSize, mContainer->size()));
}
