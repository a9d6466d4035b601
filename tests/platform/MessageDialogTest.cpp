/*
 * Runs the real MessageDialog modally and checks which button a Return press chooses. Each data
 * row decides whether Cancel is shown and whether it asks to be the default. A timer polls from
 * inside the dialog's own event loop and types Return into whatever modal widget is active.
 * Clearing the handler first makes ShowModal put up a widget rather than answer from a script.
 */
#include "platform/MessageDialog.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

// Lets MessageDialog::Button serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(MessageDialog::Button)

// The real dialog, not the scripted stand-in the tests use everywhere else.
class MessageDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void returnPressesTheDefaultButton_data()
    {
        QTest::addColumn<bool>("cancelVisible");
        QTest::addColumn<bool>("cancelIsDefault");
        QTest::addColumn<MessageDialog::Button>("pressed");
        QTest::newRow("the action by default") << true << false << MessageDialog::Button::Action;
        QTest::newRow("Cancel when asked for") << true << true << MessageDialog::Button::Cancel;
        // With Cancel hidden, its default flag has no effect, so Return gives Action.
        QTest::newRow("the action when there is no Cancel")
            << false << true << MessageDialog::Button::Action;
    }

    void returnPressesTheDefaultButton()
    {
        QFETCH(bool, cancelVisible);
        QFETCH(bool, cancelIsDefault);
        QFETCH(MessageDialog::Button, pressed);
        MessageDialog dialog;
        dialog.mMessage = QStringLiteral("Give the game up?");
        dialog.mActionCaption = QStringLiteral("Give Up");
        dialog.mCancelVisible = cancelVisible;
        // The alternate button is shown in every row, yet no row expects it, so Return must never
        // choose it.
        dialog.mAlternateVisible = true;
        dialog.mAlternateCaption = QStringLiteral("Lose");
        dialog.mCancelIsDefault = cancelIsDefault;

        MessageDialog::SetHandler({});
        bool typed = false;
        // ShowModal blocks, so the key press has to come from a timer that ticks inside the modal
        // loop. It stops before typing so a later tick cannot press Return a second time.
        QTimer typist;
        connect(&typist, &QTimer::timeout, this, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                typist.stop();
                typed = true;
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        typist.start(10);
        const MessageDialog::Button answer = dialog.ShowModal();
        // The scripted handler of the enclosing scope answers again.
        {
            const ScriptedDialogs reinstated;
        }

        // If ShowModal returned without any modal widget appearing, typed stays false and the row
        // fails instead of passing on whatever answer came back.
        QVERIFY(typed);
        QCOMPARE(answer, pressed);
    }
};

DECKHAVEN_TEST(MessageDialogTest)
#include "MessageDialogTest.moc"
