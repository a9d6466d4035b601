#include "RealProgram.h"
#include "TestRegistry.h"

#include <QTest>

#include <cstdlib>
#include <xcb/xcb.h>

namespace {

const QString kGuideTitle = QStringLiteral("Quick Start Guide");
const QString kFinderTitle = QStringLiteral("Deckhaven Game Finder");

// The keysym of the letter w.
constexpr xcb_keysym_t kW = 0x77;
// The repeats of the held key that reach the Game Finder before the test lets
// the key go.
constexpr int kRepeats = 200;

// The id of the shown window with this exact title, as xdotool writes it, or
// an empty string.
QString ShownWindow(RealProgram& program, const QString& title)
{
    const quint32 window = program.ShownWindow(QLatin1Char('^') + title + QLatin1Char('$'));
    return window ? QString::number(window) : QString();
}

// The presses of one key that the X server delivers to one window, seen from a
// connection of the test's own: X lets several clients select key events on a
// window, so this one gets every press the program gets there, the key's
// repeats included.
class KeyPresses
{
public:
    KeyPresses(const QString& display, xcb_window_t window, xcb_keysym_t keysym)
        : mConnection(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        if (xcb_connection_has_error(mConnection))
            return;
        mKey = Keycode(keysym);
        const uint32_t events = XCB_EVENT_MASK_KEY_PRESS;
        xcb_generic_error_t* error = xcb_request_check(
            mConnection,
            xcb_change_window_attributes_checked(mConnection, window, XCB_CW_EVENT_MASK, &events));
        mWatching = mKey != 0 && !error;
        std::free(error);
    }
    ~KeyPresses() { xcb_disconnect(mConnection); }
    KeyPresses(const KeyPresses&) = delete;
    KeyPresses& operator=(const KeyPresses&) = delete;

    // False when the window's presses of the key cannot be seen.
    bool Watching() const { return mWatching; }

    // The presses that have arrived so far.
    int Count()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(mConnection)) {
            if ((event->response_type & 0x7f) == XCB_KEY_PRESS &&
                reinterpret_cast<const xcb_key_press_event_t*>(event)->detail == mKey)
                ++mCount;
            std::free(event);
        }
        return mCount;
    }

private:
    // The first key whose keysyms include `keysym`, or 0.
    xcb_keycode_t Keycode(xcb_keysym_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(mConnection);
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            mConnection,
            xcb_get_keyboard_mapping(mConnection, setup->min_keycode,
                                     uint8_t(setup->max_keycode - setup->min_keycode + 1)),
            nullptr);
        xcb_keycode_t key = 0;
        if (mapping && mapping->keysyms_per_keycode > 0) {
            const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
            const int count = xcb_get_keyboard_mapping_keysyms_length(mapping);
            for (int i = 0; i < count && !key; ++i) {
                if (keysyms[i] == keysym)
                    key = xcb_keycode_t(setup->min_keycode + i / mapping->keysyms_per_keycode);
            }
        }
        std::free(mapping);
        return key;
    }

    xcb_connection_t* mConnection;
    xcb_keycode_t mKey = 0;
    bool mWatching = false;
    int mCount = 0;
};

} // namespace

// Ctrl+W typed into the Quick Start Guide of a first run, on a display without a
// window manager, with the key held down until after the guide has gone: the
// key's repeats then reach the Game Finder as it comes to the front, and must
// not close it too and end the program.
class HeldCloseKeyTest : public QObject
{
    Q_OBJECT

private slots:
    void closingTheGuideByKeyLeavesTheFinderOpen_data()
    {
        QTest::addColumn<QStringList>("typing");
        QTest::addColumn<bool>("toolSucceeds");
        // "GUIDE" stands for the guide's window id. Sent to the guide, the
        // key goes down through the server's test extension and the tool,
        // a second later, fails to release it, its window being gone.
        QTest::addRow("sent to the guide")
            << QStringList({"key", "--delay", "1000", "--window", "GUIDE", "ctrl+w"}) << false;
        QTest::addRow("held down") << QStringList({"keydown", "ctrl+w"}) << true;
    }

    void closingTheGuideByKeyLeavesTheFinderOpen()
    {
        QFETCH(QStringList, typing);
        QFETCH(bool, toolSucceeds);
        QVERIFY2(RealProgram::HasXdotool(), "xdotool is not installed");
        RealProgram program;
        // Each repeat comes as a release and a press at the same time, and
        // Qt marks the press as a repeat only when it has already read it as
        // it handles the release: one repeat in some dozens comes unmarked. A
        // key that repeats every 2 ms gives hundreds of repeats in a moment.
        QVERIFY2(program.StartServer({QStringLiteral("-arinterval"), QStringLiteral("2")}),
                 "Xvfb is not installed or does not start");
        QVERIFY(program.Start());

        QString guide;
        QTRY_VERIFY_WITH_TIMEOUT(!(guide = ShownWindow(program, kGuideTitle)).isEmpty(), 20000);
        const QString finder = ShownWindow(program, kFinderTitle);
        QVERIFY(!finder.isEmpty());
        QTRY_COMPARE(program.Xdotool({QStringLiteral("getwindowfocus")}), std::optional(guide));
        KeyPresses presses(program.Display(), finder.toUInt(), kW);
        QVERIFY(presses.Watching());

        typing.replaceInStrings(QStringLiteral("GUIDE"), guide);
        QCOMPARE(program.Xdotool(typing).has_value(), toolSucceeds);
        QTRY_VERIFY(ShownWindow(program, kGuideTitle).isEmpty());
        QVERIFY(program.Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), finder}));
        QTRY_VERIFY_WITH_TIMEOUT(
            presses.Count() >= kRepeats || program.Program().state() != QProcess::Running, 20000);
        QVERIFY2(program.Program().state() == QProcess::Running,
                 qPrintable(QStringLiteral("ended after %1 presses of the held key in the "
                                           "Game Finder")
                                .arg(presses.Count())));

        // The program handles its keys in order: once Ctrl+, has opened the
        // preferences, it has handled every repeat before it.
        QVERIFY(program.Xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl+w")}));
        QVERIFY(program.Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+comma")}));
        QVERIFY(program.VisibleWindow(QStringLiteral("^Deckhaven Preferences$")));
        QCOMPARE(ShownWindow(program, kFinderTitle), finder);
    }
};

DECKHAVEN_TEST(HeldCloseKeyTest)
#include "HeldCloseKeyTest.moc"
