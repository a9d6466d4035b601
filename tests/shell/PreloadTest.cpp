#include "CardFixtures.h"
#include "FakeShell.h"
#include "FileOpenWatcher.h"
#include "ScriptedDialogs.h"
#include "TestGlobals.h"
#include "TestRegistry.h"
#include "cards/DeckClass.h"
#include "engine/GameClass.h"
#include "engine/GameTypes.h"
#include "engine/TableClass.h"
#include "platform/PicturePack.h"
#include "platform/ResourceItems.h"
#include "shell/Globals.h"

#include <QDir>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The mask file that a masked item's picture is cut with, or "" for an item
// without a mask: faces and backs take the card mask of their size, the
// stack-full markers the marker mask of theirs.
QString MaskFileOf(const QString& item)
{
    QString pixels = QStringLiteral("110");
    for (const char* size : {"60", "80", "110"}) {
        if (item.endsWith(QLatin1Char('_') + QLatin1String(size)))
            pixels = QLatin1String(size);
    }
    if (item.startsWith(QLatin1String("stackFullMarker_")))
        return QStringLiteral("stackFullMarkerMask_") + pixels + QStringLiteral(".png");
    if (item.startsWith(QLatin1String("card")) && !item.startsWith(QLatin1String("cardMask")))
        return QStringLiteral("cardMask_") + pixels + QStringLiteral(".png");
    return {};
}

} // namespace

// The start-up preload on the pictures the build made: every card face,
// placeholder, marker and back of the three sizes is held afterwards, cut with
// its mask, so that dealing a game never opens a picture file; and with the
// picture pack in place, start-up decodes no picture file at all.
class PreloadTest : public QObject
{
    Q_OBJECT

private slots:
    // A copy of the bundle's pictures, so that nothing else reading the
    // bundle shows up in the watched folder. The pack is copied last: it must
    // not be older than the files it stands in for.
    void initTestCase()
    {
        const QDir bundle(QStringLiteral(DECKHAVEN_BUNDLE_RESOURCES));
        const QStringList files = bundle.entryList({QStringLiteral("*.png")}, QDir::Files);
        QVERIFY(files.size() > 225);
        for (const QString& file : files)
            QVERIFY(QFile::copy(bundle.filePath(file), Path(file)));
        QVERIFY(
            QFile::copy(bundle.filePath(PicturePack::FileName()), Path(PicturePack::FileName())));
    }

    void init() { ResourceItems::SetResourcesFolder(mFolder.path()); }
    void cleanup()
    {
        ResourceItems::SetResourcesFolder(QString());
        if (QFile::exists(HiddenPack()))
            QVERIFY(QFile::rename(HiddenPack(), Path(PicturePack::FileName())));
    }

    void preloadOpensThePackAndNoPictureFile()
    {
        FileOpenWatcher watcher(mFolder.path());
        QVERIFY(watcher.IsWatching());
        Globals::PreloadPictures();
        QCOMPARE(watcher.Opened(), QStringList{PicturePack::FileName()});
        VerifyEveryPreloadedPictureIsHeld();
    }

    // Without the pack, the 225 requests decode their files in the preload
    // order, each mask file once, right after the first picture cut with it.
    void withoutThePackPreloadDecodesTheFilesInOrder()
    {
        HidePack();
        QStringList expected;
        QSet<QString> masks;
        for (const QString& item : ResourceItems::PreloadOrder()) {
            expected << ResourceItems::PictureFileName(item);
            const QString mask = MaskFileOf(item);
            if (!mask.isEmpty() && !masks.contains(mask)) {
                masks.insert(mask);
                expected << mask;
            }
        }
        QCOMPARE(ResourceItems::PreloadOrder().size(), 225);
        QCOMPARE(expected.size(), 225 + 6);

        FileOpenWatcher watcher(mFolder.path());
        Globals::PreloadPictures();
        QCOMPARE(watcher.Opened(), expected);
        VerifyEveryPreloadedPictureIsHeld();
    }

    // Without the pack any picture loaded late would open its file; with it,
    // the deal must not go back to the pack's file either.
    void dealingAtEachCardSizeOpensNoPictureFile_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("pack");
        for (const bool pack : {false, true}) {
            for (const QString& game : GameTypes::Names()) {
                for (int size : {1, 2, 3})
                    QTest::addRow("%s at size %d%s", qPrintable(game), size, pack ? ", pack" : "")
                        << game << size << pack;
            }
        }
    }
    void dealingAtEachCardSizeOpensNoPictureFile()
    {
        QFETCH(QString, game);
        QFETCH(int, size);
        QFETCH(bool, pack);
        if (!pack)
            HidePack();
        Globals::PreloadPictures();
        QTemporaryDir store;
        FileOpenWatcher watcher(mFolder.path());
        {
            StoreGlobals globals(store.filePath(QStringLiteral("preload.prefs")));
            FakeShell shell;
            SteppingSystem clock;
            ScriptedDialogs dialogs;
            const std::unique_ptr<TableClass> table = MakeTable(800, 600, size);
            table->mDeck = std::make_unique<DeckClass>(GameTypes::Find(game)->packs, size);
            table->mDeck->Shuffle(4242);
            table->mCurrentGame = Globals::CreateGameObjectFromName(game);
            QVERIFY(table->mCurrentGame);
            table->mCurrentGame->mGameNumber = 4242;
            table->mCurrentGame->InitialDeal();
            table->Draw(true);
            // And on to the next size, as the View menu does during a game.
            table->ChangeCardSize(size % 3 + 1);
            ReleaseTablePrefs();
        }
        QCOMPARE(watcher.Opened(), QStringList());
    }

private:
    QString Path(const QString& file) const { return mFolder.filePath(file); }
    QString HiddenPack() const { return Path(QStringLiteral("pack.hidden")); }
    // Until cleanup.
    void HidePack() { QVERIFY(QFile::rename(Path(PicturePack::FileName()), HiddenPack())); }

    // Held: with the whole folder out of reach, every preloaded item and mask
    // still has its picture (and one that was not preloaded has none). Cut: the
    // rounded corner of every face and back is (mostly) see-through and its
    // middle opaque, and the markers have see-through parts.
    void VerifyEveryPreloadedPictureIsHeld()
    {
        const QString away = mFolder.path() + QStringLiteral(".away");
        QVERIFY(QDir().rename(mFolder.path(), away));
        const auto restore = qScopeGuard([&] { QDir().rename(away, mFolder.path()); });
        QCOMPARE(ResourceItems::Picture(QStringLiteral("about")), nullptr);
        // The masks came on the way; the table takes its card size from them.
        for (const char* size : {"60", "80", "110"}) {
            for (const char* mask : {"cardMask_", "stackFullMarkerMask_"})
                QVERIFY2(ResourceItems::Picture(QLatin1String(mask) + QLatin1String(size)), mask);
        }
        for (const QString& item : ResourceItems::PreloadOrder()) {
            const QImage* picture = ResourceItems::Picture(item);
            QVERIFY2(picture, qPrintable(item));
            if (item.startsWith(QLatin1String("card")))
                QVERIFY2(qAlpha(picture->pixel(0, 0)) < 128 &&
                             qAlpha(picture->pixel(picture->width() / 2, picture->height() / 2)) ==
                                 255,
                         qPrintable(item));
            if (item.startsWith(QLatin1String("stackFullMarker")))
                QVERIFY2(qAlpha(picture->pixel(0, 0)) < 255, qPrintable(item));
        }
    }

    QTemporaryDir mFolder;
};

DECKHAVEN_TEST(PreloadTest)
#include "PreloadTest.moc"
