#pragma once

#include <QRect>
#include <QString>

// The frames that "Reset All to Default Positions" gives the play window, the
// Game Finder and the help window, computed from the main screen. A frame is
// the window's position and the size of its content area, the convention every
// stored window frame uses.
namespace DefaultFrames {

// `available` is the part of the screen outside panels and docks.
QRect PlayWindow(const QRect& screen, const QRect& available);
QRect GameFinderWindow(const QRect& screen, const QRect& available);
QRect HelpWindow(const QRect& screen, const QRect& available);

// The four preference keys of a window frame: prefix + "PosX", "PosY",
// "Width", "Height".
QString KeyPosX(const QString& prefix);
QString KeyPosY(const QString& prefix);
QString KeyWidth(const QString& prefix);
QString KeyHeight(const QString& prefix);

} // namespace DefaultFrames
