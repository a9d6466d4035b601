#include "playwindow/ToolButton.h"

#include <QToolTip>
#include <QWidget>

ToolButton::ToolButton(QObject* parent) : QWidgetAction(parent) {}

void ToolButton::SetStyle(Style style)
{
    mStyle = style;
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
    setChecked(pushed);
}

QWidget* ToolButton::createWidget(QWidget* parent)
{
    if (!IsSpace())
        return nullptr;
    auto* gap = new QWidget(parent);
    gap->setObjectName(objectName());
    if (mStyle == Style::Space)
        gap->setFixedWidth(kSpaceWidth);
    else
        gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return gap;
}
