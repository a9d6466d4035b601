#pragma once

#include "platform/SystemServices.h"

#include <QList>
#include <algorithm>

// Scripted system services for the life of the object: the queries answer what
// the fields say, beeps and opened URLs are counted, the clock only moves when
// the test moves it.
class FakeSystem : public SystemServices
{
public:
    FakeSystem() { Install(this); }
    ~FakeSystem() override { Install(nullptr); }
    FakeSystem(const FakeSystem&) = delete;
    FakeSystem& operator=(const FakeSystem&) = delete;

    std::optional<int> SystemVersion() const override { return mVersion; }
    std::optional<int> ProcessorType() const override { return mProcessor; }
    void Beep() override { ++mBeeps; }
    bool MouseDown() const override { return mMouseDown; }
    qint64 Ticks() const override { return mTicks; }
    // Waiting moves the clock: nothing else would.
    void WaitForTick(qint64 tick) override { mTicks = std::max(mTicks, tick); }
    int DoubleClickTicks() const override { return mDoubleClickTicks; }
    void OpenUrl(const QUrl& url) override { mOpenedUrls.append(url); }

    std::optional<int> mVersion = 0x1049;
    std::optional<int> mProcessor = 10;
    int mBeeps = 0;
    bool mMouseDown = false;
    qint64 mTicks = 1'000'000;
    int mDoubleClickTicks = 30;
    QList<QUrl> mOpenedUrls;
};
