/*
 * Builds one shared set of menus for the program and routes each command to a handler by item
 * name. The single MainMenuBar owns the QMenus, and CreateMenuBarFor gives each window a QMenuBar
 * listing those same menus. Handlers come from a per-window map and an application map, and the
 * front window's handler wins. Opening a menu runs the enabling pass and closing it re-enables
 * every registered item, so shortcuts still fire; Choose repeats the pass before it runs a
 * handler. An application-wide event filter drops held-key repeats for items that do not
 * auto-repeat.
 */
#include "shell/MainMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

// The one instance, set by the constructor and cleared by the destructor; Instance asserts it is
// set and Exists reports whether it is.
MainMenuBar* gSharedBar = nullptr;

// "Cmd" is the Command key, which is Ctrl here; "Option" is Alt. The last
// character is the key: "Cmd+Option ?" is Ctrl+Alt+?.
QKeySequence ShortcutFromNotation(const QString& notation)
{
    // An empty notation gives an empty sequence, so the item has no shortcut.
    if (notation.isEmpty())
        return {};
    QString text = notation;
    text.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    // Traced: "Cmd+Option ?" becomes "Ctrl+Option ?" and then "Ctrl+Alt+?".
    text.replace(QStringLiteral("Option "), QStringLiteral("Alt+"));
    text.replace(QStringLiteral("Option+"), QStringLiteral("Alt+"));
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

} // namespace

MainMenuBar& MainMenuBar::Instance()
{
    Q_ASSERT(gSharedBar);
    return *gSharedBar;
}

bool MainMenuBar::Exists()
{
    return gSharedBar != nullptr;
}

MainMenuBar::MainMenuBar()
{
    // A second MainMenuBar would trip this assertion, because FrontWindow and Instance read a
    // single global.
    Q_ASSERT(!gSharedBar);
    gSharedBar = this;
    Build();
    // The filter sees key events and the Shortcut events sent to actions anywhere in the program;
    // without an application object no filter is installed and no repeats are suppressed.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

MainMenuBar::~MainMenuBar()
{
    // The windows' own menu bars may still list the menus; deleting a QMenu
    // removes its action from them.
    mMenus.clear();
    // The global is cleared only if it still points to this bar.
    if (gSharedBar == this)
        gSharedBar = nullptr;
}

// Raw pointers only; the menus stay owned by mMenus.
QList<QMenu*> MainMenuBar::Menus() const
{
    QList<QMenu*> menus;
    for (const auto& menu : mMenus)
        menus.append(menu.get());
    return menus;
}

QMenu* MainMenuBar::Menu(const QString& menuName) const
{
    for (const auto& menu : mMenus) {
        if (menu->objectName() == menuName)
            return menu.get();
    }
    return nullptr;
}

// Separators carry names too, so a name given to a separator can return it here.
QAction* MainMenuBar::Item(const QString& menuName, const QString& itemName) const
{
    QMenu* menu = Menu(menuName);
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == itemName)
            return action;
    }
    return nullptr;
}

bool MainMenuBar::IsAutoEnabled(const QAction* item) const
{
    // Actions that were never registered through AddItem or AddSeparator count as auto-enabled.
    return mAutoEnabled.value(item, true);
}

QMenuBar* MainMenuBar::CreateMenuBarFor(QWidget* window)
{
    // The bar belongs to the window but only lists the shared menus; every window's bar shows the
    // same QMenu objects.
    auto* bar = new QMenuBar(window);
    bar->setNativeMenuBar(false);
    for (const auto& menu : mMenus)
        bar->addMenu(menu.get());
    return bar;
}

QMenu* MainMenuBar::AddMenu(const QString& name, const QString& caption)
{
    // The menu has no parent; mMenus alone owns it.
    auto menu = std::make_unique<QMenu>(caption);
    menu->setObjectName(name);
    // The menu's own action gets the same name, so a lookup by name in a window's bar finds the
    // menu.
    menu->menuAction()->setObjectName(name);
    // A trailing separator (the one that belongs to the About item) is not shown.
    menu->setSeparatorsCollapsible(true);
    QMenu* raw = menu.get();
    connect(raw, &QMenu::aboutToShow, this, [this] {
        mMenuOpen = true;
        UpdateEnabling();
    });
    connect(raw, &QMenu::aboutToHide, this, [this] {
        mMenuOpen = false;
        EnableAllForShortcuts();
    });
    mMenus.push_back(std::move(menu));
    return raw;
}

QAction* MainMenuBar::AddItem(QMenu* menu, const QString& name, const QString& caption,
                              const QString& shortcut, bool autoEnabled, int role)
{
    auto* item = new QAction(caption, menu);
    item->setObjectName(name);
    item->setShortcut(ShortcutFromNotation(shortcut));
    item->setMenuRole(role ? QAction::MenuRole(role) : QAction::NoRole);
    // An item registered with false is switched off by each enabling pass, and only an enabler
    // callback can switch it on again.
    mAutoEnabled.insert(item, autoEnabled);
    // Menu clicks and shortcuts both arrive here, so both go through Triggered and Choose.
    connect(item, &QAction::triggered, this,
            [this, item](bool checked) { Triggered(item, checked); });
    menu->addAction(item);
    return item;
}

void MainMenuBar::AddSeparator(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    mAutoEnabled.insert(separator, true);
}

void MainMenuBar::Build()
{
    // Object names are the keys that handlers and enablers use; captions are only shown.
    QMenu* game = AddMenu(QStringLiteral("GameMenu"), QStringLiteral("Game"));
    AddItem(game, QStringLiteral("GameNew"), QStringLiteral("New"), QStringLiteral("Cmd+N"), true);
    AddItem(game, QStringLiteral("GameRestart"), QStringLiteral("Restart"), QStringLiteral("Cmd+R"),
            true);
    AddItem(game, QStringLiteral("GamePlayGameNumber"), QStringLiteral("Play Deal Number\u2026"),
            QString(), true);
    AddSeparator(game, QStringLiteral("UntitledItem"));
    // Held down, the key would repeat into each window that comes to the front
    // as the one before it closes, down to the last, and closing that one ends
    // the program: only the press closes a window.
    AddItem(game, QStringLiteral("GameCloseWindow"), QStringLiteral("Close Window"),
            QStringLiteral("Cmd+W"), true)
        ->setAutoRepeat(false);
    AddItem(game, QStringLiteral("ApplePreferences"), QStringLiteral("Preferences\u2026"),
            QStringLiteral("Cmd+,"), true, QAction::PreferencesRole);
    AddItem(game, QStringLiteral("FileQuit"), QStringLiteral("Quit"), QStringLiteral("Cmd+Q"), true,
            QAction::QuitRole);

    QMenu* edit = AddMenu(QStringLiteral("EditMenu"), QStringLiteral("Edit"));
    AddItem(edit, QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Cmd+Z"),
            false);
    AddSeparator(edit, QStringLiteral("UntitledMenu6"));
    AddItem(edit, QStringLiteral("EditAutoPlay"), QStringLiteral("Auto Play"),
            QStringLiteral("Cmd+A"), false);

    QMenu* view = AddMenu(QStringLiteral("ViewMenu"), QStringLiteral("View"));
    AddItem(view, QStringLiteral("ViewStatistics"), QStringLiteral("Statistics"), QString(), true);
    AddSeparator(view, QStringLiteral("UntitledMenu4"));
    for (const auto& [name, caption, key] :
         {std::tuple{"ViewSmallCards", "Small Cards", "Cmd+1"},
          std::tuple{"ViewMediumCards", "Medium Cards", "Cmd+2"},
          std::tuple{"ViewLargeCards", "Large Cards", "Cmd+3"}}) {
        QAction* size = AddItem(view, QString::fromLatin1(name), QString::fromLatin1(caption),
                                QString::fromLatin1(key), true);
        size->setCheckable(true);
    }

    QMenu* online = AddMenu(QStringLiteral("OnlineMenu"), QStringLiteral("Online"));
    AddItem(online, QStringLiteral("OnlineVisitDeckhaven"), QStringLiteral("Visit Deckhaven"),
            QString(), true);
    AddItem(online, QStringLiteral("OnlineCheckforUpdate"),
            QStringLiteral("Check for Update\u2026"), QString(), true);
    AddSeparator(online, QStringLiteral("UntitledItem"));
    AddItem(online, QStringLiteral("OnlineGetUpgradeNotices"),
            QStringLiteral("Get Upgrade Notices\u2026"), QString(), true);
    AddItem(online, QStringLiteral("OnlineTellFriends"),
            QStringLiteral("Tell Friends about Deckhaven\u2026"), QString(), true);

    QMenu* window = AddMenu(QStringLiteral("WindowMenu"), QStringLiteral("Window"));
    AddItem(window, QStringLiteral("WindowMinimize"), QStringLiteral("Minimize"),
            QStringLiteral("Cmd+M"), false);
    AddSeparator(window, QStringLiteral("UntitledMenu3"));
    AddItem(window, QStringLiteral("WindowBringAlltoFront"), QStringLiteral("Bring All to Front"),
            QString(), false);
    AddItem(window, QStringLiteral("WindowResetAlltoDefaultPositions"),
            QStringLiteral("Reset All to Default Positions"), QString(), true);
    AddSeparator(window, QStringLiteral("UntitledMenu2"));
    AddItem(window, QStringLiteral("WindowGameFinder"), QStringLiteral("Game Finder"),
            QStringLiteral("Cmd+F"), true)
        ->setCheckable(true);

    QMenu* help = AddMenu(QStringLiteral("HelpMenu"), QStringLiteral("Help"));
    AddItem(help, QStringLiteral("HelpDeckhavenHelp"), QStringLiteral("Deckhaven Help"),
            QStringLiteral("Cmd+?"), true);
    AddItem(help, QStringLiteral("HelpGameRules"), QStringLiteral("Game Rules"),
            QStringLiteral("Cmd+Option ?"), false);
    AddItem(help, QStringLiteral("HelpQuickStartGuide"), QStringLiteral("Quick Start Guide"),
            QString(), true);
    AddSeparator(help, QStringLiteral("UntitledMenu1"));
    AddItem(help, QStringLiteral("HelpContactQuorvane"),
            QStringLiteral("Contact Quorvane Support\u2026"), QString(), true);
    AddItem(help, QStringLiteral("AppleAboutDeckhaven"), QStringLiteral("About Deckhaven"),
            QString(), true, QAction::AboutRole);
    AddSeparator(help, QStringLiteral("UntitledMenu0"));
}

// A later handler for the same name replaces the earlier one.
void MainMenuBar::AddApplicationHandler(const QString& itemName, Handler handler)
{
    mApplicationHandlers.insert(itemName, std::move(handler));
}

void MainMenuBar::SetApplicationEnabler(Enabler enabler)
{
    mApplicationEnabler = std::move(enabler);
}

void MainMenuBar::ClearApplicationHandlers()
{
    mApplicationHandlers.clear();
    mApplicationEnabler = {};
}

MainMenuBar::WindowEntry* MainMenuBar::Entry(QWidget* window)
{
    for (WindowEntry& entry : mWindows) {
        if (entry.window == window)
            return &entry;
    }
    return nullptr;
}

const MainMenuBar::WindowEntry* MainMenuBar::Entry(QWidget* window) const
{
    for (const WindowEntry& entry : mWindows) {
        if (entry.window == window)
            return &entry;
    }
    return nullptr;
}

MainMenuBar::WindowEntry& MainMenuBar::EntryFor(QWidget* window)
{
    if (WindowEntry* entry = Entry(window))
        return *entry;
    // Connected only when the entry is new; every later call finds the existing entry.
    connect(window, &QObject::destroyed, this, [this](QObject*) {
        // The QPointer is already null here: drop every dead entry.
        std::erase_if(mWindows, [](const WindowEntry& e) { return e.window.isNull(); });
    });
    return mWindows.emplace_back(WindowEntry{window, {}, {}});
}

void MainMenuBar::AddWindowHandler(QWidget* window, const QString& itemName, Handler handler)
{
    EntryFor(window).handlers.insert(itemName, std::move(handler));
}

void MainMenuBar::SetWindowEnabler(QWidget* window, Enabler enabler)
{
    EntryFor(window).enabler = std::move(enabler);
}

void MainMenuBar::RemoveWindow(QWidget* window)
{
    // Entries of windows already destroyed are dropped along with the one named.
    std::erase_if(mWindows, [window](const WindowEntry& e) {
        return e.window == window || e.window.isNull();
    });
}

QWidget* MainMenuBar::FrontWindow()
{
    // Example: a dialog whose parent is a registered play window answers as that play window; if
    // no window in the chain is registered, the active window itself is returned.
    QWidget* active = QApplication::activeWindow();
    if (!active || !gSharedBar)
        return nullptr;
    const MainMenuBar& bar = *gSharedBar;
    // A dialog shown within a window answers for that window.
    for (QWidget* w = active; w; w = w->parentWidget()) {
        if (bar.Entry(w->window()))
            return w->window();
    }
    return active;
}

// A window handler is returned as stored; an empty application handler counts as none.
const MainMenuBar::Handler* MainMenuBar::FindHandler(const QString& itemName, QWidget* front) const
{
    if (front) {
        if (const WindowEntry* entry = Entry(front)) {
            auto it = entry->handlers.constFind(itemName);
            if (it != entry->handlers.cend())
                return &*it;
        }
    }
    auto it = mApplicationHandlers.constFind(itemName);
    if (it != mApplicationHandlers.cend() && *it)
        return &*it;
    return nullptr;
}

void MainMenuBar::UpdateEnabling()
{
    QWidget* front = FrontWindow();
    for (const auto& menu : mMenus) {
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || item->objectName().isEmpty() || !mAutoEnabled.contains(item))
                continue; // separators and Window-menu entries
            // Auto-enabled items with a handler for the front window or the application are
            // enabled; the rest are disabled here.
            item->setEnabled(IsAutoEnabled(item) && FindHandler(item->objectName(), front));
        }
    }
    // The application enabler runs after the automatic pass and the window enabler runs last, so
    // each can override what came before it.
    if (mApplicationEnabler)
        mApplicationEnabler();
    if (front) {
        if (const WindowEntry* entry = Entry(front); entry && entry->enabler)
            entry->enabler();
    }
}

void MainMenuBar::EnableAllForShortcuts()
{
    // A disabled QAction never sees its shortcut, so between menu openings
    // every item stays enabled and the enabling pass runs when a command comes.
    for (const auto& menu : mMenus) {
        for (QAction* item : menu->actions()) {
            // Unregistered actions keep whatever state they have.
            if (mAutoEnabled.contains(item) && !item->isSeparator())
                item->setEnabled(true);
        }
    }
}

bool MainMenuBar::Choose(const QString& itemName)
{
    // A command from a shortcut gets the same enabling as one chosen from an open menu.
    UpdateEnabling();
    QAction* item = nullptr;
    for (const auto& menu : mMenus) {
        for (QAction* action : menu->actions()) {
            // There is no break, so if two actions share a name, the last one found is used.
            if (action->objectName() == itemName && !action->isSeparator())
                item = action;
        }
    }
    const bool enabled = item && item->isEnabled();
    QWidget* front = FrontWindow();
    Handler handler;
    if (enabled) {
        if (const Handler* found = FindHandler(itemName, front))
            handler = *found; // a copy: the handler may close its own window
    }
    // With no menu open, every item goes back to enabled so the next shortcut still reaches its
    // action.
    if (!mMenuOpen)
        EnableAllForShortcuts();
    // Returns false when the item is unknown, disabled, or has no handler.
    if (!handler)
        return false;
    handler();
    return true;
}

bool MainMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // The last released key and its time are kept so the next ShortcutOverride can compare
        // against them.
        mReleasedKey = key->key();
        mReleasedAt = key->timestamp();
        break;
    }
    case QEvent::ShortcutOverride: {
        // The X server reports each repeat of a held key as a release and a
        // press at the same time. Qt marks the press as a repeat only when it
        // has already read it as it handles the release, so some repeats come
        // through unmarked.
        const auto* key = static_cast<const QKeyEvent*>(event);
        // A zero timestamp never matches, so events without a time are not taken for repeats.
        mPressRepeats =
            key->isAutoRepeat() || (key->timestamp() != 0 && key->key() == mReleasedKey &&
                                    key->timestamp() == mReleasedAt);
        break;
    }
    case QEvent::Shortcut: {
        const auto* item = qobject_cast<const QAction*>(watched);
        // Returning true consumes the Shortcut event, so a repeat never triggers an item whose
        // auto-repeat is off, such as Close Window.
        if (item && mPressRepeats && !item->autoRepeat() && mAutoEnabled.contains(item))
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void MainMenuBar::Triggered(QAction* item, bool checkedAfterToggle)
{
    // Choosing a checkable item toggles it; the check marks belong to the code
    // that sets them, so the toggle is undone before the command runs.
    if (item->isCheckable()) {
        // The blocker keeps the undoing setChecked from emitting signals.
        const QSignalBlocker block(item);
        // Example: clicking an unchecked Game Finder item makes Qt check it, checkedAfterToggle is
        // true, and this line unchecks it again.
        item->setChecked(!checkedAfterToggle);
    }
    // The command is dispatched by name, so a disabled item or one without a handler does nothing.
    Choose(item->objectName());
}
