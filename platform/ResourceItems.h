#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The named text and picture items of the bundle's Resources folder.
//
// A text item is the file "<name>.txt", read at its first request and kept for
// the run, even when it was missing then. A picture item is a PNG file, kept from
// its first successful load for the rest of the run (a missing one is tried again
// at every request); a masked item carries its mask picture as its alpha channel,
// white being opaque. Every user of an item shares the one picture object.
//
// Decoding every picture at start-up would cost more than all the rest of
// start-up together, so the Resources folder also holds a picture pack (see
// PicturePack) with every item already decoded and masked. A picture comes from
// the pack while its file (and its mask's file) exists and is not newer than
// the pack; otherwise, or without a pack, its file is decoded as above.
namespace ResourceItems {

QString Text(const QString& name);

// The picture of an item, or nullptr when its file is missing or unreadable, or
// when no item has that name.
const QImage* Picture(const QString& name);

// The named item's picture as a pixmap that shares the item's pixels: no copy
// and no change of format (a picture from the pack stays in the mapped file). A
// null pixmap when there is no such picture. Needs a running GUI application.
QPixmap Pixmap(const QString& name);

// What decoding an item's file (and its mask's file) gives, never from the pack
// and not kept; a null image when the file is missing or unreadable. For the
// tool that writes the pack, and for checking a pack against the files.
QImage DecodePictureFile(const QString& name);

// The names of the picture items that start-up preloads, in order.
const QStringList& PreloadOrder();

// The file of a picture item, relative to the Resources folder, or "" for an
// unknown name.
QString PictureFileName(const QString& name);
// Every picture item's name.
QStringList PictureNames();

// The bundle's Resources folder: "Resources" beside the executable's folder.
QString ResourcesFolder();
// Points the items at another folder: every item is loaded afresh from there.
// Pictures already handed out stay valid for the run. For tests and tools.
void SetResourcesFolder(const QString& folder);

} // namespace ResourceItems
