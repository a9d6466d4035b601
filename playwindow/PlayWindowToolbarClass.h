#pragma once

#include "playwindow/ToolButton.h"

#include <QToolBar>

// The play window's toolbar: Game Finder and New Game, a space, the three card
// sizes, a space, Undo and Auto Play, then two flexible spaces that push the
// Rules Sidebar toggle to the right end. Every item starts enabled; the icons
// are the bundle's toolbar pictures, shown above the captions.
class PlayWindowToolbarClass : public QToolBar
{
    Q_OBJECT

public:
    explicit PlayWindowToolbarClass(QWidget* parent = nullptr);

    // The items in order, left to right; the toolbar owns them.
    ToolButton* GameFinderToolItem = nullptr;
    ToolButton* NewGameToolItem = nullptr;
    ToolButton* ToolItem1 = nullptr;
    ToolButton* CardsSmallToolItem = nullptr;
    ToolButton* CardsMediumToolItem = nullptr;
    ToolButton* CardsLargeToolItem = nullptr;
    ToolButton* ToolItem2 = nullptr;
    ToolButton* UndoToolItem = nullptr;
    ToolButton* AutoPlayToolItem = nullptr;
    ToolButton* ToolItem3 = nullptr;
    ToolButton* ToolItem4 = nullptr;
    ToolButton* RulesSidebarToolItem = nullptr;

    // The items now on the toolbar, left to right.
    QList<ToolButton*> Items() const;
    // The tool button that shows `item` (nullptr for a gap or an item that is
    // not on the toolbar).
    QWidget* ButtonOf(ToolButton* item) const;
    // Takes the item off the toolbar and drops it; its field becomes nullptr.
    void RemoveItem(ToolButton* item);

signals:
    // The user pressed `item`: a click, a key, its entry in the extension
    // menu or an assistive technology's action.
    void Action(ToolButton* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ToolButton* AddItem(const QString& name, ToolButton::Style style, const QString& caption,
                        const QString& helpTag, const QString& icon);
};
