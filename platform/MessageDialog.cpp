/*
 * Shows a MessageDialog either through the handler installed by SetHandler or as a QMessageBox
 * built from its fields, and maps the clicked button back to a Button. ShowModal counts every
 * call, whichever way the dialog is shown, so ShownCount also covers dialogs answered by a test
 * handler.
 */
#include "platform/MessageDialog.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace {

int gShownCount = 0;

// A function-local static, so the handler exists on first use; it stays empty until SetHandler
// installs one.
MessageDialog::Handler& InstalledHandler()
{
    static MessageDialog::Handler handler;
    return handler;
}

QMessageBox::Icon BoxIcon(MessageDialog::Icon icon)
{
    switch (icon) {
    case MessageDialog::Icon::Note:
        return QMessageBox::Information;
    case MessageDialog::Icon::Caution:
        return QMessageBox::Warning;
    case MessageDialog::Icon::Stop:
        return QMessageBox::Critical;
    case MessageDialog::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MessageDialog::Button ShowMessageBox(const MessageDialog& dialog, QWidget* parent)
{
    QMessageBox box(parent);
    box.setIcon(BoxIcon(dialog.mIcon));
    // An empty title falls back to a fixed title.
    box.setWindowTitle(dialog.mTitle.isEmpty() ? QStringLiteral("Deckhaven") : dialog.mTitle);
    box.setText(dialog.mMessage);
    box.setInformativeText(dialog.mExplanation);
    if (parent)
        box.setWindowModality(Qt::WindowModal);

    QPushButton* action = box.addButton(dialog.mActionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    if (dialog.mAlternateVisible)
        alternate = box.addButton(dialog.mAlternateCaption, QMessageBox::DestructiveRole);
    if (dialog.mCancelVisible)
        cancel = box.addButton(dialog.mCancelCaption, QMessageBox::RejectRole);
    // Return goes to Cancel only when Cancel is both shown and asked for; otherwise it goes to the
    // action button.
    box.setDefaultButton(cancel && dialog.mCancelIsDefault ? cancel : action);
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();

    QAbstractButton* clicked = box.clickedButton();
    if (alternate && clicked == alternate)
        return MessageDialog::Button::Alternate;
    // Without a Cancel button, any other way of closing, such as the window's close control,
    // counts as the action; with one, it counts as Cancel.
    if (clicked == action || !cancel)
        return MessageDialog::Button::Action;
    return MessageDialog::Button::Cancel;
}

} // namespace

MessageDialog::Button MessageDialog::ShowModal(QWidget* parent) const
{
    ++gShownCount;
    if (const Handler& handler = InstalledHandler())
        return handler(*this, parent);
    return ShowMessageBox(*this, parent);
}

int MessageDialog::ShownCount()
{
    return gShownCount;
}

void MessageDialog::SetHandler(Handler handler)
{
    InstalledHandler() = std::move(handler);
}
