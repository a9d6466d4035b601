#pragma once

#include "platform/ResourceItems.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>

// The pictures a benchmark draws with: the bundle's when the build has made
// them, else large cards of the bundle's size written into a folder of its own
// (faces, backs, the mask and the placeholders the games use), so that a
// benchmark runs either way.
class BenchPictures
{
public:
    BenchPictures()
    {
        const QString bundle = QStringLiteral(DECKHAVEN_BUNDLE_RESOURCES);
        mReal =
            QFile::exists(bundle + "/card_AC.png") && QFile::exists(bundle + "/cardMask_110.png");
        if (mReal) {
            ResourceItems::SetResourcesFolder(bundle);
            return;
        }
        Write(mFolder.path());
        ResourceItems::SetResourcesFolder(mFolder.path());
    }

    // "bundle" or what was written instead.
    const char* Source() const { return mReal ? "bundle" : "generated 110 x 154 fixtures"; }

private:
    static void Write(const QString& dir)
    {
        constexpr int w = 110;
        constexpr int h = 154;
        QImage mask(w, h, QImage::Format_RGB32);
        mask.fill(Qt::black);
        {
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(Qt::white);
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(QRectF(0, 0, w, h), 8, 8);
        }
        mask.save(dir + "/cardMask_110.png");
        const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        const char* suits[] = {"C", "D", "H", "S"};
        for (int s = 0; s < 4; ++s)
            for (int r = 0; r < 13; ++r) {
                QImage face(w, h, QImage::Format_RGB32);
                face.fill(QColor::fromHsv(r * 27, 60 + s * 40, 240));
                QPainter painter(&face);
                painter.drawText(QRect(6, 4, 40, 20), QString::fromLatin1(ranks[r]));
                painter.end();
                face.save(dir + "/card_" + ranks[r] + suits[s] + ".png");
            }
        for (const char* colour : {"red", "black", "green", "blue"}) {
            QImage back(w, h, QImage::Format_RGB32);
            back.fill(QColor(150, 20, 30));
            back.save(dir + "/cardBack_" + colour + "_110.png");
        }
        for (const char* token : {"Blank", "X"})
            mask.save(dir + "/placeholder" + QString::fromLatin1(token) + "_110.png");
    }

    QTemporaryDir mFolder;
    bool mReal = false;
};
