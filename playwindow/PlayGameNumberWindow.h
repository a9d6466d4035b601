#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The deal-number sheet: asks for a deal number and starts that deal of the
// game in play. It is shown modal within the play window; Play (Return or
// Enter) starts a valid number, and Cancel (Escape) closes it. Closing drops
// it, so each showing starts with an empty field. The field takes digits only,
// nine at most; a number outside 1 to 999999999 is refused with a beep and a
// message, and the sheet stays open.
class PlayGameNumberWindow : public QDialog
{
    Q_OBJECT

public:
    // The sheet open over `window`, or a new one for it.
    static PlayGameNumberWindow* Shared(QWidget* window);

    explicit PlayGameNumberWindow(QWidget* window);

    // Shows the sheet modal within its window, returning at once.
    void ShowWithin();

    virtual void PlayPushButton_Action();
    virtual void CancelPushButton_Action();
    // Reads and checks the number, and starts the deal.
    virtual void LoadGameNumber();

    QLineEdit* GameNumberEditField() const { return mGameNumberEditField; }
    QPushButton* PlayPushButton() const { return mPlayPushButton; }
    QPushButton* CancelPushButton() const { return mCancelPushButton; }

private:
    QLabel* mStaticText1 = nullptr;
    QLineEdit* mGameNumberEditField = nullptr;
    QPushButton* mPlayPushButton = nullptr;
    QPushButton* mCancelPushButton = nullptr;
};
