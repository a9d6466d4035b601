#pragma once

#include "finder/SyncRequestClass.h"

// The count: asks how many winnable deals the service holds for the game
// beyond the highest server id fetched so far. Only a body that is one plain
// decimal number is a count; anything else is an invalid reply.
class SyncGetGameNumberCountClass : public SyncRequestClass
{
    Q_OBJECT

public:
    using SyncRequestClass::SyncRequestClass;

    void StartSync() override;

    // The count that the reply holds; 0 until then.
    int mGameNumberCount = 0;

protected:
    void Event_PageReceived(const QByteArray& content) override;
};
