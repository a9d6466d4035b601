/*
 * Builds the preferences window from a fixed design layout, fills its controls from gPrefs, and
 * then turns each user action into an immediate write through gPrefs. Controls are placed in
 * window coordinates and reparented into four group boxes. CreateControls must run before
 * Event_Open, which only reads preferences into widgets that already exist. Rows picked from code
 * are selected with signals blocked, and the pop-up menus are wired to activated, so filling the
 * window stores nothing. Colour, card-back and status-bar changes also go to the open table, its
 * score or the open play window's status line when those exist.
 */
#include "windows/PrefsWindow.h"

#include "cards/CardbackClass.h"
#include "engine/GameClass.h"
#include "engine/PlayWindowInterface.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "platform/ResourceItems.h"
#include "playwindow/ColorWell.h"
#include "playwindow/ProgrammableCheckboxClass.h"
#include "playwindow/ProgrammableRadioButtonClass.h"
#include "store/GlobalPrefsClass.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>
#include <iterator>

// A QPointer, so it also reads as null once the window object is destroyed, even without passing
// through Event_Close or the destructor.
QPointer<PrefsWindow> gPrefsWindow;

namespace {

// Every control rectangle below is given in this 354 x 506 design space, measured from the
// content's top-left corner.
constexpr int kDesignWidth = 354;
constexpr int kDesignHeight = 506;

// Used both as the score pop-up's first row and as the text ShowScorePopupMenu_Change tests the
// chosen row against, so the two cannot disagree.
const QString kRunningTotal = QStringLiteral("Running Total");

// The chooser's four backs, by card-back code: where each picture and its
// frame stand in the chooser.
struct ChooserBack
{
    QPoint picture;
    QPoint frame;
};

// The array index is the card-back code. The frame x values (3, 79, 155, 231) are also the click
// boundaries used by CardbackCodeAt, and each frame corner sits kFramePen pixels up and left of
// its picture.
constexpr ChooserBack kChooserBacks[] = {
    {{5, 5}, {3, 3}},
    {{81, 5}, {79, 3}},
    {{157, 5}, {155, 3}},
    {{233, 5}, {231, 3}},
};

// A damaged card-back preference still gets a frame, just left of the red back.
constexpr QPoint kStrayFrame(0, 3);
constexpr QSize kFrameSize(64, 86);
constexpr int kFramePen = 2;

// A canvas that leaves its painting and its clicks to its window.
class CallbackCanvas : public QWidget
{
public:
    using QWidget::QWidget;

    // Called with the canvas painter on each paint event; when it is left unset, the canvas paints
    // nothing.
    std::function<void(QPainter&)> mPaint;
    std::function<void(int x, int y)> mMouseDown;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        if (mPaint)
            mPaint(g);
    }

    // Only left-button presses reach the window; other buttons, and a canvas with no handler, are
    // ignored.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !mMouseDown)
            return;
        // The event position is fractional; toPoint rounds it to the nearest pixel in canvas
        // coordinates.
        const QPoint at = event->position().toPoint();
        mMouseDown(at.x(), at.y());
    }
};

// Places a control given in window coordinates inside its group.
void Place(QWidget* control, QGroupBox* group, const QRect& design)
{
    control->setParent(group);
    // The group's position is relative to the same content widget as the design rectangle, so
    // subtracting it converts to group coordinates: ShowScoreCheckBox's (32, 190) in the status
    // group at (20, 164) lands at (12, 26).
    control->setGeometry(design.translated(-group->pos()));
}

// Pop-up menus are taller on this platform than in the design: they keep the
// design's left edge, width and vertical centre, at the height they need.
void PlacePopup(QComboBox* popup, QGroupBox* group, const QRect& design)
{
    // The height never drops below the design's; it only grows to the size hint.
    const int height = std::max(design.height(), popup->sizeHint().height());
    QRect rect(design.left(), 0, design.width(), height);
    // For the status menu's design (123, 191, 120, 17) the centre y is 199; if the menu needs 26
    // pixels, moveCenter puts its top at 187, so it grows equally up and down rather than only
    // downward.
    rect.moveCenter(QPoint(rect.center().x(), design.center().y()));
    Place(popup, group, rect);
}

QGroupBox* AddGroup(QWidget* parent, const QString& name, const QString& title, const QRect& rect)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    group->setGeometry(rect);
    return group;
}

template <typename Button>
Button* AddButton(QGroupBox* group, const QString& name, const QString& text, const QRect& rect)
{
    auto* button = new Button(text, group);
    button->setObjectName(name);
    button->setFont(AppWindow::SmallSystemFont());
    Place(button, group, rect);
    return button;
}

QComboBox* AddPopup(QGroupBox* group, const QString& name, const QStringList& rows,
                    const QRect& rect)
{
    auto* popup = new QComboBox(group);
    popup->setObjectName(name);
    popup->setFont(AppWindow::SmallSystemFont());
    popup->addItems(rows);
    PlacePopup(popup, group, rect);
    return popup;
}

// Selects a row from code; the user's picks alone are changes to store.
void SelectRow(QComboBox* popup, int row)
{
    // The blocker lasts until the function returns and then restores the pop-up's previous signal
    // state.
    const QSignalBlocker quiet(popup);
    popup->setCurrentIndex(row);
}

void ResetOpenStatusLine()
{
    // With no play window open there is no status line to refresh.
    if (PlayWindowInterface* window = OpenPlayWindow())
        window->ResetStatusText();
}

} // namespace

PrefsWindow::PrefsWindow()
{
    setObjectName(QStringLiteral("PrefsWindow"));
    setWindowTitle(QStringLiteral("Deckhaven Preferences"));
    // The content size is fixed before the controls go in and before centring, so CentreOnScreen
    // works from the final size.
    SetFixedContentSize(kDesignWidth, kDesignHeight);
    CreateControls();
    CentreOnScreen();
    // Runs last because it writes the stored preferences into the controls CreateControls has just
    // made.
    Event_Open();
}

PrefsWindow::~PrefsWindow()
{
    // Released at quit without having closed.
    if (gPrefsWindow == this)
        gPrefsWindow = nullptr;
}

void PrefsWindow::CreateControls()
{
    QWidget* content = Content();

    QGroupBox* colour = AddGroup(content, QStringLiteral("BackgroundColorGroupBox"),
                                 QStringLiteral("Background Color"), QRect(20, 259, 314, 90));
    mBackgroundColorWell = new ColorWell(colour);
    mBackgroundColorWell->setObjectName(QStringLiteral("BackgroundColorWell"));
    mBackgroundColorWell->setFocusPolicy(Qt::NoFocus);
    Place(mBackgroundColorWell, colour, QRect(268, 308, 50, 30));
    using Radio = ProgrammableRadioButtonClass;
    mGreenRadioButton = AddButton<Radio>(colour, QStringLiteral("GreenRadioButton"),
                                         QStringLiteral("Basic Green"), QRect(32, 285, 109, 20));
    mRedRadioButton = AddButton<Radio>(colour, QStringLiteral("RedRadioButton"),
                                       QStringLiteral("Basic Red"), QRect(32, 312, 100, 20));
    mBlueRadioButton = AddButton<Radio>(colour, QStringLiteral("BlueRadioButton"),
                                        QStringLiteral("Basic Blue"), QRect(196, 285, 100, 20));
    mCustomRadioButton = AddButton<Radio>(colour, QStringLiteral("CustomRadioButton"),
                                          QStringLiteral("Custom:"), QRect(196, 312, 67, 20));

    QGroupBox* back = AddGroup(content, QStringLiteral("CardBackGroupBox"),
                               QStringLiteral("Card Back"), QRect(20, 361, 314, 125));
    auto* chooser = new CallbackCanvas(back);
    chooser->setObjectName(QStringLiteral("CardbackSelectCanvas"));
    chooser->setFocusPolicy(Qt::NoFocus);
    chooser->setAutoFillBackground(true);
    // Painting and clicks are routed back to the window's DrawCardbackSelectCanvas and
    // CardbackSelectCanvas_MouseDown.
    chooser->mPaint = [this](QPainter& g) { DrawCardbackSelectCanvas(g); };
    chooser->mMouseDown = [this](int x, int y) { CardbackSelectCanvas_MouseDown(x, y); };
    Place(chooser, back, QRect(28, 385, 298, 93));
    // Kept as a plain QWidget: the window later needs only its repaint, rect and palette.
    mCardbackSelectCanvas = chooser;

    QGroupBox* status = AddGroup(content, QStringLiteral("StatusBarGroupBox"),
                                 QStringLiteral("Status Bar"), QRect(20, 164, 314, 83));
    using Box = ProgrammableCheckboxClass;
    mShowScoreCheckBox = AddButton<Box>(status, QStringLiteral("ShowScoreCheckBox"),
                                        QStringLiteral("Show score:"), QRect(32, 190, 100, 20));
    mShowTimerCheckBox = AddButton<Box>(status, QStringLiteral("ShowTimerCheckBox"),
                                        QStringLiteral("Show time"), QRect(32, 217, 100, 20));
    mShowScorePopupMenu =
        AddPopup(status, QStringLiteral("ShowScorePopupMenu"),
                 {kRunningTotal, QStringLiteral("Individual Game")}, QRect(123, 191, 120, 17));
    mShowMovesCheckBox = AddButton<Box>(status, QStringLiteral("ShowMovesCheckBox"),
                                        QStringLiteral("Show moves"), QRect(196, 217, 100, 20));

    QGroupBox* game = AddGroup(content, QStringLiteral("GameGroupBox"), QStringLiteral("Game"),
                               QRect(20, 14, 314, 138));
    auto* saveLabel = new QLabel(QStringLiteral("Save games:"), game);
    saveLabel->setObjectName(QStringLiteral("SaveGamesStaticText"));
    saveLabel->setFont(SmallSystemFont());
    saveLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Forces black caption text, whatever colour the current palette gives window text.
    QPalette black = saveLabel->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    saveLabel->setPalette(black);
    // The caption is wider in this platform's font than its design box: the
    // box grows to the left, keeping the right edge next to the pop-up menu.
    Place(saveLabel, game, QRect(22, 40, 77, 20));
    // The row order gives the stored save-games values, Always 0, Never 1 and Ask me 2, because
    // SaveGamesPopupMenu_Change stores the row index.
    mSaveGamesPopupMenu =
        AddPopup(game, QStringLiteral("SaveGamesPopupMenu"),
                 {QStringLiteral("Always"), QStringLiteral("Never"), QStringLiteral("Ask me")},
                 QRect(107, 41, 80, 17));
    mShowGameLoadedMessageCheckBox =
        AddButton<Box>(game, QStringLiteral("ShowGameLoadedMessageCheckBox"),
                       QStringLiteral("Show Game Loaded message"), QRect(32, 68, 286, 20));
    mUseClickLockCheckBox = AddButton<Box>(game, QStringLiteral("UseClickLockCheckBox"),
                                           QStringLiteral("Use click lock (best for trackpad)"),
                                           QRect(32, 122, 286, 20));
    mConfirmNewGameCheckBox =
        AddButton<Box>(game, QStringLiteral("ConfirmNewGameCheckBox"),
                       QStringLiteral("Confirm before starting new games"), QRect(32, 95, 286, 20));

    // Keyboard focus runs through the colour group, the status bar and then the
    // game group; the colour well and the chooser take none.
    QWidget* order[] = {mGreenRadioButton,     mRedRadioButton,
                        mBlueRadioButton,      mCustomRadioButton,
                        mShowScoreCheckBox,    mShowTimerCheckBox,
                        mShowScorePopupMenu,   mShowMovesCheckBox,
                        mSaveGamesPopupMenu,   mShowGameLoadedMessageCheckBox,
                        mUseClickLockCheckBox, mConfirmNewGameCheckBox};
    // Twelve widgets give eleven setTabOrder calls, each one chaining a widget after the one
    // before it.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The well's Change signal hands over the picked colour as an int; the radio buttons and
    // checkboxes raise Action with no argument, and each handler reads its control's state itself.
    connect(mBackgroundColorWell, &ColorWell::Change, this,
            [this](int color) { BackgroundColorWell_Change(color); });
    connect(mGreenRadioButton, &Radio::Action, this, [this] { GreenRadioButton_Action(); });
    connect(mRedRadioButton, &Radio::Action, this, [this] { RedRadioButton_Action(); });
    connect(mBlueRadioButton, &Radio::Action, this, [this] { BlueRadioButton_Action(); });
    connect(mCustomRadioButton, &Radio::Action, this, [this] { CustomRadioButton_Action(); });
    connect(mShowScoreCheckBox, &Box::Action, this, [this] { ShowScoreCheckBox_Action(); });
    connect(mShowTimerCheckBox, &Box::Action, this, [this] { ShowTimerCheckBox_Action(); });
    connect(mShowMovesCheckBox, &Box::Action, this, [this] { ShowMovesCheckBox_Action(); });
    connect(mShowGameLoadedMessageCheckBox, &Box::Action, this,
            [this] { ShowGameLoadedMessageCheckBox_Action(); });
    connect(mUseClickLockCheckBox, &Box::Action, this, [this] { UseClickLockCheckBox_Action(); });
    connect(mConfirmNewGameCheckBox, &Box::Action, this,
            [this] { ConfirmNewGameCheckBox_Action(); });
    // A pick in the list counts even when it is the row already shown: choosing
    // "Always" over a damaged stored mode, which shows as "Always", stores it.
    connect(mShowScorePopupMenu, &QComboBox::activated, this,
            [this] { ShowScorePopupMenu_Change(); });
    // activated is sent only for the user's picks, so the selections SelectRow makes from code
    // never store anything.
    connect(mSaveGamesPopupMenu, &QComboBox::activated, this,
            [this] { SaveGamesPopupMenu_Change(); });
}

void PrefsWindow::Event_Open()
{
    // Without preferences, the controls keep the state they were built with.
    if (!gPrefs)
        return;

    const int color = gPrefs->GetBackgroundColor();
    // Only the three exact basic values select their buttons; any other colour, such as 0x26400E,
    // counts as custom and is loaded into the well first.
    if (color == kBasicGreen) {
        mGreenRadioButton->SetValue(true);
    } else if (color == kBasicRed) {
        mRedRadioButton->SetValue(true);
    } else if (color == kBasicBlue) {
        mBlueRadioButton->SetValue(true);
    } else {
        mBackgroundColorWell->SetColor(color);
        mCustomRadioButton->SetValue(true);
    }

    // A damaged mode shows as "Always" and stays stored as it is until the user
    // picks a row.
    const int saveGames = gPrefs->GetSaveGames();
    // A stored 2 shows "Ask me"; a stored 3 or -1 shows row 0.
    SelectRow(mSaveGamesPopupMenu, saveGames >= 0 && saveGames <= 2 ? saveGames : 0);

    mShowScoreCheckBox->SetValue(gPrefs->GetShowScore());
    // Cumulative selects row 0, "Running Total"; anything else selects row 1, "Individual Game".
    SelectRow(mShowScorePopupMenu, gPrefs->GetShowScoreCumulative() ? 0 : 1);
    // The score mode can be changed only while the score is shown; ShowScoreCheckBox_Action keeps
    // the two in step.
    mShowScorePopupMenu->setEnabled(gPrefs->GetShowScore());

    mShowTimerCheckBox->SetValue(gPrefs->GetShowTimer());
    mShowMovesCheckBox->SetValue(gPrefs->GetShowMoves());
    mShowGameLoadedMessageCheckBox->SetValue(gPrefs->GetShowGameLoadedMessage());
    mConfirmNewGameCheckBox->SetValue(gPrefs->GetConfirmNewGame());
    mUseClickLockCheckBox->SetValue(gPrefs->GetUseClickLock());
}

void PrefsWindow::ChooseBackgroundColor(int color)
{
    // The preference is stored even when no table is open; the table is updated only when gTable
    // exists.
    gPrefs->SetBackgroundColor(color);
    if (!gTable)
        return;
    gTable->SetBackgroundColor(color);
    // The whole table again, with any run being carried drawn on top.
    gTable->Event_Paint();
}

void PrefsWindow::BackgroundColorWell_Change(int color)
{
    if (mCustomRadioButton->isChecked()) {
        // Turning Custom on again changes nothing and so raises nothing: the
        // colour goes to the table from here.
        ChooseBackgroundColor(color);
        return;
    }
    gPrefs->SetBackgroundColor(color);
    // Turning Custom on raises its action, which stores the well's colour and
    // paints the table with it.
    mCustomRadioButton->setChecked(true);
}

void PrefsWindow::GreenRadioButton_Action()
{
    // Each basic button passes its fixed colour, whatever the well holds.
    ChooseBackgroundColor(kBasicGreen);
}

void PrefsWindow::RedRadioButton_Action()
{
    ChooseBackgroundColor(kBasicRed);
}

void PrefsWindow::BlueRadioButton_Action()
{
    ChooseBackgroundColor(kBasicBlue);
}

void PrefsWindow::CustomRadioButton_Action()
{
    // Custom takes whatever the well holds, which Event_Open sets only when the stored colour is
    // not one of the basic three.
    ChooseBackgroundColor(mBackgroundColorWell->GetColor());
}

int PrefsWindow::CardbackCodeAt(int x)
{
    // For example, x = 100 is past 79 but short of 155, so the result is 1. Any x below 79,
    // including negative values, gives 0, and anything from 231 up gives 3, so every x maps to one
    // of the four codes.
    if (x < kChooserBacks[1].frame.x())
        return 0;
    if (x < kChooserBacks[2].frame.x())
        return 1;
    if (x < kChooserBacks[3].frame.x())
        return 2;
    return 3;
}

void PrefsWindow::CardbackSelectCanvas_MouseDown(int x, int)
{
    gPrefs->SetCardBack(CardbackCodeAt(x));
    // repaint draws at once, moving the highlight frame to the chosen back before the table is
    // redrawn.
    mCardbackSelectCanvas->repaint();
    // With no table, or a table with no card-back object, the choice is only stored and shown in
    // the chooser.
    if (!gTable || !gTable->mCardback)
        return;
    // The stored code is read back, so the table and the chooser's frame both follow gPrefs.
    gTable->mCardback->ChangeCardback(gPrefs->GetCardBack());
    gTable->Event_Paint();
}

void PrefsWindow::DrawCardbackSelectCanvas(QPainter& g)
{
    // Clears to the canvas's window colour first, because each repaint redraws the whole chooser,
    // including the spot where the old frame stood.
    g.fillRect(mCardbackSelectCanvas->rect(), mCardbackSelectCanvas->palette().window());
    for (int code = 0; code < int(std::size(kChooserBacks)); ++code) {
        // Each back's picture is looked up by a resource name built from its code's colour name; a
        // picture that is not found is skipped, leaving its slot blank.
        const QString item =
            QStringLiteral("cardBack_%1_60").arg(QLatin1String(CardbackClass::ColourName(code)));
        if (const QImage* picture = ResourceItems::Picture(item))
            g.drawImage(kChooserBacks[code].picture, *picture);
    }

    // Without gPrefs, the frame marks code 0.
    const int code = gPrefs ? gPrefs->GetCardBack() : 0;
    // A code outside 0 to 3 puts the frame at kStrayFrame instead of indexing into the array.
    const QPoint corner =
        code >= 0 && code < int(std::size(kChooserBacks)) ? kChooserBacks[code].frame : kStrayFrame;
    // The pen runs inside the frame's 64 x 86 outline.
    const QRect frame(corner, kFrameSize);
    // The highlight colour comes from the active group, so the frame keeps that colour when the
    // window is not focused.
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    g.fillRect(frame.left(), frame.top(), frame.width(), kFramePen, highlight);
    // QRect::bottom is top + height - 1, so the +1 keeps the band inside the outline: for a frame
    // at (79, 3), bottom is 88 and the lower band covers rows 87 and 88, and the right band
    // likewise covers columns 141 and 142.
    g.fillRect(frame.left(), frame.bottom() - kFramePen + 1, frame.width(), kFramePen, highlight);
    g.fillRect(frame.left(), frame.top(), kFramePen, frame.height(), highlight);
    g.fillRect(frame.right() - kFramePen + 1, frame.top(), kFramePen, frame.height(), highlight);
}

void PrefsWindow::ShowScoreCheckBox_Action()
{
    const bool show = mShowScoreCheckBox->isChecked();
    gPrefs->SetShowScore(show);
    // The score pop-up is enabled to match, and then the open status line is rebuilt to show or
    // hide the score.
    mShowScorePopupMenu->setEnabled(show);
    ResetOpenStatusLine();
}

void PrefsWindow::ShowTimerCheckBox_Action()
{
    gPrefs->SetShowTimer(mShowTimerCheckBox->isChecked());
    ResetOpenStatusLine();
}

void PrefsWindow::ShowMovesCheckBox_Action()
{
    gPrefs->SetShowMoves(mShowMovesCheckBox->isChecked());
    ResetOpenStatusLine();
}

void PrefsWindow::ShowScorePopupMenu_Change()
{
    // Only the "Running Total" row stores cumulative; any other row stores individual.
    gPrefs->SetShowScoreCumulative(mShowScorePopupMenu->currentText() == kRunningTotal);
    // Any link in this chain may be absent; the score display is refreshed only when a game with a
    // score is on the table.
    if (gTable && gTable->mCurrentGame && gTable->mCurrentGame->mScore)
        gTable->mCurrentGame->mScore->UpdateDisplay();
}

void PrefsWindow::SaveGamesPopupMenu_Change()
{
    // The row index, 0 to 2, is stored as it stands, in the order the rows were added.
    gPrefs->SetSaveGames(mSaveGamesPopupMenu->currentIndex());
}

void PrefsWindow::ShowGameLoadedMessageCheckBox_Action()
{
    gPrefs->SetShowGameLoadedMessage(mShowGameLoadedMessageCheckBox->isChecked());
}

void PrefsWindow::UseClickLockCheckBox_Action()
{
    gPrefs->SetUseClickLock(mUseClickLockCheckBox->isChecked());
}

void PrefsWindow::ConfirmNewGameCheckBox_Action()
{
    gPrefs->SetConfirmNewGame(mConfirmNewGameCheckBox->isChecked());
}

void PrefsWindow::Event_Close()
{
    // Clears the global only while it still points here, so a newer window stored in it is left
    // alone.
    if (gPrefsWindow == this)
        gPrefsWindow = nullptr;
}
