/*
 * Checks that ApplicationStyle, set over a Fusion base, paints group boxes exactly as a plain
 * Fusion style does and gives the toolbar extension icons visible arrows. Rendered paints a widget
 * under a chosen style into an image. The frame test renders one box under each style and compares
 * the images exactly. The arrow test counts opaque and clear pixels in each icon, then compares
 * the vertical arrow with the horizontal one transposed.
 */
#include "shell/ApplicationStyle.h"
#include "TestRegistry.h"

#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QStyleFactory>
#include <QTest>

namespace {

QImage Rendered(QWidget& widget, QStyle* style)
{
    widget.setStyle(style);
    widget.resize(240, 90);
    // A fixed size and a white fill give both renders the same canvas, so any difference comes
    // from the style alone.
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

} // namespace

// The style draws what Fusion draws from its picture files without reading
// them: the group-box frame to the pixel, and an extension arrow that shows.
class ApplicationStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void groupBoxFramesAreFusionsToThePixel_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        // The three rows cover a frame with no title, a frame with a title, and a frame whose
        // title area holds a check box.
        QTest::addRow("no title") << QString() << false;
        QTest::addRow("title") << QStringLiteral("Status bar") << false;
        QTest::addRow("checkable") << QString() << true;
    }
    void groupBoxFramesAreFusionsToThePixel()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        // A second Fusion instance, separate from the one handed to `ours`, serves as the
        // reference for the expected image.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        ApplicationStyle ours;
        ours.setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QGroupBox box(title);
        box.setCheckable(checkable);
        const QImage expected = Rendered(box, fusion.get());
        const QImage drawn = Rendered(box, &ours);
        // Puts the box back on the application's style, so no widget is left pointing at `ours` or
        // `fusion` when they go.
        box.setStyle(nullptr);
        QCOMPARE(drawn, expected);
    }

    void extensionArrowsShow()
    {
        ApplicationStyle style;
        for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                 QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QImage arrow = style.standardIcon(which).pixmap(16, 16).toImage();
            QCOMPARE(arrow.size(), QSize(16, 16));
            int opaque = 0;
            int clear = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // Alpha above 128 counts as opaque; only alpha 0 counts as clear.
                    opaque += qAlpha(arrow.pixel(x, y)) > 128;
                    clear += qAlpha(arrow.pixel(x, y)) == 0;
                }
            }
            // An arrow shows if more than 8 of the 256 pixels are opaque and more than half are
            // fully clear, so a blank icon fails and so does a filled square.
            QVERIFY2(opaque > 8 && clear > 128,
                     qPrintable(QStringLiteral("%1 opaque, %2 clear").arg(opaque).arg(clear)));
        }
        // Pointing along the bar: the vertical arrow is the horizontal one
        // mirrored on its diagonal.
        const QImage horizontal = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                                      .pixmap(16, 16)
                                      .toImage();
        const QImage vertical =
            style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).pixmap(16, 16).toImage();
        // (Antialiasing may differ by a shade here and there.)
        int differing = 0;
        // Pixel (x, y) of the vertical arrow is compared with pixel (y, x) of the horizontal one,
        // which is a transpose.
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                differing +=
                    qAbs(qAlpha(vertical.pixel(x, y)) - qAlpha(horizontal.pixel(y, x))) > 64;
        }
        // Up to 4 pixels may differ in alpha by more than 64.
        QVERIFY2(differing <= 4, qPrintable(QString::number(differing)));
        // Stops two identical, diagonally symmetric images from passing the mirror check.
        QVERIFY(vertical != horizontal);
    }
};

DECKHAVEN_TEST(ApplicationStyleTest)
#include "ApplicationStyleTest.moc"
