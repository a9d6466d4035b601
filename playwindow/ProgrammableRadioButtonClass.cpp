#include "playwindow/ProgrammableRadioButtonClass.h"

#include <QScopedValueRollback>

ProgrammableRadioButtonClass::ProgrammableRadioButtonClass(QWidget* parent)
    : ProgrammableRadioButtonClass(QString(), parent)
{
}

ProgrammableRadioButtonClass::ProgrammableRadioButtonClass(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
    connect(this, &QRadioButton::toggled, this, &ProgrammableRadioButtonClass::Event_Action);
}

void ProgrammableRadioButtonClass::SetValue(bool value)
{
    // toggled is emitted inside setChecked, so the flag is only ever set here.
    const QScopedValueRollback block(mBlockActionEvent, true);
    if (!value && isChecked() && autoExclusive()) {
        // Qt keeps the chosen button of an exclusive set on; step out of the set
        // to turn it off.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
    } else {
        setChecked(value);
    }
}

void ProgrammableRadioButtonClass::Event_Action(bool checked)
{
    if (checked && !mBlockActionEvent)
        emit Action();
}
