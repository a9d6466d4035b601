#pragma once

#include <QRadioButton>

// A radio button whose value the program can set without raising Action, so
// that filling a window from stored settings does not look like the user's
// choice. Action follows every other change that turns the button on: the
// user's click, and a direct setChecked. A button turned off because another
// of its group was turned on raises nothing.
class ProgrammableRadioButtonClass : public QRadioButton
{
    Q_OBJECT

public:
    explicit ProgrammableRadioButtonClass(QWidget* parent = nullptr);
    explicit ProgrammableRadioButtonClass(const QString& text, QWidget* parent = nullptr);

    // Sets the value without raising Action. False turns the button off even
    // while it is the one chosen button of its group.
    void SetValue(bool value);

signals:
    void Action();

private:
    void Event_Action(bool checked);

    bool mBlockActionEvent = false;
};
