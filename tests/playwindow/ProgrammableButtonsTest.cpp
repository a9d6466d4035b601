/*
 * Checks that SetValue on the programmable check box and radio button changes the checked state
 * without raising Action, while a click or a plain setChecked does raise it. Each test builds a
 * Subject, which puts the button in a shown window and records the checked state each time Action
 * fires. The data functions run every test once per kind of button.
 */
#include "TestRegistry.h"
#include "playwindow/ProgrammableCheckboxClass.h"
#include "playwindow/ProgrammableRadioButtonClass.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// A check box or a radio button, with a sibling radio button so that radio
// buttons form a set of their own, and the values each Action saw.
struct Subject
{
    // Any kind other than "check box" builds a radio button with a sibling. Each Action handler
    // appends isChecked as it is when the signal arrives, so mActions lists the values in the
    // order the signals fired.
    explicit Subject(const QString& kind)
    {
        if (kind == QLatin1String("check box")) {
            auto* box = new ProgrammableCheckboxClass(QStringLiteral("Show moves"), &window);
            setValue = [box](bool value) { box->SetValue(value); };
            QObject::connect(box, &ProgrammableCheckboxClass::Action,
                             [this, box] { mActions.append(box->isChecked()); });
            button = box;
        } else {
            auto* radio = new ProgrammableRadioButtonClass(QStringLiteral("Basic Red"), &window);
            setValue = [radio](bool value) { radio->SetValue(value); };
            QObject::connect(radio, &ProgrammableRadioButtonClass::Action,
                             [this, radio] { mActions.append(radio->isChecked()); });
            button = radio;
            sibling = new ProgrammableRadioButtonClass(QStringLiteral("Basic Green"), &window);
            // This places the 20-pixel-high sibling below the button so the two do not overlap.
            sibling->move(0, 30);
        }
        button->resize(120, 20);
        window.resize(200, 60);
        // The window is shown so that QTest mouse clicks reach the button.
        window.show();
    }

    // Point (8, 10) lies inside the 120 by 20 button, near its left end.
    void Click() { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, 10)); }

    QWidget window;
    QAbstractButton* button = nullptr;
    ProgrammableRadioButtonClass* sibling = nullptr;
    std::function<void(bool)> setValue;
    QList<bool> mActions;
};

void AddKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("check box") << QStringLiteral("check box");
    QTest::newRow("radio button") << QStringLiteral("radio button");
}

} // namespace

class ProgrammableButtonsTest : public QObject
{
    Q_OBJECT

private slots:
    void setValueRaisesNoAction_data() { AddKinds(); }
    void setValueRaisesNoAction()
    {
        QFETCH(QString, kind);
        Subject subject(kind);

        // Setting true, false and true means each call flips the state, so a silent set is tested
        // in both directions.
        for (const bool value : {true, false, true}) {
            subject.setValue(value);
            QCOMPARE(subject.button->isChecked(), value);
        }
        QCOMPARE(subject.mActions, QList<bool>{});
    }

    // The click after a silent set raises Action as usual, with the new value.
    void clickAfterSetValueRaisesAction_data() { AddKinds(); }
    void clickAfterSetValueRaisesAction()
    {
        QFETCH(QString, kind);
        Subject subject(kind);
        // Only the radio kind has a sibling.
        const bool isRadio = subject.sibling != nullptr;

        // A radio button can only be clicked on, so it starts off.
        subject.setValue(!isRadio);
        // For a check box the value is set to true, and the click turns it to false, giving
        // [false]. For a radio button it starts false, and the click turns it on, giving [true].
        subject.Click();
        QCOMPARE(subject.button->isChecked(), isRadio);
        QCOMPARE(subject.mActions, QList<bool>{isRadio});
    }

    void directAssignment_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("from");
        QTest::addColumn<bool>("to");
        QTest::addColumn<int>("actions");
        QTest::newRow("check box on") << "check box" << false << true << 1;
        QTest::newRow("check box off") << "check box" << true << false << 1;
        // The "actions" column counts Action signals. Assigning the value the button already holds
        // raises none.
        QTest::newRow("check box unchanged") << "check box" << true << true << 0;
        QTest::newRow("radio button on") << "radio button" << false << true << 1;
        QTest::newRow("radio button unchanged") << "radio button" << true << true << 0;
    }
    void directAssignment()
    {
        QFETCH(QString, kind);
        QFETCH(bool, from);
        QFETCH(bool, to);
        QFETCH(int, actions);
        Subject subject(kind);
        subject.setValue(from);

        // This plain assignment bypasses SetValue, so it raises Action whenever the state changes.
        subject.button->setChecked(to);
        QCOMPARE(subject.button->isChecked(), to);
        QCOMPARE(subject.mActions.size(), actions);
    }

    // Turning one radio button of a set on turns the other off; only a button
    // turned on by the user or by a plain assignment raises Action.
    void radioSet()
    {
        Subject subject(QStringLiteral("radio button"));
        // The spy is needed because the Subject records only the main button's Action.
        QSignalSpy siblingActions(subject.sibling, &ProgrammableRadioButtonClass::Action);

        subject.sibling->SetValue(true);
        // This silent set turns the sibling off, and neither button raises Action.
        subject.setValue(true);
        QVERIFY(!subject.sibling->isChecked());
        QCOMPARE(subject.mActions, QList<bool>{});
        QCOMPARE(siblingActions.count(), 0);

        // The click raises the sibling's Action once. The main button is turned off by the set
        // without raising its own.
        QTest::mouseClick(subject.sibling, Qt::LeftButton, {}, QPoint(8, 10));
        QVERIFY(subject.sibling->isChecked());
        QVERIFY(!subject.button->isChecked());
        QCOMPARE(siblingActions.count(), 1);
        QCOMPARE(subject.mActions, QList<bool>{});

        subject.button->setChecked(true);
        QCOMPARE(subject.mActions, QList<bool>{true});
        QCOMPARE(siblingActions.count(), 1);
    }
};

// This registers the test class with the suite.
DECKHAVEN_TEST(ProgrammableButtonsTest)
#include "ProgrammableButtonsTest.moc"
