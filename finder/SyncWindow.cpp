/*
 * Runs the sync sheet. Opening it reverses the game list into mGameNames, and SyncGame takes one
 * name at a time and makes a MasterGameSyncClass for it. The master reports through ShowSending,
 * ShowRetrieving and ShowRetrieved, then hands back to SyncGame or SyncError. A QStackedWidget
 * switches between the progress, completion and error pages. Every way out goes through StopRun:
 * the buttons, reject, the host being hidden, quitting and destruction. StopRun cancels the
 * master's request and releases the master with deleteLater.
 */
#include "finder/SyncWindow.h"

#include "platform/TextFormat.h"

#include "finder/MasterGameSyncClass.h"
#include "finder/SyncService.h"
#include "platform/FormPostClient.h"
#include "shell/AppWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int kWidth = 350;
constexpr int kHeight = 190;

// Indices into mSyncPagePanel; they follow the order in which CreateControls adds the pages.
enum Page
{
    kProgressPage = 0,
    kCompletePage = 1,
    kErrorPage = 2
};

const QString kEllipsis = QStringLiteral("\u2026");

// Each label gets black text in its own palette, whatever window text colour the style uses.
QLabel* MakeText(QWidget* page, const char* name, const QRect& rect, const QFont& font,
                 Qt::Alignment alignment, const QString& text = QString())
{
    auto* label = new QLabel(text, page);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    label->setFont(font);
    label->setAlignment(alignment);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

// A bar whose maximum is 0 has nothing to measure yet: it shows an empty
// trough rather than the style's busy indicator, which looks like a full bar.
class SyncProgressBar : public QProgressBar
{
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // A range such as 0 to 50 paints as usual; only an empty range (0 to 0) takes the path
        // below.
        if (maximum() > minimum()) {
            QProgressBar::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        // Painting 0 of 1 gives the style a real range with no progress, so it draws the bare
        // trough.
        option.minimum = 0;
        option.maximum = 1;
        option.progress = 0;
        painter.drawControl(QStyle::CE_ProgressBar, option);
    }
};

QProgressBar* MakeBar(QWidget* page, const char* name, const QRect& rect)
{
    auto* bar = new SyncProgressBar(page);
    bar->setObjectName(QLatin1String(name));
    bar->setGeometry(rect);
    bar->setTextVisible(false);
    // A range of 0 to 0 keeps the bar an empty trough until SetBar gives it a count.
    bar->setRange(0, 0);
    bar->setValue(0);
    return bar;
}

QPushButton* MakeButton(QWidget* page, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, page);
    button->setObjectName(QLatin1String(name));
    // All three buttons share this spot, each on its own page, so Cancel, OK and OK appear in the
    // same place.
    button->setGeometry(135, 150, 80, 20);
    return button;
}

// A progress bar ignores a value outside its range, so the value is clamped:
// a service that sends more deals than it counted fills the bar.
void SetBar(QProgressBar* bar, int maximum, int value)
{
    // A negative maximum becomes 0. Example: maximum 40 and value 55 set the bar to 40 of 40.
    bar->setRange(0, std::max(maximum, 0));
    bar->setValue(std::clamp(value, 0, bar->maximum()));
}

} // namespace

SyncWindow* SyncWindow::Open(QWidget* host)
{
    auto* sheet = new SyncWindow(host);
    // open() shows the sheet window-modal and returns at once; the sync itself starts from
    // showEvent.
    sheet->open();
    return sheet;
}

SyncWindow::SyncWindow(QWidget* host) : QDialog(host, Qt::Dialog | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("SyncWindow"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(kWidth, kHeight);
    CreateControls();
    // Watching the host lets eventFilter end the run when code hides the host.
    if (host)
        host->installEventFilter(this);
    // Quitting ends the run before the application releases the store.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &SyncWindow::StopRun);
}

SyncWindow::~SyncWindow()
{
    // After done has run, mSync is already null, so this call cancels nothing more.
    StopRun();
}

void SyncWindow::CreateControls()
{
    QFont system = font();
    QFont systemBold = system;
    systemBold.setBold(true);
    const QFont small = AppWindow::SmallSystemFont();
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

    mSyncPagePanel = new QStackedWidget(this);
    mSyncPagePanel->setObjectName(QStringLiteral("SyncPagePanel"));
    mSyncPagePanel->setGeometry(0, 0, kWidth, kHeight);

    // Page 0: progress.
    auto* progress = new QWidget;
    MakeText(progress, "StaticText1", QRect(20, 14, 310, 20), systemBold, centred,
             QStringLiteral("Syncing with server"));
    mGameNameStaticText =
        MakeText(progress, "GameNameStaticText", QRect(20, 44, 310, 20), small, left);
    mGameSyncProgressBar = MakeBar(progress, "GameSyncProgressBar", QRect(20, 63, 310, 20));
    mGameNumberStaticText =
        MakeText(progress, "GameNumberStaticText", QRect(20, 89, 310, 20), small, left);
    mNumberSyncProgressBar = MakeBar(progress, "NumberSyncProgressBar", QRect(20, 108, 310, 20));
    mCancelPushButton = MakeButton(progress, "CancelPushButton", QStringLiteral("Cancel"));
    // Not auto-default, so Enter on the progress page does not press Cancel and end the run.
    mCancelPushButton->setAutoDefault(false);
    connect(mCancelPushButton, &QPushButton::clicked, this, &SyncWindow::CancelPushButton_Action);
    mSyncPagePanel->addWidget(progress);

    // Page 1: completion.
    auto* complete = new QWidget;
    MakeText(complete, "StaticText2", QRect(20, 14, 310, 20), systemBold, centred,
             QStringLiteral("Sync Complete"));
    mSyncResultStaticText = MakeText(complete, "SyncResultStaticText", QRect(20, 50, 310, 88),
                                     system, Qt::AlignHCenter | Qt::AlignTop);
    mSyncResultStaticText->setWordWrap(true);
    mOKPushButton = MakeButton(complete, "OKPushButton", QStringLiteral("OK"));
    connect(mOKPushButton, &QPushButton::clicked, this, &SyncWindow::OKPushButton_Action);
    mSyncPagePanel->addWidget(complete);

    // Page 2: error.
    auto* error = new QWidget;
    MakeText(error, "StaticText3", QRect(20, 14, 310, 20), systemBold, centred,
             QStringLiteral("Sync Error"));
    mSyncErrorStaticText = MakeText(error, "SyncErrorStaticText", QRect(20, 50, 310, 88), small,
                                    Qt::AlignLeft | Qt::AlignTop);
    mSyncErrorStaticText->setWordWrap(true);
    mOKPushButton1 = MakeButton(error, "OKPushButton1", QStringLiteral("OK"));
    connect(mOKPushButton1, &QPushButton::clicked, this, &SyncWindow::OKPushButton1_Action);
    mSyncPagePanel->addWidget(error);

    ShowPage(kProgressPage);
}

void SyncWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // mOpened makes the sync start on the first show only; showing the sheet again does not
    // restart it.
    if (!mOpened) {
        mOpened = true;
        Event_Open();
    }
}

void SyncWindow::Event_Open()
{
    ShowPage(kProgressPage);
    mGameNames.clear();
    // Prepending reverses the list so that takeLast in SyncGame yields the games in list order: A,
    // B, C is stored as C, B, A, and A runs first.
    for (const QString& name : SyncService::GameNames())
        mGameNames.prepend(name);
    mNumGamesRetrieved = 0;
    mNumGamesSent = 0;
    // The game bar's maximum is the number of games; SyncGame raises its value as each game
    // starts.
    SetBar(mGameSyncProgressBar, int(mGameNames.size()), 0);
    SyncGame();
}

void SyncWindow::SyncGame()
{
    // Once the sheet is closing, no further game is started.
    if (mClosed)
        return;
    // Runs inside the finished master's own callback, so it goes later.
    SyncService::ReleaseLater(mSync);
    // When no name is left, the totals go to the completion page; this is the call made after the
    // last game has finished.
    if (mGameNames.isEmpty()) {
        SyncComplete(mNumGamesSent, mNumGamesRetrieved);
        return;
    }
    const QString name = mGameNames.takeLast();
    mGameNameStaticText->setText(name);
    mGameNumberStaticText->setText(QStringLiteral("Syncing") + kEllipsis);
    // The bar counts a game as it starts: with six games, the first shows 1 of 6 and the last 6 of
    // 6.
    SetBar(mGameSyncProgressBar, mGameSyncProgressBar->maximum(),
           mGameSyncProgressBar->value() + 1);
    // A range of 0 to 0 blanks the number bar until the master reports a count.
    SetBar(mNumberSyncProgressBar, 0, 0);

    auto* master = new MasterGameSyncClass(this);
    mSync = master;
    master->SetSyncWindow(this);
    master->SetGameName(name);
    master->StartSync();
}

void SyncWindow::ShowSending(int count)
{
    // The number bar stays an empty trough during the upload; only the retrieval sets a maximum.
    SetBar(mNumberSyncProgressBar, 0, 0);
    mGameNumberStaticText->setText(QStringLiteral("Sending ") + Globals::GroupedNumberText(count) +
                                   QStringLiteral(" deals") + kEllipsis);
}

void SyncWindow::ShowRetrieving(int count)
{
    // The service's count becomes the bar's maximum; a count of 0 leaves the empty trough.
    SetBar(mNumberSyncProgressBar, count, 0);
    mGameNumberStaticText->setText(QStringLiteral("Retrieving ") +
                                   Globals::GroupedNumberText(count) + QStringLiteral(" deals") +
                                   kEllipsis);
}

void SyncWindow::ShowRetrieved(int count)
{
    // Keeps the maximum and moves the value, clamped: with 300 counted, 120 received fills 40
    // percent of the bar.
    SetBar(mNumberSyncProgressBar, mNumberSyncProgressBar->maximum(), count);
}

void SyncWindow::SyncComplete(int sent, int received)
{
    mSyncResultStaticText->setText(CompletionText(sent, received));
    ShowPage(kCompletePage);
    ReportMovedDeals();
}

void SyncWindow::SyncError(int code)
{
    // The master has already failed, so it is released but not cancelled.
    SyncService::ReleaseLater(mSync);
    mSyncErrorStaticText->setText(ErrorText(code));
    ShowPage(kErrorPage);
    // The games synced before the error keep what they stored.
    ReportMovedDeals();
}

void SyncWindow::CancelPushButton_Action()
{
    // The run stops before the signal, so no reply can add deals after the host has been told.
    StopRun();
    ReportMovedDeals();
    done(QDialog::Rejected);
}

void SyncWindow::OKPushButton_Action()
{
    done(QDialog::Accepted);
}

void SyncWindow::OKPushButton1_Action()
{
    done(QDialog::Accepted);
}

void SyncWindow::reject()
{
    // Escape and the window's close box act like the page's button; a sheet
    // already closing has nothing left to do.
    if (mClosed)
        return;
    if (mSyncPagePanel->currentIndex() == kProgressPage)
        CancelPushButton_Action();
    else
        done(QDialog::Accepted);
}

void SyncWindow::done(int result)
{
    // Several paths can each reach done, such as Cancel followed by the host being hidden; only
    // the first call closes the sheet and schedules its deletion.
    if (mClosed)
        return;
    // mClosed is set before the run stops, so from here on SyncGame refuses to start another game.
    Event_Close();
    QDialog::done(result);
    // Every sync starts afresh with a new sheet.
    deleteLater();
}

void SyncWindow::Event_Close()
{
    mClosed = true;
    StopRun();
}

void SyncWindow::StopRun()
{
    if (mSync)
        mSync->SyncCancel();
    SyncService::ReleaseLater(mSync);
}

void SyncWindow::ReportMovedDeals()
{
    // Totals of 0 and 0 emit nothing; otherwise the first call emits, and mReported makes every
    // later call return.
    if (mReported || (mNumGamesSent == 0 && mNumGamesRetrieved == 0))
        return;
    mReported = true;
    emit WinnableDealsChanged();
}

bool SyncWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The host hidden by code is closing (a minimised window is hidden by the
    // system): the run ends with it.
    if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous()) {
        StopRun();
        // done(Rejected) closes the sheet without calling ReportMovedDeals.
        done(QDialog::Rejected);
    }
    return QDialog::eventFilter(watched, event);
}

void SyncWindow::ShowPage(int page)
{
    mSyncPagePanel->setCurrentIndex(page);
    // The default button follows the page, so Enter presses the OK button of the page on view.
    mOKPushButton->setDefault(page == kCompletePage);
    mOKPushButton1->setDefault(page == kErrorPage);
}

QString SyncWindow::CompletionText(int sent, int received)
{
    QStringList parts{QStringLiteral("All games synced.")};
    // Example: 0 sent and 0 received give "All games synced." and "No new winnable deals
    // available." as two paragraphs; any other totals give three, with both counts.
    if (sent == 0 && received == 0) {
        parts.append(QStringLiteral("No new winnable deals available."));
    } else {
        // Only exactly 1 takes the singular; 0 takes the plural wording.
        parts.append(sent == 1 ? QStringLiteral("1 deal sent.")
                               : Globals::GroupedNumberText(sent) + QStringLiteral(" deals sent."));
        parts.append(received == 1 ? QStringLiteral("1 deal received.")
                                   : Globals::GroupedNumberText(received) +
                                         QStringLiteral(" deals received."));
    }
    return parts.join(QStringLiteral("\n\n"));
}

QString SyncWindow::ErrorText(int code)
{
    // kInvalidReplyError has no case of its own, so it shows the default text.
    switch (code) {
    case FormPostClient::kNetworkInitError:
        return QStringLiteral(
            "Could not initialize network. Please check your Internet connection.");
    case FormPostClient::kConnectionLostError:
        return QStringLiteral("Lost network connection. Please check your Internet connection and "
                              "try again.");
    case FormPostClient::kUnreachableError:
        return QStringLiteral("Could not connect to server. The server may be temporarily "
                              "unreachable or your network connection may be down. Please check "
                              "your Internet connection and try again.");
    case SyncService::kStoreError:
        // The store has already shown the database's own message.
        return QStringLiteral("The winnable deals received could not be stored. They will be "
                              "fetched again at the next sync.");
    default:
        return QStringLiteral("An unknown network error has occurred. Please check your Internet "
                              "connection and try again.");
    }
}
