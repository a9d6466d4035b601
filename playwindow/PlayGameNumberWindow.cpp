/*
 * Implements the deal-number sheet. Shared reuses the visible sheet over a window or makes one,
 * and the constructor lays out a fixed-size form. ShowWithin opens it window-modal. Play runs
 * LoadGameNumber, which checks the number, closes the sheet and asks the parent play window to
 * start that deal of its current game. Cancel simply closes the sheet, which deletes it.
 */
#include "playwindow/PlayGameNumberWindow.h"

#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "platform/DealNumber.h"
#include "platform/MessageDialog.h"
#include "platform/SystemServices.h"
#include "playwindow/PlayWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
// Nine digits cap the value at 999999999, below the int limit, so the later int(deal) cannot
// overflow.
constexpr int kMaximumDigits = 9;
} // namespace

PlayGameNumberWindow* PlayGameNumberWindow::Shared(QWidget* window)
{
    // Found by class: a sheet that has closed is on its way out and does not count.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* sheet = qobject_cast<PlayGameNumberWindow*>(widget);
        if (sheet && sheet->isVisible() && sheet->parentWidget() == window)
            return sheet;
    }
    return new PlayGameNumberWindow(window);
}

PlayGameNumberWindow::PlayGameNumberWindow(QWidget* window)
    : QDialog(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("PlayGameNumberWindow"));
    // Because closing deletes the sheet, the next Shared call finds none and builds a new one with
    // an empty field.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Play Game Number"));
    setFixedSize(246, 94);

    mStaticText1 = new QLabel(QStringLiteral("Play deal number:"), this);
    mStaticText1->setObjectName(QStringLiteral("StaticText1"));
    mStaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mStaticText1->setGeometry(20, 20, 114, 22);

    mGameNumberEditField = new QLineEdit(this);
    mGameNumberEditField->setObjectName(QStringLiteral("GameNumberEditField"));
    mGameNumberEditField->setMaxLength(kMaximumDigits);
    // Digits only: anything else is refused as it is typed.
    mGameNumberEditField->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), mGameNumberEditField));
    mGameNumberEditField->setGeometry(143, 20, 83, 22);

    mPlayPushButton = new QPushButton(QStringLiteral("Play"), this);
    mPlayPushButton->setObjectName(QStringLiteral("PlayPushButton"));
    mPlayPushButton->setGeometry(146, 54, 80, 20);
    // As default button, Play takes Return and Enter. Cancel below is kept from becoming default
    // when focused, so Return never cancels.
    mPlayPushButton->setDefault(true);
    connect(mPlayPushButton, &QPushButton::clicked, this, [this] { PlayPushButton_Action(); });

    mCancelPushButton = new QPushButton(QStringLiteral("Cancel"), this);
    mCancelPushButton->setObjectName(QStringLiteral("CancelPushButton"));
    mCancelPushButton->setGeometry(54, 54, 80, 20);
    mCancelPushButton->setAutoDefault(false);
    connect(mCancelPushButton, &QPushButton::clicked, this, [this] { CancelPushButton_Action(); });

    setTabOrder(mGameNumberEditField, mPlayPushButton);
    setTabOrder(mPlayPushButton, mCancelPushButton);
    mGameNumberEditField->setFocus();
}

void PlayGameNumberWindow::ShowWithin()
{
    setWindowModality(Qt::WindowModal);
    open();
    // Set again after open(), so a sheet that Shared found already showing also puts the caret
    // back in the field.
    mGameNumberEditField->setFocus();
}

void PlayGameNumberWindow::PlayPushButton_Action()
{
    LoadGameNumber();
}

void PlayGameNumberWindow::CancelPushButton_Action()
{
    close();
}

void PlayGameNumberWindow::LoadGameNumber()
{
    // An empty field reads as 0; nine digits at most always fit.
    const qint64 deal = mGameNumberEditField->text().toLongLong();
    // For example, an empty field or "000" gives 0 and is refused here. The sheet stays open with
    // the typed text untouched.
    if (!DealNumber::IsValid(deal)) {
        SystemServices::Get().Beep();
        MessageDialog message;
        message.mMessage = QStringLiteral("Please enter a game number between 1 and ") +
                           QString::number(DealNumber::kHighest) + QLatin1Char('.');
        message.ShowModal(this);
        return;
    }
    // The sheet goes first: questions about the unfinished game come after it.
    const QPointer<PlayWindow> window = qobject_cast<PlayWindow*>(parentWidget());
    close();
    if (!window)
        return;
    const TableClass* table = window->Table();
    // Without a table or current game there is no game name to deal, so the sheet just closes.
    const GameClass* game = table ? table->mCurrentGame.get() : nullptr;
    if (game)
        window->TableNewGame(game->mName, int(deal));
}
