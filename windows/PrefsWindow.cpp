#include "windows/PrefsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

QPointer<PrefsWindow> gPrefsWindow;

namespace {

// Controls are designed in window coordinates; a group's children sit at the
// same place relative to the group.
template <typename Control>
Control* Add(QGroupBox* group, const QString& name, int left, int top, int width, int height)
{
    auto* control = new Control(group);
    control->setObjectName(name);
    control->setFont(AppWindow::SmallSystemFont());
    control->setGeometry(left - group->x(), top - group->y(), width, height);
    return control;
}

} // namespace

PrefsWindow::PrefsWindow()
{
    setObjectName(QStringLiteral("PrefsWindow"));
    setWindowTitle(QStringLiteral("Deckhaven Preferences"));
    SetFixedContentSize(354, 506);
    CreateControls();
    CentreOnScreen();
}

PrefsWindow::~PrefsWindow()
{
    if (gPrefsWindow == this)
        gPrefsWindow = nullptr;
}

void PrefsWindow::CreateControls()
{
    QWidget* content = Content();
    const auto group = [content](const QString& name, const QString& title, const QRect& rect) {
        auto* box = new QGroupBox(title, content);
        box->setObjectName(name);
        box->setGeometry(rect);
        return box;
    };

    QGroupBox* game =
        group(QStringLiteral("GameGroupBox"), QStringLiteral("Game"), QRect(20, 14, 314, 138));
    auto* saveLabel = Add<QLabel>(game, QStringLiteral("SaveGamesStaticText"), 22, 40, 77, 20);
    saveLabel->setText(QStringLiteral("Save games:"));
    saveLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* saveGames = Add<QComboBox>(game, QStringLiteral("SaveGamesPopupMenu"), 107, 38, 100, 24);
    saveGames->addItems(
        {QStringLiteral("Always"), QStringLiteral("Never"), QStringLiteral("Ask me")});
    Add<QCheckBox>(game, QStringLiteral("ShowGameLoadedMessageCheckBox"), 32, 68, 286, 20)
        ->setText(QStringLiteral("Show Game Loaded message"));
    Add<QCheckBox>(game, QStringLiteral("ConfirmNewGameCheckBox"), 32, 95, 286, 20)
        ->setText(QStringLiteral("Confirm before starting new games"));
    Add<QCheckBox>(game, QStringLiteral("UseClickLockCheckBox"), 32, 122, 286, 20)
        ->setText(QStringLiteral("Use click lock (best for trackpad)"));

    QGroupBox* status = group(QStringLiteral("StatusBarGroupBox"), QStringLiteral("Status Bar"),
                              QRect(20, 164, 314, 83));
    Add<QCheckBox>(status, QStringLiteral("ShowScoreCheckBox"), 32, 190, 100, 20)
        ->setText(QStringLiteral("Show score:"));
    auto* scoreKind =
        Add<QComboBox>(status, QStringLiteral("ShowScorePopupMenu"), 133, 188, 130, 24);
    scoreKind->addItems({QStringLiteral("Running Total"), QStringLiteral("Individual Game")});
    Add<QCheckBox>(status, QStringLiteral("ShowTimerCheckBox"), 32, 217, 100, 20)
        ->setText(QStringLiteral("Show time"));
    Add<QCheckBox>(status, QStringLiteral("ShowMovesCheckBox"), 196, 217, 100, 20)
        ->setText(QStringLiteral("Show moves"));

    QGroupBox* colour = group(QStringLiteral("BackgroundColorGroupBox"),
                              QStringLiteral("Background Color"), QRect(20, 259, 314, 90));
    Add<QRadioButton>(colour, QStringLiteral("GreenRadioButton"), 32, 285, 109, 20)
        ->setText(QStringLiteral("Basic Green"));
    Add<QRadioButton>(colour, QStringLiteral("RedRadioButton"), 32, 312, 100, 20)
        ->setText(QStringLiteral("Basic Red"));
    Add<QRadioButton>(colour, QStringLiteral("BlueRadioButton"), 196, 285, 100, 20)
        ->setText(QStringLiteral("Basic Blue"));
    Add<QRadioButton>(colour, QStringLiteral("CustomRadioButton"), 196, 312, 67, 20)
        ->setText(QStringLiteral("Custom:"));

    QGroupBox* back = group(QStringLiteral("CardBackGroupBox"), QStringLiteral("Card Back"),
                            QRect(20, 361, 314, 125));
    Add<QWidget>(back, QStringLiteral("CardbackSelectCanvas"), 28, 385, 298, 93);
}

void PrefsWindow::Event_Close()
{
    if (gPrefsWindow == this)
        gPrefsWindow = nullptr;
}
