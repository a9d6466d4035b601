#pragma once

#include <QString>
#include <QWidgetAction>

// One item of the play window's toolbar: a push button, a toggle button, or a
// gap (a fixed space, or a flexible space that takes up the free width). Its
// name is the object name, its caption the action's text and its pushed state
// the check state of a toggle.
//
// The help tag is kept here rather than in the action's tool tip: an action
// with an empty tool tip shows its caption instead, and an item whose help tag
// is empty must show none.
class ToolButton : public QWidgetAction
{
    Q_OBJECT

public:
    enum class Style
    {
        PushButton,
        ToggleButton,
        Space,
        FlexibleSpace
    };

    explicit ToolButton(QObject* parent = nullptr);

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    Style GetStyle() const { return mStyle; }
    // A toggle button stays pushed or released between clicks, and each click
    // flips it. Set the style before the item goes onto a toolbar.
    void SetStyle(Style style);
    bool IsSpace() const { return mStyle == Style::Space || mStyle == Style::FlexibleSpace; }

    QString HelpTag() const { return mHelpTag; }
    // An empty help tag also takes down a help tag that is showing now.
    void SetHelpTag(const QString& helpTag);

    bool Pushed() const { return isChecked(); }
    // Code that sets the state raises no action; only a click does.
    void SetPushed(bool pushed);

    // The width of a fixed space.
    static constexpr int kSpaceWidth = 24;

signals:
    // The user flipped a toggle button: a click, a key, a menu entry, or an
    // assistive technology's toggle action (which flips the button without a
    // click, and the button flips its item). SetPushed raises nothing.
    void Flipped();

protected:
    // Only the gaps are widgets of their own; the toolbar makes a tool button
    // for the others.
    QWidget* createWidget(QWidget* parent) override;

private:
    Style mStyle = Style::PushButton;
    QString mHelpTag;
    bool mSettingPushed = false;
};
