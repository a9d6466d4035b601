/*
 * Passes QCheckBox::toggled on as Action unless SetValue is running: SetValue raises a flag for
 * the length of its setChecked call, and Event_Action checks that flag.
 */
#include "playwindow/ProgrammableCheckboxClass.h"

#include <QScopedValueRollback>

ProgrammableCheckboxClass::ProgrammableCheckboxClass(QWidget* parent)
    : ProgrammableCheckboxClass(QString(), parent)
{
}

ProgrammableCheckboxClass::ProgrammableCheckboxClass(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    connect(this, &QCheckBox::toggled, this, &ProgrammableCheckboxClass::Event_Action);
}

void ProgrammableCheckboxClass::SetValue(bool value)
{
    // toggled is emitted inside setChecked, so the flag is only ever set here.
    const QScopedValueRollback block(mBlockActionEvent, true);
    // setChecked with the value already shown emits no toggled, so nothing follows either way.
    setChecked(value);
}

void ProgrammableCheckboxClass::Event_Action()
{
    if (!mBlockActionEvent)
        emit Action();
}
