#pragma once

// The one menu bar of the application.
//
// Linux has no shared screen menu bar, so this object owns every menu and item
// once and each top-level window shows the same menus in a QMenuBar of its own
// (QMenuBar::addMenu(QMenu*) does not take ownership). Menus and items carry
// fixed names (their objectName); code finds an item by its menu's name and
// then by its own name.
//
// Commands reach their code by item name: the active window's handler first,
// then the application's. Before a menu opens and before a command runs, the
// enabling pass sets every named item: items enabled automatically are enabled,
// the others disabled, items that nobody serves are disabled, then the
// application's enabler and the front window's enabler adjust them.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class MainMenuBar : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool()>;
    using Enabler = std::function<void()>;

    // Builds every menu and makes this the application's one bar. Its owner
    // (the application, or a test) releases it after the windows that show it.
    MainMenuBar();
    ~MainMenuBar() override;

    // The application's bar; one must exist.
    static MainMenuBar& Instance();
    static bool Exists();

    // The six menus in bar order.
    QList<QMenu*> Menus() const;
    // The menu named `menuName` ("WindowMenu"), or nullptr.
    QMenu* Menu(const QString& menuName) const;
    // The item `itemName` of the menu `menuName`, or nullptr.
    QAction* Item(const QString& menuName, const QString& itemName) const;
    // Whether the item is enabled automatically at every menu update.
    bool IsAutoEnabled(const QAction* item) const;

    // Gives `window` a menu bar of its own that shows the shared menus.
    QMenuBar* CreateMenuBarFor(QWidget* window);

    // Handlers. Window handlers answer while their window is the active window;
    // they are dropped when the window is destroyed or on RemoveWindow.
    void AddApplicationHandler(const QString& itemName, Handler handler);
    void SetApplicationEnabler(Enabler enabler);
    void AddWindowHandler(QWidget* window, const QString& itemName, Handler handler);
    void SetWindowEnabler(QWidget* window, Enabler enabler);
    void RemoveWindow(QWidget* window);
    void ClearApplicationHandlers();

    // The enabling pass, as before a menu opens.
    void UpdateEnabling();
    // Runs the command of `itemName` as if the user chose it: the enabling pass,
    // then the front window's handler or else the application's. Returns false
    // when the item is disabled or nobody serves it (no command runs).
    bool Choose(const QString& itemName);

    // The window whose handlers answer now: the active window, or the window
    // that owns the active dialog; nullptr when no window is active.
    static QWidget* FrontWindow();

protected:
    // Keeps an item that does not repeat (QAction::autoRepeat() false) from
    // running on the repeats of its held-down shortcut.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    QMenu* AddMenu(const QString& name, const QString& caption);
    QAction* AddItem(QMenu* menu, const QString& name, const QString& caption,
                     const QString& shortcut, bool autoEnabled, int role = 0);
    void AddSeparator(QMenu* menu, const QString& name);
    void Triggered(QAction* item, bool checkedAfterToggle);
    const Handler* FindHandler(const QString& itemName, QWidget* front) const;
    void EnableAllForShortcuts();

    struct WindowEntry
    {
        QPointer<QWidget> window;
        QHash<QString, Handler> handlers;
        Enabler enabler;
    };
    WindowEntry* Entry(QWidget* window);
    const WindowEntry* Entry(QWidget* window) const;
    // The window's entry, made on first use.
    WindowEntry& EntryFor(QWidget* window);

    std::vector<std::unique_ptr<QMenu>> mMenus;
    QHash<const QAction*, bool> mAutoEnabled;
    QHash<QString, Handler> mApplicationHandlers;
    Enabler mApplicationEnabler;
    std::vector<WindowEntry> mWindows;
    bool mMenuOpen = false;
    // The last key released, and when.
    int mReleasedKey = 0;
    quint64 mReleasedAt = 0;
    // Whether the latest key press that may run a shortcut is a held key's repeat.
    bool mPressRepeats = false;
};
