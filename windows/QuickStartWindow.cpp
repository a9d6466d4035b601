/*
 * Shows a single fixed-size guide window, with a picture on the left and a bold title over
 * word-wrapped tips on a white right side. Shared creates and shows a window only when the guarded
 * pointer is null, so repeated calls return the same window until it is destroyed. Each window
 * owns its Window-menu entry and hands it out through WindowMenuEntry.
 */
#include "windows/QuickStartWindow.h"

#include "platform/ResourceItems.h"
#include "shell/WindowMenuItem.h"

#include <QLabel>
#include <QPointer>

namespace {
const QString kTitle = QStringLiteral("Quick Start Guide");
// Being a QPointer, it reads as null once the window is destroyed, which lets Shared build a fresh
// one.
QPointer<QuickStartWindow> gShared;
} // namespace

QuickStartWindow* QuickStartWindow::Shared()
{
    if (!gShared) {
        gShared = new QuickStartWindow;
        gShared->show();
    }
    return gShared;
}

QuickStartWindow::QuickStartWindow()
{
    // The entry is created and appended to the menu before the window is laid out, and the
    // unique_ptr keeps it alive as long as the window.
    mWindowMenuItem = std::make_unique<WindowMenuItem>(this);
    mWindowMenuItem->setText(kTitle);
    mWindowMenuItem->AppendToMenu();

    setObjectName(QStringLiteral("QuickStartWindow"));
    setWindowTitle(kTitle);
    // The content size is fixed, so maximizing is turned off.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    SetFixedContentSize(640, 310);
    QPalette white = Content()->palette();
    white.setColor(QPalette::Window, Qt::white);
    Content()->setPalette(white);
    Content()->setAutoFillBackground(true);
    CreateControls();
    CentreOnScreen();
}

// Out of line: the entry's class is complete only here.
QuickStartWindow::~QuickStartWindow() = default;

QString QuickStartWindow::GuideText()
{
    const QStringList tips = {
        QStringLiteral("\u2022 Use the Game Finder to start a game."),
        QStringLiteral("\u2022 Resize the cards and window to a comfortable size."),
        QStringLiteral("\u2022 Click and drag cards to move them."),
        QStringLiteral("\u2022 Use the Rules Sidebar to learn a game's rules as you play."),
        QStringLiteral("\u2022 Play until you win or get stuck. If stuck, close the window or "
                       "start a new game."),
        QStringLiteral("\u2022 Have fun!"),
    };
    // Joining with two newlines leaves an empty line between tips.
    return tips.join(QStringLiteral("\n\n"));
}

void QuickStartWindow::CreateControls()
{
    auto* picture = new QLabel(Content());
    picture->setObjectName(QStringLiteral("Canvas1"));
    picture->setGeometry(0, 0, 300, 310);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(ResourceItems::Pixmap(QStringLiteral("about")));

    auto* title = new QLabel(kTitle, Content());
    title->setObjectName(QStringLiteral("StaticText1"));
    // The design's 18 points were pixels on the screens it was drawn for.
    QFont titleFont = title->font();
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(300, 25, 340, 22);

    auto* guide = new QLabel(GuideText(), Content());
    guide->setObjectName(QStringLiteral("StaticText2"));
    guide->setWordWrap(true);
    guide->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    guide->setGeometry(330, 59, 280, 227);
    // Black text stays readable on the forced white background, whatever text colour the palette
    // gives.
    for (QLabel* label : {title, guide}) {
        QPalette black = label->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(black);
    }
}

QAction* QuickStartWindow::WindowMenuEntry() const
{
    return mWindowMenuItem.get();
}
