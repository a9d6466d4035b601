// Times saving and loading the largest saved game: "Spider One Suit" (416
// cards, 312 of them on the off-table holder) with 200 undo steps, a record of
// 8346 + 200 x 8332 bytes before Base64, against a real preferences database
// on the build's disk (SQLite's default durability). Large cards on a
// 1920 x 1200 table.
//
// Save: the record written, Base64 in 76-character lines, the old row deleted
// and the new one inserted in one transaction. Load: the row read and deleted,
// the Base64 decoded strictly, the whole record checked, the game rebuilt with
// its undo steps, laid out and the table redrawn and flipped. The loaded-game
// notice is switched off (it waits for the player).
//
// It uses the bundle's pictures when they are there, else card-sized pictures
// of its own, so it runs either way.
#include "BenchFigures.h"
#include "BenchPictures.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/GameTypes.h"
#include "engine/SavedGameRecord.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "platform/MessageDialog.h"
#include "shell/Globals.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefsDatabaseClass.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The shell as the engine needs it here: the game factory, no windows.
class BenchShell final : public ShellInterface
{
public:
    PlayWindowInterface* PlayWindow() override { return nullptr; }
    GameFinderInterface* GameFinderWindow() override { return nullptr; }
    void ShowPlayWindow() override {}
    void ShowGameFinderWindow(int) override {}
    void ShowHelpWindow() override {}
    std::unique_ptr<GameClass> CreateGameObjectFromName(const QString& name) override
    {
        return Globals::CreateGameObjectFromName(name);
    }
    void SetMenuItemChecked(const QString&, const QString&, bool) override {}
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool failed = false;
    MessageDialog::SetHandler([&failed](const MessageDialog& dialog, QWidget*) {
        std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(dialog.mMessage));
        failed = true;
        return MessageDialog::Button::Action;
    });

    const BenchPictures pictures;
    // Next to the build, so the file lies on the same disk as real preferences would.
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + "/savedgame-bench-XXXXXX");
    GlobalPrefsClass prefs;
    PrefsDatabaseClass database(dir.filePath("bench.prefs"));
    gPrefs = &prefs;
    gPrefsDatabase = &database;
    BenchShell shell;
    gShell = &shell;
    prefs.SetShowGameLoadedMessage(false);
    const QString name = QStringLiteral("Spider One Suit");
    database.SetCardSize(name, 3);

    TableClass table;
    table.resize(1920, 1200);
    table.Initialize();
    table.show();
    QApplication::processEvents();
    table.NewGame(name, 4711);
    GameClass* game = table.mCurrentGame.get();
    if (!game) {
        std::fprintf(stderr, "no game was dealt\n");
        return 1;
    }
    game->Start();
    // 200 recorded actions: a card from each column in turn onto the next.
    for (int k = 0; k < 200; ++k) {
        StackClass* from = table.GetStackFromID(k % 10);
        StackClass* to = table.GetStackFromID((k + 1) % 10);
        game->UndoSave();
        CardClass* card = from->mTopCard;
        card->mFace = Face::Up;
        to->AddCard(card);
        game->mMoves->AddMove();
    }
    table.Draw(true);

    constexpr int kRuns = 21;
    std::vector<double> saves;
    std::vector<double> loads;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        table.SaveGame();
        saves.push_back(Milliseconds(timer));
        timer.restart();
        const bool loaded = table.LoadGame(name);
        loads.push_back(Milliseconds(timer));
        table.ReleaseRetiredGame();
        if (!loaded || !table.mCurrentGame || table.mCurrentGame->mUndo.size() != 200) {
            std::fprintf(stderr, "run %d: the saved game did not come back\n", run);
            return 1;
        }
    }
    if (failed)
        return 1;

    // The parts on their own, for where the time goes.
    std::vector<double> encodes;
    std::vector<double> writes;
    std::vector<double> reads;
    std::vector<double> decodes;
    std::vector<double> restores;
    const GameTypeInfo& type = *GameTypes::Find(name);
    for (int run = 0; run < kRuns; ++run) {
        const GameClass& current = *table.mCurrentGame;
        SavedGameRecord record;
        record.cards = table.GetUndoDeck().mUndoDeck;
        record.undo = current.mUndo;
        QElapsedTimer timer;
        timer.start();
        QByteArray bytes = record.Encode();
        encodes.push_back(Milliseconds(timer));
        timer.restart();
        database.SetSaveGame(name, bytes, 4711, true);
        writes.push_back(Milliseconds(timer));
        QDateTime savedAt;
        int number = 0;
        bool winnable = false;
        timer.restart();
        database.GetSaveGame(name, bytes, savedAt, number, winnable);
        reads.push_back(Milliseconds(timer));
        timer.restart();
        const bool sound = SavedGameRecord::Decode(bytes, type).has_value();
        decodes.push_back(Milliseconds(timer));
        timer.restart();
        const bool restored = table.Restore();
        restores.push_back(Milliseconds(timer));
        if (!sound || !restored) {
            std::fprintf(stderr, "run %d: the record did not come back\n", run);
            return 1;
        }
    }

    std::printf("pictures: %s\n", pictures.Source());
    std::printf("record: %d cards, %d undo steps, %d bytes before Base64\n",
                int(table.mDeck->mDeck.size()), int(table.mCurrentGame->mUndo.size()),
                8346 + 200 * 8332);
    Print("SaveGame (record, Base64, store)", saves);
    Print("LoadGame (store, Base64, checks, rebuild, restore, redraw)", loads);
    std::printf("of which:\n");
    Print("  the record written", encodes);
    Print("  the store's write (Base64, delete and insert, commit)", writes);
    Print("  the store's read (select, strict Base64, delete, commit)", reads);
    Print("  the record read and checked", decodes);
    Print("  the restore and full redraw", restores);

    gShell = nullptr;
    gPrefs = nullptr;
    gPrefsDatabase = nullptr;
    return 0;
}
