/*
 * Builds the play window's toolbar from ToolButton actions and turns every press into one Action
 * signal. Push buttons reach Action through the toolbar's actionTriggered, and the toggle reaches
 * it through its own Flipped signal, so a toggle set by SetPushed raises nothing. Each item that
 * is not a gap gets this toolbar as its button's event filter, which shows the item's help tag as
 * the tooltip. RemoveItem clears the matching public field before the item is deleted later, so no
 * field is left pointing at it.
 */
#include "playwindow/PlayWindowToolbarClass.h"

#include "platform/ResourceItems.h"

#include <QHelpEvent>
#include <QIcon>
#include <QToolButton>
#include <QToolTip>

PlayWindowToolbarClass::PlayWindowToolbarClass(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("PlayWindowToolbar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    // The window may be made narrower than the first button: the items that
    // do not fit go behind the toolbar's extension button.
    setMinimumWidth(1);
    // A toggle button reports its flips instead (AddItem): not every flip
    // triggers it.
    connect(this, &QToolBar::actionTriggered, this, [this](QAction* action) {
        // An action that is not a ToolButton fails the cast and raises nothing.
        auto* item = qobject_cast<ToolButton*>(action);
        if (item && item->GetStyle() != ToolButton::Style::ToggleButton)
            emit Action(item);
    });

    using S = ToolButton::Style;
    // The order of these calls is the toolbar's left-to-right order, and each result is kept in
    // its public field.
    GameFinderToolItem =
        AddItem(QStringLiteral("GameFinderToolItem"), S::PushButton, QStringLiteral("Game Finder"),
                QStringLiteral("Show the Game Finder window"), QStringLiteral("gameicon"));
    NewGameToolItem =
        AddItem(QStringLiteral("NewGameToolItem"), S::PushButton, QStringLiteral("New Game"),
                QStringLiteral("Start a new game of the current type"), QStringLiteral("newicon"));
    // Gaps get no caption, help tag or picture; createWidget makes each of them a widget of its
    // own instead of a tool button.
    ToolItem1 = AddItem(QStringLiteral("ToolItem1"), S::Space, {}, {}, {});
    CardsSmallToolItem =
        AddItem(QStringLiteral("CardsSmallToolItem"), S::PushButton, QStringLiteral("Small"),
                QStringLiteral("Show small cards"), QStringLiteral("cardsmallicon"));
    CardsMediumToolItem =
        AddItem(QStringLiteral("CardsMediumToolItem"), S::PushButton, QStringLiteral("Medium"),
                QStringLiteral("Show medium cards"), QStringLiteral("cardmediumicon"));
    CardsLargeToolItem =
        AddItem(QStringLiteral("CardsLargeToolItem"), S::PushButton, QStringLiteral("Large"),
                QStringLiteral("Show large cards"), QStringLiteral("cardlargeicon"));
    ToolItem2 = AddItem(QStringLiteral("ToolItem2"), S::Space, {}, {}, {});
    UndoToolItem = AddItem(QStringLiteral("UndoToolItem"), S::PushButton, QStringLiteral("Undo"),
                           QStringLiteral("Undo the last move"), QStringLiteral("undoicon"));
    AutoPlayToolItem = AddItem(
        QStringLiteral("AutoPlayToolItem"), S::PushButton, QStringLiteral("Auto Play"),
        QStringLiteral("Move all available cards to foundations"), QStringLiteral("autoplayicon"));
    ToolItem3 = AddItem(QStringLiteral("ToolItem3"), S::FlexibleSpace, {}, {}, {});
    ToolItem4 = AddItem(QStringLiteral("ToolItem4"), S::FlexibleSpace, {}, {}, {});
    // The only toggle, so the only item that reaches Action through Flipped rather than
    // actionTriggered.
    RulesSidebarToolItem = AddItem(
        QStringLiteral("RulesSidebarToolItem"), S::ToggleButton, QStringLiteral("Rules Sidebar"),
        QStringLiteral("Open/close rules sidebar"), QStringLiteral("rulesicon"));
}

ToolButton* PlayWindowToolbarClass::AddItem(const QString& name, ToolButton::Style style,
                                            const QString& caption, const QString& helpTag,
                                            const QString& icon)
{
    // Parented to the toolbar, which therefore owns it.
    auto* item = new ToolButton(this);
    item->SetName(name);
    // The style must be set before addAction: SetStyle makes a toggle checkable, and createWidget
    // reads it to decide whether the item is a gap.
    item->SetStyle(style);
    item->setEnabled(true);
    item->setText(caption);
    item->SetHelpTag(helpTag);
    // No picture leaves the button without an icon.
    item->setIcon(QIcon(ResourceItems::Pixmap(icon)));
    // Here the toolbar makes the item's widget: a QToolButton for a push or toggle item, or the
    // gap from createWidget.
    addAction(item);
    if (style == ToolButton::Style::ToggleButton)
        connect(item, &ToolButton::Flipped, this, [this, item] { emit Action(item); });
    // ButtonOf is nullptr for gaps, so they get no name, filter or focus policy.
    if (QWidget* button = ButtonOf(item)) {
        button->setObjectName(name);
        // The help tag comes from the item, so that an empty one shows nothing.
        button->installEventFilter(this);
        // Clicking a button leaves keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
    }
    return item;
}

QList<ToolButton*> PlayWindowToolbarClass::Items() const
{
    // Gaps are listed too, since they are ToolButtons; any other action on the toolbar is skipped.
    QList<ToolButton*> items;
    for (QAction* action : actions()) {
        if (auto* item = qobject_cast<ToolButton*>(action))
            items.append(item);
    }
    return items;
}

QWidget* PlayWindowToolbarClass::ButtonOf(ToolButton* item) const
{
    // A gap's widget is a plain QWidget, not a button, so it is turned away before the lookup.
    if (!item || item->IsSpace())
        return nullptr;
    // widgetForAction is nullptr once the item is off the toolbar.
    return qobject_cast<QToolButton*>(widgetForAction(item));
}

void PlayWindowToolbarClass::RemoveItem(ToolButton* item)
{
    if (!item)
        return;
    removeAction(item);
    // Every field holding the item is cleared, so nothing reaches it through a field after
    // deleteLater.
    for (ToolButton** field :
         {&GameFinderToolItem, &NewGameToolItem, &ToolItem1, &CardsSmallToolItem,
          &CardsMediumToolItem, &CardsLargeToolItem, &ToolItem2, &UndoToolItem, &AutoPlayToolItem,
          &ToolItem3, &ToolItem4, &RulesSidebarToolItem}) {
        if (*field == item)
            *field = nullptr;
    }
    // It may be the item whose click is being handled.
    item->deleteLater();
}

bool PlayWindowToolbarClass::eventFilter(QObject* watched, QEvent* event)
{
    // Only tooltip events are handled here; all others go on to QToolBar.
    if (event->type() != QEvent::ToolTip)
        return QToolBar::eventFilter(watched, event);
    auto* button = qobject_cast<QToolButton*>(watched);
    auto* item = button ? qobject_cast<ToolButton*>(button->defaultAction()) : nullptr;
    if (!item)
        return QToolBar::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // An empty help tag hides any tooltip rather than letting the button show its caption.
    if (item->HelpTag().isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), item->HelpTag(), button);
    // True consumes the event, so the button's own tooltip handling does not run after this.
    return true;
}
