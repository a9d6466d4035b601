/*
 * Builds a single fixed-size about box whose picture label fills the content area and carries
 * three coloured, centred text labels: the maker's notice, the version and the web site's host
 * name. Shared keeps at most one box alive through a guarded pointer. Presses on the URL label
 * reach this window's event filter, which opens the site's root page through the system services.
 */
#include "windows/AboutDeckhavenWindow.h"

#include "platform/ResourceItems.h"
#include "platform/SystemServices.h"
#include "platform/WebSite.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QUrl>

namespace {
// Guarded pointer: it becomes null when the box is destroyed, so the next Shared call builds and
// shows a new one, while an existing box is returned without being shown again.
QPointer<AboutDeckhavenWindow> gShared;

// Makes a child label of parent at rect, with its text centred horizontally, kept at the top and
// drawn in colour.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& rect, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}
} // namespace

AboutDeckhavenWindow* AboutDeckhavenWindow::Shared()
{
    if (!gShared) {
        gShared = new AboutDeckhavenWindow;
        gShared->show();
    }
    return gShared;
}

AboutDeckhavenWindow::AboutDeckhavenWindow()
{
    setObjectName(QStringLiteral("AboutDeckhavenWindow"));
    setWindowTitle(QStringLiteral("About Deckhaven"));
    // A close box only: it cannot be minimised, zoomed or resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SetFixedContentSize(300, 450);
    CreateControls();
    CentreOnScreen();
}

QString AboutDeckhavenWindow::VersionText()
{
    // QStringLiteral needs a literal, so the version macro must expand to a string literal at
    // build time.
    return QStringLiteral("version ") + QStringLiteral(DECKHAVEN_VERSION);
}

// The window's design measures its fonts in points of 1/72 inch on a 72 dpi
// screen, one point to a pixel; pixel sizes keep the labels inside their boxes
// whatever the screen's resolution.
void AboutDeckhavenWindow::CreateControls()
{
    // The picture label covers the whole 300 by 450 content area, and the other labels are its
    // children, so they lie over the picture in its coordinates.
    auto* canvas = new QLabel(Content());
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(0, 0, 300, 450);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas->setPixmap(ResourceItems::Pixmap(QStringLiteral("about")));

    // Takes the last 16 pixels of the picture: y 434 plus 16 ends at 450.
    QLabel* notice = MakeLabel(canvas, QStringLiteral("NoticeStaticText"), QRect(0, 434, 300, 16),
                               QColor(0x17485B));
    notice->setWordWrap(true);
    notice->setText(QStringLiteral("Deckhaven is made by Quorvane."));
    QFont noticeFont = notice->font();
    noticeFont.setPixelSize(10);
    notice->setFont(noticeFont);

    QLabel* version = MakeLabel(canvas, QStringLiteral("VersionStaticText"), QRect(0, 288, 300, 21),
                                QColor(0xB19972));
    QFont serif(QStringLiteral("Cochin"));
    serif.setStyleHint(QFont::Serif);
    serif.setPixelSize(16);
    serif.setItalic(true);
    version->setFont(serif);
    version->setText(VersionText());

    mURLStaticText = MakeLabel(canvas, QStringLiteral("URLStaticText"), QRect(0, 417, 300, 16),
                               QColor(0xB19972));
    QFont link = mURLStaticText->font();
    link.setPixelSize(10);
    link.setBold(true);
    link.setUnderline(true);
    mURLStaticText->setFont(link);
    mURLStaticText->setWordWrap(true);
    // Only the host of the site's root address is shown, but a press opens the full address.
    mURLStaticText->setText(QUrl(WebSite::Url(QStringLiteral("/"))).host());
    mURLStaticText->setCursor(Qt::PointingHandCursor);
    // Presses on the label reach eventFilter below rather than a handler of the label's own.
    mURLStaticText->installEventFilter(this);
}

bool AboutDeckhavenWindow::URLStaticText_MouseDown()
{
    SystemServices::Get().OpenUrl(QUrl(WebSite::Url(QStringLiteral("/"))));
    return false;
}

bool AboutDeckhavenWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Qt reports the second of two quick presses as a double click; it is a
    // press on the link all the same.
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == mURLStaticText && press) {
        URLStaticText_MouseDown();
        // The press is consumed, so the label itself never sees it.
        return true;
    }
    return AppWindow::eventFilter(watched, event);
}
