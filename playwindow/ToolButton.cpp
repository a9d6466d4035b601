/*
 * Implements one toolbar item: a checkable QWidgetAction for a toggle, which reports only flips
 * not made by SetPushed through Flipped, and a plain widget for a gap.
 */
#include "playwindow/ToolButton.h"

#include <QScopedValueRollback>
#include <QToolTip>
#include <QWidget>

ToolButton::ToolButton(QObject* parent) : QWidgetAction(parent)
{
    connect(this, &QAction::toggled, this, [this] {
        if (!mSettingPushed)
            emit Flipped();
    });
}

void ToolButton::SetStyle(Style style)
{
    mStyle = style;
    // Only a toggle is checkable, so push buttons and gaps never emit toggled and never raise
    // Flipped.
    setCheckable(style == Style::ToggleButton);
}

void ToolButton::SetHelpTag(const QString& helpTag)
{
    mHelpTag = helpTag;
    setToolTip(helpTag);
    if (helpTag.isEmpty())
        QToolTip::hideText();
}

void ToolButton::SetPushed(bool pushed)
{
    // toggled is emitted inside setChecked, so the flag is only ever set here.
    const QScopedValueRollback setting(mSettingPushed, true);
    setChecked(pushed);
}

QWidget* ToolButton::createWidget(QWidget* parent)
{
    // nullptr lets the toolbar build its own tool button for a push or toggle item.
    if (!IsSpace())
        return nullptr;
    auto* gap = new QWidget(parent);
    // The gap carries the item's name, so it can be found by object name like a button.
    gap->setObjectName(objectName());
    if (mStyle == Style::Space)
        gap->setFixedWidth(kSpaceWidth);
    else
        gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return gap;
}
