#include "playwindow/ColorWell.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <optional>

// click_data keeps std::optional<int> in a QTest column, and that needs a registered metatype.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Answers the colour picker while it lives, with a colour or a cancel, and
// records what the picker was shown.
struct ScriptedPicker
{
    explicit ScriptedPicker(std::optional<int> answer)
    {
        // The lambda captures this, so the ScriptedPicker has to outlive every click that could
        // reach the picker. answer is captured by value when the lambda is made.
        ColorWell::SetPicker([this, answer](int initial, QWidget* parent) {
            mShown.append(initial);
            mParent = parent;
            // mOnOpen runs while the picker is open, before it returns its answer. That lets a
            // test record state as it stood at that moment.
            if (mOnOpen)
                mOnOpen();
            return answer;
        });
    }
    // An empty function takes the picker out again, so later tests never call into this destroyed
    // object through its captured this.
    ~ScriptedPicker() { ColorWell::SetPicker({}); }

    QList<int> mShown;
    QWidget* mParent = nullptr;
    std::function<void()> mOnOpen;
};

QImage Swatch(const ColorWell& well)
{
    return well.icon().pixmap(well.iconSize()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ColorWellTest : public QObject
{
    Q_OBJECT

private slots:
    // The frames are the colour at 80% (outer) and 90% (inner) of its value.
    void swatch_data()
    {
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::newRow("black shows no edge") << 0x000000 << 0x000000 << 0x000000;
        // Each channel is scaled and rounded to the nearest value: 0xFF × 0.8 = 204 = 0xCC, and
        // 0xFF × 0.9 = 229.5, which becomes 230 = 0xE6.
        QTest::newRow("white") << 0xFFFFFF << 0xCCCCCC << 0xE6E6E6;
        // Traced: 0x26 = 38 gives 30.4 → 0x1E and 34.2 → 0x22, 0x40 = 64 gives 51.2 → 0x33 and
        // 57.6 → 0x3A, 0x0D = 13 gives 10.4 → 0x0A and 11.7 → 0x0C.
        QTest::newRow("table green") << 0x26400D << 0x1E330A << 0x223A0C;
        QTest::newRow("pure red") << 0xFF0000 << 0xCC0000 << 0xE60000;
    }
    void swatch()
    {
        QFETCH(int, color);
        QFETCH(int, outer);
        QFETCH(int, inner);

        ColorWell well;
        well.resize(50, 30);
        well.SetColor(color);
        QCOMPARE(well.GetColor(), color);
        // A 50×30 button gives a 40×20 icon, 5 pixels in from each side.
        QCOMPARE(well.iconSize(), QSize(40, 20));
        const QImage swatch = Swatch(well);
        QCOMPARE(swatch.size(), QSize(40, 20));

        const auto at = [&](int x, int y) { return int(swatch.pixel(x, y) & 0xFFFFFF); };
        // Two-pixel edges at the top, left and right.
        for (const QPoint p : {QPoint(0, 0), QPoint(20, 0), QPoint(0, 10), QPoint(39, 10)})
            QCOMPARE(at(p.x(), p.y()), outer);
        for (const QPoint p : {QPoint(1, 1), QPoint(20, 1), QPoint(1, 10), QPoint(38, 10)})
            QCOMPARE(at(p.x(), p.y()), inner);
        // One pixel at the bottom: the inner frame's bottom lies under the outer's.
        QCOMPARE(at(20, 19), outer);
        // Just above the bottom frame the middle shows the plain colour, while column 1 at the
        // same height is still the inner frame.
        QCOMPARE(at(20, 18), color);
        QCOMPARE(at(1, 18), inner);
        QCOMPARE(at(20, 10), color);
    }

    // The swatch sits in the middle of the button, 5 pixels in from each edge.
    void swatchIsCentred()
    {
        QWidget window;
        ColorWell well(&window);
        well.setGeometry(10, 10, 50, 30);
        well.SetColor(0xFF0000);
        window.show();

        // The red frames (0xCC and 0xE6) pass the threshold too, so the box of red pixels covers
        // the whole framed swatch and not only its middle.
        const QImage shown = well.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRect reddish;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                if (qRed(pixel) > 150 && qGreen(pixel) < 40 && qBlue(pixel) < 40)
                    reddish |= QRect(x, y, 1, 1);
            }
        QCOMPARE(reddish, QRect(5, 5, 40, 20));
    }

    void swatchFollowsTheButtonsSize()
    {
        ColorWell well;
        well.SetColor(0x13214D);
        well.resize(80, 40);
        well.show();
        // 80×40 gives 70×30, again 5 pixels in from each side. The centre pixel (35, 15) is the
        // plain colour.
        QCOMPARE(well.iconSize(), QSize(70, 30));
        const QImage swatch = Swatch(well);
        QCOMPARE(swatch.size(), QSize(70, 30));
        QCOMPARE(int(swatch.pixel(35, 15) & 0xFFFFFF), 0x13214D);
    }

    void startsBlack()
    {
        ColorWell well;
        well.resize(50, 30);
        QCOMPARE(well.GetColor(), 0x000000);
        QCOMPARE(int(Swatch(well).pixel(20, 10) & 0xFFFFFF), 0x000000);
    }

    void setColorIsSilent()
    {
        ColorWell well;
        // SetColor is checked against both signals, so setting the colour from code emits neither
        // Action nor Change.
        QSignalSpy action(&well, &ColorWell::Action);
        QSignalSpy change(&well, &ColorWell::Change);
        well.SetColor(0x591212);
        QCOMPARE(action.count(), 0);
        QCOMPARE(change.count(), 0);
    }

    void click_data()
    {
        QTest::addColumn<std::optional<int>>("answer");
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("changes");
        QTest::newRow("picked") << std::optional<int>(0x123456) << 0x123456 << 1;
        // A cancel keeps the colour set before the click and emits no Change.
        QTest::newRow("cancelled") << std::optional<int>() << 0x26400D << 0;
        // A picker colour with more than 24 bits keeps only its RGB.
        QTest::newRow("picked with alpha") << std::optional<int>(int(0xFF654321)) << 0x654321 << 1;
    }
    void click()
    {
        QFETCH(std::optional<int>, answer);
        QFETCH(int, color);
        QFETCH(int, changes);

        ColorWell well;
        well.resize(50, 30);
        well.SetColor(0x26400D);
        well.show();
        QSignalSpy action(&well, &ColorWell::Action);
        QSignalSpy change(&well, &ColorWell::Change);
        ScriptedPicker picker(answer);
        // -1 stays in place if the picker is never opened.
        int actionsBeforePicker = -1;
        picker.mOnOpen = [&] { actionsBeforePicker = int(action.count()); };

        QTest::mouseClick(&well, Qt::LeftButton);

        QCOMPARE(picker.mShown, QList<int>{0x26400D});
        QCOMPARE(picker.mParent, &well);
        // Action has already been emitted once when the picker opens, so a click reports Action
        // before the picker's answer.
        QCOMPARE(actionsBeforePicker, 1);
        QCOMPARE(action.count(), 1);
        QCOMPARE(change.count(), changes);
        if (changes)
            QCOMPARE(change.first().first().toInt(), color);
        QCOMPARE(well.GetColor(), color);
        QCOMPARE(int(Swatch(well).pixel(20, 10) & 0xFFFFFF), color);
    }
};

DECKHAVEN_TEST(ColorWellTest)
#include "ColorWellTest.moc"
