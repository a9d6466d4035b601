#include "windows/AboutDeckhavenWindow.h"
#include "FakeSystem.h"
#include "TestRegistry.h"
#include "platform/WebSite.h"
#include "shell/MainMenuBar.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

// The about box's link: each press on it opens the web site's home page.
class AboutDeckhavenWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void eachPressOnTheLinkOpensTheSite()
    {
        MainMenuBar bar;
        FakeSystem system;
        QPointer<AboutDeckhavenWindow> about = AboutDeckhavenWindow::Shared();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        auto* link = about->findChild<QLabel*>(QStringLiteral("URLStaticText"));
        QVERIFY(link);

        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(system.mOpenedUrls.size(), 1);
        // A quick second press arrives as a double click, and opens it again.
        QTest::mouseDClick(link, Qt::LeftButton);
        QTest::mouseRelease(link, Qt::LeftButton);
        const QUrl home(WebSite::Url(QStringLiteral("/")));
        QCOMPARE(system.mOpenedUrls, QList<QUrl>({home, home}));
        // The window stays open.
        QVERIFY(about && about->isVisible());
        delete about.data();
    }
};

DECKHAVEN_TEST(AboutDeckhavenWindowTest)
#include "AboutDeckhavenWindowTest.moc"
