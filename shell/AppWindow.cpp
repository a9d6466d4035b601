/*
 * Gives each top-level window the shared menu bar, a central content widget, window events under
 * the program's own names, and frames kept in the preferences database. The constructor registers
 * the window with MainMenuBar (its bar, its enabler, its Close Window handler), and the destructor
 * unregisters it. Frame conversions add or subtract the height of the menu bar and top toolbars,
 * since a frame holds the content size, not the window size. changeEvent turns Qt's activation and
 * state changes into the Event_ calls. closeEvent asks Event_CancelClose with the shared quitting
 * flag, then runs Event_Close and leaves the Window menu, once per window.
 */
#include "shell/AppWindow.h"

#include "shell/DefaultFrames.h"
#include "shell/MainMenuBar.h"
#include "shell/WindowMenuItem.h"
#include "store/PrefsDatabaseClass.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QWindowStateChangeEvent>

namespace {
// One flag for all windows: the application's quit sets it, and every close request reads it.
bool gQuitting = false;
} // namespace

void AppWindow::SetQuitting(bool quitting)
{
    gQuitting = quitting;
}

bool AppWindow::IsQuitting()
{
    return gQuitting;
}

AppWindow::AppWindow(QWidget* parent) : QMainWindow(parent)
{
    // A window that accepts a close is deleted later by Qt, so any global pointing at it must be
    // cleared in Event_Close.
    setAttribute(Qt::WA_DeleteOnClose);
    setMenuBar(MainMenuBar::Instance().CreateMenuBarFor(this));
    mContent = new QWidget(this);
    setCentralWidget(mContent);
    MainMenuBar::Instance().SetWindowEnabler(this, [this] { Event_EnableMenuItems(); });
    AddMenuHandler(QStringLiteral("GameCloseWindow"), [this] { return _GameCloseWindow_Action(); });
}

AppWindow::~AppWindow()
{
    // The menu bar can already be released when a window is deleted; there is then nothing to
    // unregister from.
    if (MainMenuBar::Exists())
        MainMenuBar::Instance().RemoveWindow(this);
}

void AppWindow::AddMenuHandler(const QString& itemName, std::function<bool()> handler)
{
    MainMenuBar::Instance().AddWindowHandler(this, itemName, std::move(handler));
}

int AppWindow::MenuBarHeightFor(int width) const
{
    int height = 0;
    // A bar whose height depends on its width is asked at the width the window gets, so the sum
    // matches that width.
    if (QWidget* bar = menuWidget())
        height = bar->hasHeightForWidth() ? bar->heightForWidth(width) : bar->sizeHint().height();
    // A toolbar lies between the menu bar and the content too.
    for (QToolBar* toolbar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        // Only shown toolbars in the top area sit between bar and content: a 22-pixel bar and a
        // 30-pixel toolbar give 52.
        if (!toolbar->isHidden() && toolBarArea(toolbar) == Qt::TopToolBarArea)
            height += toolbar->sizeHint().height();
    }
    return height;
}

QSize AppWindow::ContentSize() const
{
    if (isVisible())
        return mContent->size();
    // Before the first show the layout has not run yet.
    return QSize(width(), height() - MenuBarHeightFor(width()));
}

QRect AppWindow::Frame() const
{
    return QRect(pos(), ContentSize());
}

void AppWindow::SetContentSize(int width, int height)
{
    // A content of 400 by 300 under a 22-pixel bar and no toolbar makes the window 400 by 322.
    resize(width, height + MenuBarHeightFor(width));
}

void AppWindow::SetFrame(const QRect& frame)
{
    move(frame.topLeft());
    SetContentSize(frame.width(), frame.height());
}

void AppWindow::SetFixedContentSize(int width, int height)
{
    mContent->setFixedSize(width, height);
    // Both the content and the window are fixed, so the layout cannot stretch either one.
    setFixedSize(width, height + MenuBarHeightFor(width));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void AppWindow::SetMinimumContentSize(int width, int height)
{
    mContent->setMinimumSize(width, height);
}

void AppWindow::ApplyStoredFrame(const QString& prefix)
{
    if (!gPrefsDatabase)
        return;
    // Starting from the current frame lets each missing key keep its current value.
    QRect frame = Frame();
    bool moved = false;
    bool resized = false;
    const auto apply = [&](const QString& key, bool& applied, const std::function<void(int)>& set) {
        const QVariant value = gPrefsDatabase->GetPref(key);
        if (value.isNull())
            return;
        set(PrefsDatabaseClass::PrefToInteger(value));
        applied = true;
    };
    apply(DefaultFrames::KeyPosX(prefix), moved, [&](int v) { frame.moveLeft(v); });
    apply(DefaultFrames::KeyPosY(prefix), moved, [&](int v) { frame.moveTop(v); });
    apply(DefaultFrames::KeyWidth(prefix), resized, [&](int v) { frame.setWidth(v); });
    apply(DefaultFrames::KeyHeight(prefix), resized, [&](int v) { frame.setHeight(v); });
    // Without a stored position the window manager places the window, as it
    // does for any new window; moving it to where it happens to be would pin
    // it to the screen's corner.
    if (moved)
        move(frame.topLeft());
    if (resized)
        SetContentSize(frame.width(), frame.height());
}

void AppWindow::StoreFrame(const QString& prefix)
{
    StoreFrame(prefix, Frame());
}

void AppWindow::StoreFrame(const QString& prefix, const QRect& frame)
{
    if (!gPrefsDatabase)
        return;
    gPrefsDatabase->SetPref(DefaultFrames::KeyPosX(prefix), frame.left());
    gPrefsDatabase->SetPref(DefaultFrames::KeyPosY(prefix), frame.top());
    gPrefsDatabase->SetPref(DefaultFrames::KeyWidth(prefix), frame.width());
    gPrefsDatabase->SetPref(DefaultFrames::KeyHeight(prefix), frame.height());
}

void AppWindow::CentreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize outer = size();
    // Integer division: on an available area of 1024 by 768 at the origin, a 600 by 400 window
    // goes to (212, 184); a window larger than the area gets a negative offset.
    move(available.left() + (available.width() - outer.width()) / 2,
         available.top() + (available.height() - outer.height()) / 2);
}

void AppWindow::BringToFront()
{
    BringWindowToFront(this);
}

QFont AppWindow::SmallSystemFont()
{
    QFont font;
    // pointSizeF is -1 for a font sized in pixels, hence the fallback of 9.
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() - 1 : 9);
    return font;
}

void AppWindow::LeaveWindowMenu()
{
    QAction* entry = WindowMenuEntry();
    if (!entry)
        return;
    entry->setChecked(false);
    // The Game Finder's fixed item stays in the menu; a window's own entry goes.
    if (auto* own = qobject_cast<WindowMenuItem*>(entry))
        own->RemoveFromMenu();
}

void AppWindow::Event_Activate()
{
    if (QAction* entry = WindowMenuEntry())
        entry->setChecked(true);
}

void AppWindow::Event_Deactivate()
{
    if (QAction* entry = WindowMenuEntry())
        entry->setChecked(false);
}

void AppWindow::Event_Minimize()
{
    if (QAction* entry = WindowMenuEntry())
        entry->setChecked(false);
    mMinimized = true;
}

void AppWindow::Event_Restore()
{
    mMinimized = false;
}

bool AppWindow::Event_CancelClose(bool)
{
    return false;
}

bool AppWindow::_GameCloseWindow_Action()
{
    close();
    return false;
}

void AppWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Event_Activate();
        else
            Event_Deactivate();
    } else if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Only a change of the minimised bit raises an event; maximising or leaving full screen
        // does not.
        const bool was = change->oldState() & Qt::WindowMinimized;
        const bool now = windowState() & Qt::WindowMinimized;
        if (!was && now)
            Event_Minimize();
        else if (was && !now)
            Event_Restore();
    }
}

void AppWindow::closeEvent(QCloseEvent* event)
{
    // A second close of a window that already accepted one is accepted without asking again or
    // running Event_Close twice.
    if (mClosed) {
        event->accept();
        return;
    }
    // A close waits for a locked store once, whatever it writes.
    const PrefsDatabaseClass::Closing closing(gPrefsDatabase);
    if (Event_CancelClose(gQuitting)) {
        event->ignore();
        return;
    }
    // Set before Event_Close so that a close asked for from inside it is accepted directly.
    mClosed = true;
    Event_Close();
    LeaveWindowMenu();
    event->accept();
}
