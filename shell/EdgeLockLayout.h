#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

// Places controls at their design rectangles inside a container and keeps each
// one's distance to the container edges it is locked to when the container is
// resized: locked left and right, it stretches; locked right only, it moves.
class EdgeLockLayout : public QObject
{
    Q_OBJECT

public:
    enum Lock { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };

    // `designSize` is the container's size that the design rectangles assume.
    EdgeLockLayout(QWidget* container, QSize designSize);

    // Places `control` (a child of the container) and keeps it placed.
    void Place(QWidget* control, const QRect& designRect, int locks);

    // The rectangle of a control of `designRect` with `locks` when the container
    // has grown from `designSize` to `size`.
    static QRect Locate(const QRect& designRect, int locks, QSize designSize, QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();

    struct Placement
    {
        QWidget* control;
        QRect designRect;
        int locks;
    };
    QWidget* mContainer;
    QSize mDesignSize;
    std::vector<Placement> mPlacements;
};
