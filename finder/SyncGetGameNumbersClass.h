#pragma once

#include "finder/SyncRequestClass.h"

// The fetch: asks for the game's winnable deals batch by batch, each from the
// highest server id known so far, until the service answers "END".
//
// A batch reply has three lines: a first line that is not "END", the highest
// server id of the batch, and the deal numbers separated by ",". It is taken
// only when its server id is a plain decimal above the one known and no higher
// than kHighestServerId; then its valid deal numbers (plain decimals from 1 to
// 999,999,999, others are skipped) are stored as unplayed winnable
// deals and the server id is stored after them. Any other reply stores nothing
// and ends the fetch as an invalid reply; a batch that the store cannot write
// ends it as a store error, with the server id where it was.
class SyncGetGameNumbersClass : public SyncRequestClass
{
    Q_OBJECT

public:
    using SyncRequestClass::SyncRequestClass;

    // Also loads mHighestGameID from the store.
    void SetGameName(const QString& name) override;
    void StartSync() override;
    // Posts one fetch from mHighestGameID + 1.
    void SyncRequestSend();

    // The highest server id known to the request.
    qint64 mHighestGameID = 0;

protected:
    void Event_PageReceived(const QByteArray& content) override;
};
