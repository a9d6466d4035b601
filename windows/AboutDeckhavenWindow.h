#pragma once

#include "shell/AppWindow.h"

class QLabel;

// The about box: the product picture, the version, a link to the product's
// web site and the maker's notice. There is at most one.
class AboutDeckhavenWindow : public AppWindow
{
    Q_OBJECT

public:
    // The open about box, or a new one.
    static AboutDeckhavenWindow* Shared();

    AboutDeckhavenWindow();

    // "version 1.2".
    static QString VersionText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    bool URLStaticText_MouseDown();

    QLabel* mURLStaticText = nullptr;
};
