#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class MasterGameSyncClass;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// The sync sheet: syncs the six games one after another with the winnable-deal
// service, one MasterGameSyncClass per game, and shows the progress on page 0
// (the game bar counts the games, the number bar the deals of the game), then
// the totals on page 1 or the error on page 2.
//
// The sheet is window-modal on its host and opens with open(); it deletes
// itself once closed. Closing it in any way, hiding or destroying its host, or
// quitting the application cancels the request in flight first, so that no
// reply reaches a closed sheet.
class SyncWindow : public QDialog
{
    Q_OBJECT

public:
    // Makes a sheet on `host`, opens it and starts the sync.
    static SyncWindow* Open(QWidget* host);

    explicit SyncWindow(QWidget* host);
    ~SyncWindow() override;

    // Shows the completion page with the totals.
    void SyncComplete(int sent, int received);
    // Starts the next game, or completes the sync when none is left.
    void SyncGame();
    // Shows the error page for a failure code.
    void SyncError(int code);

    // The master's reports on the game it runs: its upload of `count` deals
    // was posted; the service counted `count` new deals; `count` deals of the
    // game have been received so far.
    void ShowSending(int count);
    void ShowRetrieving(int count);
    void ShowRetrieved(int count);

    static QString CompletionText(int sent, int received);
    static QString ErrorText(int code);

    void done(int result) override;
    void reject() override;

    // The master of the game being synced.
    QPointer<MasterGameSyncClass> mSync;
    // The games still to sync, the next one last.
    QStringList mGameNames;
    // The deals received and sent so far, over all games.
    int mNumGamesRetrieved = 0;
    int mNumGamesSent = 0;

signals:
    // Deals were sent or received, so the winnable-deal texts are out of date.
    // Emitted once, when the run ends on its completion or error page or is
    // cancelled with the Cancel button.
    void WinnableDealsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CancelPushButton_Action();
    void OKPushButton_Action();
    void OKPushButton1_Action();
    void Event_Open();
    void Event_Close();
    // Cancels the master's request and releases the master.
    void StopRun();
    // Tells the host once that deals moved, if any did.
    void ReportMovedDeals();
    void ShowPage(int page);

    QStackedWidget* mSyncPagePanel = nullptr;
    QLabel* mGameNameStaticText = nullptr;
    QProgressBar* mGameSyncProgressBar = nullptr;
    QLabel* mGameNumberStaticText = nullptr;
    QProgressBar* mNumberSyncProgressBar = nullptr;
    QPushButton* mCancelPushButton = nullptr;
    QLabel* mSyncResultStaticText = nullptr;
    QPushButton* mOKPushButton = nullptr;
    QLabel* mSyncErrorStaticText = nullptr;
    QPushButton* mOKPushButton1 = nullptr;
    bool mOpened = false;
    bool mClosed = false;
    bool mReported = false;
};
