#pragma once

#include <QFont>
#include <QMainWindow>
#include <QRect>
#include <functional>

class QAction;
class QCloseEvent;
class QEvent;

// The common ground of the program's top-level windows: the shared menu bar,
// the window events under their own names (activate, deactivate, minimise,
// restore, close request, close, menu enabling), menu handlers bound by item
// name, and the window frame convention.
//
// A frame is the window's position (its top-left corner on the screen) and the
// size of its content area below the menu bar and any toolbar; storing,
// applying and the default frames all use it.
class AppWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit AppWindow(QWidget* parent = nullptr);
    ~AppWindow() override;

    // The content area: the window's design size and controls live here.
    QWidget* Content() const { return mContent; }

    QRect Frame() const;
    void SetFrame(const QRect& frame);
    void SetContentSize(int width, int height);
    QSize ContentSize() const;
    // A window that cannot be resized.
    void SetFixedContentSize(int width, int height);
    void SetMinimumContentSize(int width, int height);

    // Applies each of the keys prefix + "PosX", "PosY", "Width", "Height" that has
    // a stored value; a missing key leaves that part of the frame as it is.
    void ApplyStoredFrame(const QString& prefix);
    // Stores the four keys of the window's frame.
    void StoreFrame(const QString& prefix);
    // Stores `frame` under the four keys of `prefix`.
    static void StoreFrame(const QString& prefix, const QRect& frame);

    // Centres the window's frame on the main screen's available area.
    void CentreOnScreen();

    // Brings the window to the front, showing it when hidden or minimised.
    void BringToFront();

    // True while the application quits: each window's close request is then
    // part of the quit, which a window that keeps itself open stops.
    static void SetQuitting(bool quitting);
    static bool IsQuitting();

    // The platform's small system font, used for secondary labels and controls.
    static QFont SmallSystemFont();

    // True from a minimise until the next restore.
    bool mMinimized = false;

protected:
    // Binds a menu handler that answers while this window is the active window.
    void AddMenuHandler(const QString& itemName, std::function<bool()> handler);

    // The entry that stands for this window in the Window menu, or nullptr. The
    // window events keep it checked exactly while the window is active and not
    // minimised; when the window closes the entry is unchecked and, if it is the
    // window's own entry, taken out of the menu.
    virtual QAction* WindowMenuEntry() const { return nullptr; }

    virtual void Event_Activate();
    virtual void Event_Deactivate();
    virtual void Event_Minimize();
    virtual void Event_Restore();
    // True keeps the window open. `quitting` is true while the application quits.
    virtual bool Event_CancelClose(bool quitting);
    // The window is closing: store what it keeps and clear its global. Its
    // Window-menu entry is dealt with right after.
    virtual void Event_Close() {}
    virtual void Event_EnableMenuItems() {}

    // "Close Window": every window closes itself.
    bool _GameCloseWindow_Action();

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The height of the menu bar and the toolbars above the content.
    int MenuBarHeightFor(int width) const;
    void LeaveWindowMenu();

    QWidget* mContent = nullptr;
    bool mClosed = false;
};
