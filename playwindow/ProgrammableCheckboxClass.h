#pragma once

#include <QCheckBox>

// A check box whose value the program can set without raising Action, so that
// filling a window from stored settings does not look like the user's change.
// Action follows every other change of the value: the user's click, and a
// direct setChecked.
class ProgrammableCheckboxClass : public QCheckBox
{
    Q_OBJECT

public:
    explicit ProgrammableCheckboxClass(QWidget* parent = nullptr);
    explicit ProgrammableCheckboxClass(const QString& text, QWidget* parent = nullptr);

    // Sets the value without raising Action.
    void SetValue(bool value);

signals:
    void Action();

private:
    void Event_Action();

    bool mBlockActionEvent = false;
};
