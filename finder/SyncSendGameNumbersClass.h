#pragma once

#include "finder/SyncRequestClass.h"

#include <QList>

// The upload: sends the game's queued won deals to the service. Once the
// service has accepted them, they are recorded as won winnable deals and
// exactly the queue entries that were sent leave the queue; a deal queued
// while the upload was under way stays for the next one.
class SyncSendGameNumbersClass : public SyncRequestClass
{
    Q_OBJECT

public:
    using SyncRequestClass::SyncRequestClass;

    // Removes the queue entries that hold no deal number (naming each on the
    // error output), reads the rest and posts it; with nothing to send it
    // reports completion at once and posts nothing.
    void StartSync() override;

    // The deal numbers read from the queue when the request started.
    QList<int> mWonGameNumbersArray;
    // How many deals the accepted upload sent; 0 until then.
    int mNumGamesSent = 0;

protected:
    void Event_PageReceived(const QByteArray& content) override;
};
